#include "platform/report/Berichtsdokument.h"

#include "platform/common/ErrorText.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/Signalende.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Bildpuffer.h"
#include "platform/report/Pdfseiten.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>

namespace platform::report {

namespace {

// One request of a document to the setting program, and what came back. The document's thread
// for requests and the one that asked share it; the document's lock guards what changes.
struct Satzanliegen {
  Zeichenwunsch wunsch;
  Satzgrenzen grenzen;
  int seite = -1; // the page a preview asked for; -1: the one who asked waits for it
  std::atomic<bool> abbrechen{false};
  struct Meldung {
    QString text;
    int wert, max;
  };
  std::deque<Meldung> meldungen; // the helper's progress, not yet told to the one who waits (a page's: the last)
  const std::chrono::steady_clock::time_point seit = std::chrono::steady_clock::now();
  bool fertig = false;
  Satzlauf lauf;
};

// The documents whose thread of requests has been started and not yet joined, for the process's
// end by exit() (Qt's, when its display goes away, while a print runs): exit destroys the statics
// those threads use (the kept helper's place) while they run, and they crashed in them. Never
// destroyed: exit handlers that run after its own find it whole.
struct Dokumentfaeden {
  std::mutex sperre; // taken before a document's own, never while a thread of a document holds that
  std::condition_variable zuEnde;
  std::vector<Berichtsdokument::Inhalt*> dokumente;
};

Dokumentfaeden& dokumentfaeden() {
  static Dokumentfaeden* faeden = new Dokumentfaeden;
  return *faeden;
}

// How long the end by exit() waits for the documents' threads: each ends within a step of its wait
// once told (its setting program is ended then); one doing work of its own (writing a request,
// reading pages back) takes a little longer.
constexpr std::chrono::milliseconds anhaltefrist{2000};

void faedenAnhalten();

} // namespace

struct Berichtsdokument::Inhalt {
  QSizeF seiteMm;
  int seiten = 1;
  qint64 bilderSpeicher = 0;
  QStringList warnungen;
  QString abbruch;
  bool abgebrochen = false;
  std::chrono::milliseconds rechenzeit{};
  int endsignal = 0;
  Satzgrenzen grenzen;
  Satzauftrag auftrag; // sent again where the helper no longer holds the document; fixed once set
  const quint64 nummer = neueDokumentnummer();
  int bildbreite = 0;
  // What was drawn so far, as it was first asked for (the thread that made the document only).
  std::vector<QByteArray> bilder;
  // Why the helper did not draw a page; empty: drawn or not asked for yet. A page the user ended
  // or a helper lost (vorlaeufig) is asked for again when it comes into sight anew; a page refused
  // at its own bound keeps its message (asked again, it ends so again).
  struct Bildfehler {
    QString text;
    bool vorlaeufig = false;
  };
  std::vector<Bildfehler> bildfehler;
  int sichtVon = 0, sichtBis = 0; // the pages last asked for with seitenAnfordern
  QByteArray pdf;
  std::map<int, std::shared_ptr<Satzanliegen>> seitenAnliegen; // preview pages asked for, until taken over
  Seitenbote bote;

  // The requests, one at a time on the thread arbeiter, in the order they were made.
  std::mutex sperre;
  std::condition_variable bewegung; // a request came, one ended, or the document goes
  std::deque<std::shared_ptr<Satzanliegen>> wartend;
  std::shared_ptr<Satzanliegen> laufend;
  bool ende = false;
  std::thread arbeiter;
  bool arbeiterFertig = false; // it left its loop (under dokumentfaeden's lock)

  ~Inhalt() {
    abmelden();
    anhalten();
    if (arbeiter.joinable())
      arbeiter.join();
    dokumentBeendet(nummer);
    bildpufferBehalten(std::move(auftrag.bilder)); // for the next print's pictures
  }

  // Ends the requests: none waiting begins, the running one's helper is ended within a step of
  // its wait, and the thread leaves its loop.
  void anhalten() {
    {
      const std::lock_guard<std::mutex> gesperrt(sperre);
      ende = true;
      wartend.clear();
      if (laufend)
        laufend->abbrechen = true;
    }
    bewegung.notify_all();
  }

