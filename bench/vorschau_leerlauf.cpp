// The print preview left alone: the processor time an open preview of a recorded offer takes while
// nobody touches it (a timer it keeps running, pages it draws again), this process's and its
// children's (a setting program, kept or not), over a span of wall time with no input.
//
//   scripts/eigener_xserver.sh 1920x1080x24 vorschau_leerlauf --fall=<Ordner> [--sekunden=<n> (60)] [--ereignisse]
// <Ordner> is one case folder that angebotsdruck_bench --ablage=<Ordner> wrote (its Musterangebot,
// the demo offer). bench/druckvergleich.sh builds it for this tree and the older ones and runs it
// once per build and round.
//
// It opens the preview with PrintDocument, as the program's print command does, and waits until
// the first pages are drawn: the preview is shown (visible, its window exposed), three seconds have
// passed since, no widget of it was painted in the last two seconds and this process with its
// children took under a tenth of a processor over those two seconds (a page still being set,
// decoded or drawn takes far more); at most 30 s, after which it measures anyway and says so
// ("Beruhigt": 0). Then nothing of its own runs (one timer at the end of the span), the preview is
// closed and one line of JSON goes to stdout:
//   {"CPU_Prozent": …, "Eigen_ms": …, "Kinder_ms": …, "Sekunden": …, "Zeitgeber": …,
//    "Malereignisse": …, "Ereignisse": …, "Beruhigt_nach_s": …, "Beruhigt": 1}
// CPU_Prozent is the share of one processor; Zeitgeber, Malereignisse and Ereignisse count the timer
// events, paints and all events the window's thread handled in the span; --ereignisse names each
// of them on stderr (type, receiver, when), to find what wakes an idle preview. The X server's own time
// is not counted. A message box instead of the preview (a print refused) is named on stderr and
// closed; the program then ends with 1, as when no preview shows within ten minutes.
//
// Keep to what every build has (PrintDocument with four arguments, the class Druckvorschau): the
// comparison copies this file, Druckfall.h and Rechenzeit.h into the older trees.
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"

#include "Druckfall.h"
#include "Rechenzeit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

using platform::reportview::Druckvorschau;

constexpr qint64 abstandNachDemZeigenMs = 3000;
constexpr qint64 ruheMs = 2000;
constexpr double ruheAnteil = 0.1; // of one processor
constexpr qint64 hoechstensWartenMs = 30000;
constexpr qint64 hoechstensBisZurVorschauMs = 600000; // a preview that never comes ends the run

double rechenzeitJetztMs() { return benchzeit::rechenzeitMs(RUSAGE_SELF) + benchzeit::kinderMsJetzt(); }

struct Ergebnis {
  double eigenMs = 0, kinderMs = 0, sekunden = 0, beruhigtNachS = 0;
  long zeitgeber = 0, malereignisse = 0, ereignisse = 0;
  bool beruhigt = false;
};

// Watches the window's thread for the preview: waits until it is drawn and quiet, then measures
// the span and closes it.
class Leerlaufmessung : public QObject {
public:
  // nennen: each event of the span is named on stderr (what woke the window's thread).
  Leerlaufmessung(qint64 spanneMs, bool nennen) : m_spanneMs(spanneMs), m_nennen(nennen)
  {
    m_wache.setInterval(100);
    connect(&m_wache, &QTimer::timeout, this, &Leerlaufmessung::nachsehen);
    m_ende.setSingleShot(true);
    m_ende.setTimerType(Qt::PreciseTimer);
    connect(&m_ende, &QTimer::timeout, this, &Leerlaufmessung::beenden);
    qApp->installEventFilter(this);
    m_uhr.start();
    m_wache.start();
  }

  const std::optional<Ergebnis>& ergebnis() const { return m_ergebnis; }

protected:
  bool eventFilter(QObject* ziel, QEvent* e) override
  {
    if (ziel == &m_wache || ziel == &m_ende)
      return false;
    const bool malen = e->type() == QEvent::Paint && m_vorschau && ziel->isWidgetType() &&
                       (ziel == m_vorschau || m_vorschau->isAncestorOf(static_cast<QWidget*>(ziel)));
    if (malen)
      m_letztesMalen = m_uhr.elapsed();
    if (m_zaehlen) {
      ++m_zaehlung.ereignisse;
      m_zaehlung.zeitgeber += e->type() == QEvent::Timer;
      m_zaehlung.malereignisse += malen;
      if (m_nennen)
        std::fprintf(stderr, "Ereignis %d an %s \"%s\" nach %.3f s\n", int(e->type()), ziel->metaObject()->className(),
                     qPrintable(ziel->objectName()), double(m_spanne.nsecsElapsed()) / 1e9);
    }
    return false;
  }

private:
  // Every tenth of a second until the preview shows, then until it is quiet.
  void nachsehen()
  {
    meldungenSchliessen();
    if (!m_vorschau) {
      m_vorschau = gezeigteVorschau();
      if (!m_vorschau && m_uhr.elapsed() > hoechstensBisZurVorschauMs) {
        std::fprintf(stderr, "Die Vorschau kam nicht in %lld s.\n", hoechstensBisZurVorschauMs / 1000);
        std::fflush(stderr);
        std::_Exit(1);
      }
      if (!m_vorschau)
        return;
      m_gezeigt = m_uhr.elapsed();
      m_letztesMalen = m_gezeigt;
    }
    const qint64 jetzt = m_uhr.elapsed();
    const double cpu = rechenzeitJetztMs();
    m_verlauf.push_back({jetzt, cpu});
    while (m_verlauf.size() > 1 && m_verlauf[1].first <= jetzt - ruheMs)
      m_verlauf.erase(m_verlauf.begin());
    const bool lange = jetzt - m_verlauf.front().first >= ruheMs;
    const bool ruhig = lange && cpu - m_verlauf.front().second < ruheAnteil * double(jetzt - m_verlauf.front().first);
    const bool still = jetzt - m_letztesMalen >= ruheMs && jetzt - m_gezeigt >= abstandNachDemZeigenMs;
    if ((ruhig && still) || jetzt - m_gezeigt >= hoechstensWartenMs)
      messen(ruhig && still);
  }