  // Listed from its thread's start: the end by exit() stops and joins the threads of the documents
  // listed (faedenAnhalten), a destructor that takes its document off the list first joins its own.
  void anmelden() {
    static const bool angemeldet = (vorDemSatzzustandAnhalten(faedenAnhalten), true);
    (void)angemeldet;
    Dokumentfaeden& f = dokumentfaeden();
    const std::lock_guard<std::mutex> gesperrt(f.sperre);
    f.dokumente.push_back(this);
  }

  void abmelden() {
    Dokumentfaeden& f = dokumentfaeden();
    const std::lock_guard<std::mutex> gesperrt(f.sperre);
    std::erase(f.dokumente, this);
  }

  void arbeiterBeendet() {
    Dokumentfaeden& f = dokumentfaeden();
    const std::lock_guard<std::mutex> gesperrt(f.sperre);
    arbeiterFertig = true;
    f.zuEnde.notify_all();
  }

  // Queues a request; null where it cannot be made (no thread to run it, which the caller runs
  // itself then).
  std::shared_ptr<Satzanliegen> einreihen(const Zeichenwunsch& wunsch, const Satzgrenzen& g, int seite) {
    auto anliegen = std::make_shared<Satzanliegen>();
    anliegen->wunsch = wunsch;
    anliegen->grenzen = g;
    anliegen->seite = seite;
    {
      const std::lock_guard<std::mutex> gesperrt(sperre);
      wartend.push_back(anliegen);
    }
    if (!arbeiter.joinable()) {
      anmelden();
      try {
        arbeiter = std::thread([this] {
          arbeiten();
          arbeiterBeendet();
        });
      } catch (const std::system_error&) {
        abmelden();
        const std::lock_guard<std::mutex> gesperrt(sperre);
        wartend.clear();
        return nullptr;
      }
    }
    bewegung.notify_all();
    return anliegen;
  }

  // The thread of the requests: each runs with a waiter that passes on its progress and the word
  // to end it; a preview page's end is announced on the document's thread.
  void arbeiten() {
    std::unique_lock<std::mutex> gesperrt(sperre);
    for (;;) {
      bewegung.wait(gesperrt, [this] { return ende || !wartend.empty(); });
      if (ende)
        return;
      laufend = std::move(wartend.front());
      wartend.pop_front();
      const std::shared_ptr<Satzanliegen> anliegen = laufend;
      gesperrt.unlock();
      Satzlauf lauf = ausfuehren(*anliegen);
      gesperrt.lock();
      anliegen->lauf = std::move(lauf);
      anliegen->fertig = true;
      laufend.reset();
      bewegung.notify_all();
      if (anliegen->seite >= 0)
        QMetaObject::invokeMethod(&bote, [this] { seitenUebernehmen(); }, Qt::QueuedConnection);
    }
  }

  Satzlauf ausfuehren(Satzanliegen& anliegen) {
    class Weitergabe : public Satzwarten {
    public:
      Weitergabe(Inhalt& d, Satzanliegen& a) : m_d(d), m_a(a) {}
      void fortschritt(const QString& text, int wert, int max) override {
        const std::lock_guard<std::mutex> gesperrt(m_d.sperre);
        if (m_a.seite >= 0) // no one takes a preview page's progress but the latest
          m_a.meldungen.clear();
        m_a.meldungen.push_back({text, wert, max});
      }
      bool abgebrochen() override { return m_a.abbrechen; }

    private:
      Inhalt& m_d;
      Satzanliegen& m_a;
    } weitergabe(*this, anliegen);
    return satzprogrammAusfuehren(nummer, auftrag, anliegen.wunsch, anliegen.grenzen, auftrag.layout.datei, &weitergabe);
  }

  // Waits until the request has ended, telling warten (where given) all its progress meanwhile;
  // where warten ends it, a request not begun is taken from the queue and a running one ended. A
  // word to end it that comes with its end ends it too (what it gave is not taken).
  void abwarten(Satzanliegen& anliegen, Satzwarten* warten) {
    std::unique_lock<std::mutex> gesperrt(sperre);
    if (!warten) {
      bewegung.wait(gesperrt, [&] { return anliegen.fertig; });
      return;
    }
    for (;;) {
      const bool fertig = anliegen.fertig;
      std::deque<Satzanliegen::Meldung> meldungen;
      meldungen.swap(anliegen.meldungen);
      gesperrt.unlock();
      for (const Satzanliegen::Meldung& m : meldungen)
        warten->fortschritt(m.text, m.wert, m.max);
      const bool beenden = warten->abgebrochen();
      gesperrt.lock();
      if (fertig) {
        if (beenden && !anliegen.lauf.abgebrochen) {
          anliegen.lauf.ergebnis.reset();
          anliegen.lauf.fehler.clear();
          anliegen.lauf.abgebrochen = true;
        }
        return;
      }
      if (beenden) {
        const auto dort = std::find_if(wartend.begin(), wartend.end(), [&](const auto& a) { return a.get() == &anliegen; });
        if (dort != wartend.end()) {
          wartend.erase(dort);
          anliegen.lauf.abgebrochen = true;
          anliegen.fertig = true;
        }
        anliegen.abbrechen = true;
      }
      if (!anliegen.fertig)
        bewegung.wait_for(gesperrt, std::chrono::milliseconds(5));
    }
  }

  // Runs a request and waits for it (see abwarten).
  Satzlauf zeichnen(const Zeichenwunsch& wunsch, const Satzgrenzen& g, Satzwarten* warten) {
    const std::shared_ptr<Satzanliegen> anliegen = einreihen(wunsch, g, -1);
    if (!anliegen)
      return satzprogrammAusfuehren(nummer, auftrag, wunsch, g, auftrag.layout.datei, warten);
    abwarten(*anliegen, warten);
    return std::move(anliegen->lauf);
  }

  // The preview pages whose requests ended, taken over as drawn or failed (one that was ended
  // is asked for anew when it is wanted again), and announced.
  void seitenUebernehmen() {
    std::vector<int> da;
    for (auto it = seitenAnliegen.begin(); it != seitenAnliegen.end();) {
      {
        const std::lock_guard<std::mutex> gesperrt(sperre);
        if (!it->second->fertig) {
          ++it;
          continue;
        }
      }
      const int seite = it->first;
      Satzlauf lauf = std::move(it->second->lauf);
      it = seitenAnliegen.erase(it);
      if (lauf.abgebrochen)
        continue;
      if (lauf.ergebnis && lauf.ergebnis->seitenbilder.size() == 1)
        bilder[size_t(seite)] = std::move(lauf.ergebnis->seitenbilder.front());
      else
        bildfehler[size_t(seite)] = {
            !lauf.fehler.isEmpty() ? lauf.fehler : QStringLiteral("Die Seite %1 konnte nicht gezeichnet werden.").arg(seite + 1),
            !lauf.anGrenze};
      da.push_back(seite);
    }
    for (const int seite : da) // after the loop: who hears it may ask for more pages
      emit bote.seiteDa(seite);
  }

  bool offen(int seite) const {
    return seite >= 0 && seite < int(bilder.size()) && bilder[size_t(seite)].isEmpty() && bildfehler[size_t(seite)].text.isEmpty();
  }

  // Asks for page seite where it is not drawn, has not failed and is not asked for already.
  Satzanliegen* seiteAnfordern(int seite) {
    if (!offen(seite))
      return nullptr;
    std::shared_ptr<Satzanliegen>& anliegen = seitenAnliegen[seite];
    if (!anliegen && !(anliegen = einreihen({false, bildbreite, seite, seite + 1}, grenzen, seite))) {
      seitenAnliegen.erase(seite);
      return nullptr;
    }
    return anliegen.get();
  }