  Druckvorschau* gezeigteVorschau() const
  {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<Druckvorschau*>(w); v && v->isVisible() && v->windowHandle() && v->windowHandle()->isExposed())
        return v;
    return nullptr;
  }

  // A message box where the preview should be (the print was refused) is named and closed.
  void meldungenSchliessen()
  {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        std::fprintf(stderr, "Meldung statt Vorschau: %s\n", qPrintable(box->text()));
        box->done(QMessageBox::Ok);
      }
  }

  void messen(bool beruhigt)
  {
    m_wache.stop();
    m_ergebnis.reset();
    m_zaehlung = {};
    m_zaehlung.beruhigt = beruhigt;
    m_zaehlung.beruhigtNachS = double(m_uhr.elapsed() - m_gezeigt) / 1000;
    m_zeit.emplace();
    m_spanne.start();
    m_zaehlen = true;
    m_ende.start(int(m_spanneMs));
  }

  void beenden()
  {
    m_zaehlen = false;
    m_zaehlung.eigenMs = m_zeit->eigenMs();
    m_zaehlung.kinderMs = m_zeit->kinderMs();
    m_zaehlung.sekunden = double(m_spanne.nsecsElapsed()) / 1e9;
    m_ergebnis = m_zaehlung;
    if (m_vorschau)
      m_vorschau->reject();
  }

  qint64 m_spanneMs;
  bool m_nennen;
  QTimer m_wache, m_ende;
  QElapsedTimer m_uhr, m_spanne;
  QPointer<Druckvorschau> m_vorschau;
  qint64 m_gezeigt = 0, m_letztesMalen = 0;
  std::vector<std::pair<qint64, double>> m_verlauf; // (ms on m_uhr, processor ms) of the last two seconds
  std::optional<benchzeit::Rechenzeitmesser> m_zeit;
  bool m_zaehlen = false;
  Ergebnis m_zaehlung;
  std::optional<Ergebnis> m_ergebnis;
};

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QString fall;
  qint64 sekunden = 60;
  bool nennen = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a.startsWith(QStringLiteral("--fall=")))
      fall = QDir(a.mid(7)).absolutePath();
    if (a.startsWith(QStringLiteral("--sekunden=")))
      sekunden = a.mid(11).toLongLong();
    if (a == QStringLiteral("--ereignisse"))
      nennen = true;
  }
  ListenAnbieter anbieter;
  if (fall.isEmpty() || sekunden <= 0) {
    std::fprintf(stderr, "Aufruf: vorschau_leerlauf --fall=<Ordner> [--sekunden=<n>] [--ereignisse]\n");
    return 2;
  }
  if (!druckfall::laden(fall, anbieter)) {
    std::fprintf(stderr, "%s/daten.json fehlt oder ist unlesbar\n", qPrintable(fall));
    return 2;
  }
  Leerlaufmessung messung(sekunden * 1000, nennen);
  const int antwort = platform::reportview::PrintDocument(nullptr, QStringLiteral("Vorschau im Leerlauf"), druckfall::layoutPfad(fall), anbieter);
  const auto& e = messung.ergebnis();
  if (antwort != 0 || !e) {
    std::fprintf(stderr, "Die Vorschau wurde nicht gezeigt (PrintDocument gab %d).\n", antwort);
    return 1;
  }
  std::printf("{\"CPU_Prozent\": %.4f, \"Eigen_ms\": %.1f, \"Kinder_ms\": %.1f, \"Sekunden\": %.3f, \"Zeitgeber\": %ld, "
              "\"Malereignisse\": %ld, \"Ereignisse\": %ld, \"Beruhigt_nach_s\": %.1f, \"Beruhigt\": %d}\n",
              100 * (e->eigenMs + e->kinderMs) / (1000 * e->sekunden), e->eigenMs, e->kinderMs, e->sekunden, e->zeitgeber,
              e->malereignisse, e->ereignisse, e->beruhigtNachS, e->beruhigt ? 1 : 0);
  return 0;
}