  // The PDF drawn where it is not yet; false with the message where it cannot be, or with beendet
  // where the waiter ended the drawing.
  bool pdfHolen(Satzwarten* warten, QString& fehler, bool& beendet) {
    if (!pdf.isEmpty())
      return true;
    fehler = abbruch;
    if (!abbruch.isEmpty() || abgebrochen)
      return false;
    Satzlauf lauf = zeichnen({true, 0, 0, 0}, grenzen, warten);
    fehler = lauf.fehler;
    beendet = lauf.abgebrochen;
    if (lauf.ergebnis)
      pdf = std::move(lauf.ergebnis->pdf);
    return !pdf.isEmpty();
  }
};

namespace {

// At the end by exit(), before the statics the documents' threads use are destroyed: each thread
// is told to end and joined. One that does not end in time is not destroyed under: the process
// then ends at once, after the cleanup a signal's end does (its private folder removed).
void faedenAnhalten() {
  Dokumentfaeden& f = dokumentfaeden();
  std::unique_lock<std::mutex> gesperrt(f.sperre);
  for (Berichtsdokument::Inhalt* d : f.dokumente)
    d->anhalten();
  const bool beendet = f.zuEnde.wait_for(gesperrt, anhaltefrist, [&] {
    return std::all_of(f.dokumente.begin(), f.dokumente.end(), [](const Berichtsdokument::Inhalt* d) { return d->arbeiterFertig; });
  });
  if (!beendet)
    platform::aufraeumenUndBeenden(1);
  for (Berichtsdokument::Inhalt* d : std::exchange(f.dokumente, {}))
    d->arbeiter.join();
}

} // namespace

Berichtsdokument::Berichtsdokument(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner, const Satzwunsch& wunsch)
    : m_inhalt(std::make_unique<Inhalt>()) {
  Inhalt& d = *m_inhalt;
  d.seiteMm = layout.seite.size(QPageSize::Millimeter);
  Fuellung fuellung = nebenher(wunsch.warten, d.abgebrochen, [&] { return berichtFuellen(layout, daten, basisOrdner); });
  if (d.abgebrochen)
    return;
  d.grenzen = wunsch.grenzen ? *wunsch.grenzen : satzbudget(fuellung);
  d.warnungen = fuellung.warnungen;
  d.bildbreite = wunsch.bildbreite;
  Satzauftrag& auftrag = d.auftrag;
  auftrag.layout = layout;
  auftrag.layout.kopf.clear();
  auftrag.layout.datensatz.clear();
  auftrag.layout.schluss.clear();
  auftrag.basisOrdner = basisOrdner;
  auftrag.variablen = daten.variablen;
  auftrag.teile = std::move(fuellung.teile);
  auftrag.bilder = std::move(fuellung.bilddateien);
  Satzlauf lauf = d.zeichnen({false, wunsch.bildbreite, 0, wunsch.vorab}, d.grenzen, wunsch.warten);
  d.rechenzeit = lauf.rechenzeit;
  d.endsignal = lauf.endsignal;
  d.abgebrochen = lauf.abgebrochen;
  if (lauf.ergebnis) {
    // Refused now, before a page is shown, where drawing its pages would cost too much: what is
    // shown can always be drawn, each page bounded by what its setting measured.
    lauf.fehler = zeichnenZuTeuer(d.grenzen, lauf.ergebnis->seiten, seitenHoechstens(seitenmassVon(layout)),
                                  std::chrono::milliseconds(lauf.ergebnis->zeichenzeitMs), layout.datei);
    if (!lauf.fehler.isEmpty())
      lauf.ergebnis.reset();
  }
  if (lauf.ergebnis) {
    d.seiten = lauf.ergebnis->seiten;
    d.bilderSpeicher = lauf.ergebnis->bilderSpeicher;
    d.warnungen << lauf.ergebnis->warnungen;
    d.bilder = std::move(lauf.ergebnis->seitenbilder);
    d.bilder.resize(size_t(d.seiten));
    d.bildfehler.resize(size_t(d.seiten));
  } else if (!lauf.abgebrochen) {
    d.abbruch = lauf.fehler;
    d.warnungen << lauf.fehler;
  }
}

Berichtsdokument::~Berichtsdokument() = default;

int Berichtsdokument::seitenzahl() const { return m_inhalt->seiten; }

QSizeF Berichtsdokument::seitengroesseMm() const { return m_inhalt->seiteMm; }

QStringList Berichtsdokument::warnungen() const { return m_inhalt->warnungen; }

QString Berichtsdokument::abbruch() const { return m_inhalt->abbruch; }

bool Berichtsdokument::abgebrochen() const { return m_inhalt->abgebrochen; }

qint64 Berichtsdokument::bilderSpeicher() const { return m_inhalt->bilderSpeicher; }

std::chrono::milliseconds Berichtsdokument::satzRechenzeit() const { return m_inhalt->rechenzeit; }
int Berichtsdokument::satzEndsignal() const { return m_inhalt->endsignal; }

Satzgrenzen Berichtsdokument::grenzen() const { return m_inhalt->grenzen; }

QString Berichtsdokument::seitenfehler(int seite) const {
  const auto& fehler = m_inhalt->bildfehler;
  return seite >= 0 && seite < int(fehler.size()) ? fehler[size_t(seite)].text : QString();
}

const QByteArray& Berichtsdokument::pdf() const {
  QString fehler;
  bool beendet = false;
  m_inhalt->pdfHolen(nullptr, fehler, beendet);
  return m_inhalt->pdf;
}

std::optional<std::vector<QByteArray>> Berichtsdokument::seitenbilderFuer(int punkteJeZoll, Satzwarten* warten, QString& fehler) const {
  Inhalt& d = *m_inhalt;
  fehler = d.abbruch;
  if (!fehler.isEmpty() || d.abgebrochen)
    return std::nullopt;
  const int breite = qMax(1, qRound(d.seiteMm.width() / mmJeZoll * punkteJeZoll));
  const int hoehe = qRound(breite * d.seiteMm.height() / d.seiteMm.width());
  Satzlauf lauf = d.zeichnen({false, breite, 0, d.seiten}, druckbudget(d.grenzen, breite, hoehe), warten);
  fehler = lauf.fehler;
  if (!lauf.ergebnis)
    return std::nullopt;
  if (int(lauf.ergebnis->seitenbilder.size()) != d.seiten) {
    fehler = QStringLiteral("Das Satzprogramm hat keine lesbaren Seiten geliefert. Es wurde nichts gedruckt.");
    return std::nullopt;
  }
  return std::move(lauf.ergebnis->seitenbilder);
}

QImage Berichtsdokument::seitenbild(int seite, Satzwarten* warten) const {
  Inhalt& d = *m_inhalt;
  if (Satzanliegen* anliegen = d.seiteAnfordern(seite)) {
    d.abwarten(*anliegen, warten);
    d.seitenUebernehmen();
  }
  return seiteGezeichnet(seite) ? seitenbildAus(d.bilder[size_t(seite)]) : QImage();
}

void Berichtsdokument::seitenAnfordern(int von, int bis) const {
  Inhalt& d = *m_inhalt;
  {
    // What is no longer in sight and has not begun is not drawn.
    const std::lock_guard<std::mutex> gesperrt(d.sperre);
    std::erase_if(d.wartend, [&](const std::shared_ptr<Satzanliegen>& a) {
      const bool weg = a->seite >= 0 && (a->seite < von || a->seite >= bis);
      if (weg)
        d.seitenAnliegen.erase(a->seite);
      return weg;
    });
  }
  for (int seite = std::max(0, von); seite < std::min(bis, int(d.bildfehler.size())); ++seite) {
    Inhalt::Bildfehler& fehler = d.bildfehler[size_t(seite)];
    if (fehler.vorlaeufig && (seite < d.sichtVon || seite >= d.sichtBis))
      fehler = {}; // it comes into sight anew
    d.seiteAnfordern(seite);
  }
  d.sichtVon = von;
  d.sichtBis = bis;
}

std::optional<Berichtsdokument::Seitenstand> Berichtsdokument::seitenstand() const {
  const Inhalt& d = *m_inhalt;
  const std::lock_guard<std::mutex> gesperrt(m_inhalt->sperre);
  const Satzanliegen* aeltestes = nullptr;
  for (const auto& [seite, anliegen] : d.seitenAnliegen)
    if (!anliegen->fertig && (!aeltestes || anliegen->seit < aeltestes->seit))
      aeltestes = anliegen.get();
  if (!aeltestes)
    return std::nullopt;
  Seitenstand stand;
  stand.seite = aeltestes->seite;
  stand.seit = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - aeltestes->seit);
  if (!aeltestes->meldungen.empty()) {
    stand.text = aeltestes->meldungen.back().text;
    stand.wert = aeltestes->meldungen.back().wert;
    stand.max = aeltestes->meldungen.back().max;
  }
  return stand;
}

void Berichtsdokument::seitenAbbrechen() const {
  Inhalt& d = *m_inhalt;
  std::vector<int> beendet;
  {
    const std::lock_guard<std::mutex> gesperrt(d.sperre);
    for (const auto& [seite, anliegen] : d.seitenAnliegen) {
      if (anliegen->fertig)
        continue;
      anliegen->abbrechen = true; // a running one is ended within a step of its wait
      std::erase(d.wartend, anliegen);
      d.bildfehler[size_t(seite)] = {QStringLiteral("Das Zeichnen der Seite %1 wurde abgebrochen.").arg(seite + 1), true};
      beendet.push_back(seite);
    }
  }
  for (const int seite : beendet) {
    d.seitenAnliegen.erase(seite);
    emit d.bote.seiteDa(seite);
  }
}

bool Berichtsdokument::seiteGezeichnet(int seite) const {
  const Inhalt& d = *m_inhalt;
  return seite >= 0 && seite < int(d.bilder.size()) && !d.bilder[size_t(seite)].isEmpty();
}

const Seitenbote& Berichtsdokument::bote() const { return m_inhalt->bote; }

void Berichtsdokument::seiteZeichnen(QPainter& painter, int seite, QSizeF zielPixel) const {
  const QImage bild = seitenbild(seite);
  if (bild.isNull())
    return;
  const QSizeF mm = m_inhalt->seiteMm;
  const double faktor = qMin(zielPixel.width() / mm.width(), zielPixel.height() / mm.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, mm.width() * faktor, mm.height() * faktor), bild);
  painter.restore();
}

bool Berichtsdokument::alsPdfSpeichern(const QString& datei, QString& fehler, Satzwarten* warten, const std::vector<int>& seiten) const {
  bool beendet = false;
  if (!m_inhalt->pdfHolen(warten, fehler, beendet)) {
    if (fehler.isEmpty() && !beendet)
      fehler = QStringLiteral("Das PDF „%1“ konnte nicht erzeugt werden.").arg(QFileInfo(datei).fileName());
    return false;
  }
  const QByteArray auswahl = seiten.empty() ? QByteArray() : pdfMitSeiten(m_inhalt->pdf, seiten, fehler);
  if (!seiten.empty() && auswahl.isEmpty())
    return false;
  const QByteArray& bytes = seiten.empty() ? m_inhalt->pdf : auswahl;
  // The file is written, brought to the disk and renamed beside the waiter's thread: the disk may
  // take a good part of a second to confirm the bytes, and the window answers meanwhile. Begun,
  // the save runs to its end, so no Abbrechen is offered for it.
  if (warten) {
    warten->ohneAbbrechen(QStringLiteral("Das PDF wird gespeichert"));
    warten->fortschritt(QFileInfo(datei).fileName(), 0, 1);
  }
  bool egal = false;
  const std::error_code ec = nebenher(warten, egal, [&] {
    return platform::replaceFile(std::filesystem::path(datei.toStdString()), [&](std::ostream& aus) {
      aus.write(bytes.constData(), bytes.size());
      return bool(aus);
    });
  });
  if (ec) {
    fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
                 .arg(QDir::toNativeSeparators(datei), QString::fromStdString(platform::errorText(ec, platform::FileOperation::Write)));
    return false;
  }
  return true;
}

} // namespace platform::report
