#include "platform/reportview/Druckvorschau.h"

#include "platform/reportview/Dateidialog.h"
#include "platform/reportview/Dateidruck.h"
#include "platform/reportview/Druckerwahl.h"
#include "platform/reportview/Satzfortschritt.h"

#include <QCache>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

namespace platform::reportview {

using platform::report::Berichtsdokument;

QImage seitenbild(const Berichtsdokument& dok, int seite, int breite) {
  const QSizeF mm = dok.seitengroesseMm();
  QImage bild(breite, qRound(breite * mm.height() / mm.width()), QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  dok.seiteZeichnen(p, seite, bild.size());
  return bild;
}

namespace {

// The pages of folge on the printer, each picture filling its page (a printer that keeps a margin
// of its own puts the origin at its corner; the page's corner is what the layout measures from).
// gedruckt counts the pages drawn.
bool seitenDrucken(QPrinter& drucker, QSizeF mm, const std::vector<QByteArray>& seiten, const std::vector<int>& folge,
                   std::atomic<int>& gedruckt) {
  drucker.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
  QPainter p;
  if (!p.begin(&drucker))
    return false;
  const QRectF flaeche = drucker.pageLayout().fullRectPixels(drucker.resolution());
  const QPointF ecke = drucker.pageLayout().paintRectPixels(drucker.resolution()).topLeft();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (size_t k = 0; k < folge.size(); ++k, ++gedruckt) {
    if (k > 0 && !drucker.newPage())
      return false;
    p.drawImage(flaeche.translated(-ecke), platform::report::seitenbildAus(seiten[size_t(folge[k])]));
  }
  return p.end();
}

} // namespace

bool seitenbilderDrucken(QPrinter& drucker, QSizeF mm, const std::vector<QByteArray>& seiten, Satzfortschritt& fortschritt,
                         std::vector<int> folge) {
  if (folge.empty()) {
    folge.resize(seiten.size());
    std::iota(folge.begin(), folge.end(), 0);
  }
  // The pages go out whole once they are drawn (a printer sends what was drawn when its painter
  // ends, and cannot be stopped midway).
  fortschritt.ohneAbbrechen(QStringLiteral("Das Dokument geht an den Drucker"));
  std::atomic<int> gedruckt{0};
  // The drawing thread's waiter: shows its page on the window's thread.
  class Seitenanzeige : public platform::report::Satzwarten {
  public:
    Seitenanzeige(Satzfortschritt& f, const std::atomic<int>& g, int n) : m_fortschritt(f), m_gedruckt(g), m_seiten(n) {}
    void fortschritt(const QString&, int, int) override {}
    bool abgebrochen() override {
      const int s = qMin(m_gedruckt.load(), m_seiten - 1);
      m_fortschritt.fortschritt(QStringLiteral("Seite %1 von %2").arg(s + 1).arg(m_seiten), s, m_seiten);
      return m_fortschritt.abgebrochen();
    }

  private:
    Satzfortschritt& m_fortschritt;
    const std::atomic<int>& m_gedruckt;
    int m_seiten;
  } anzeige(fortschritt, gedruckt, int(folge.size()));
  bool abgebrochen = false; // never: no Abbrechen is offered
  return platform::report::nebenher(&anzeige, abgebrochen, [&] { return seitenDrucken(drucker, mm, seiten, folge, gedruckt); });
}

namespace {

// The pages one below the other. A paint asks the document for the pages in sight and never
// waits for them: a page not drawn yet shows that it is being set, and is painted when the
// document announces it; a page the setting program could not draw shows why. Only the last few
// pages are kept decoded, so a long document costs no memory for pictures of all its pages, and a
// paint decodes one page at most, drawing the others at a paint to follow: a jump through a long
// document keeps the window answering between the pages it shows. angefordert hears each paint
// that asked for pages (the preview watches them while they are pending).
class Seitenansicht : public QWidget {
public:
  Seitenansicht(const Berichtsdokument& dok, std::function<void()> angefordert) : m_dok(dok), m_angefordert(std::move(angefordert)) {
    const QSizeF mm = dok.seitengroesseMm();
    m_seite = QSize(seitenbreite, qRound(seitenbreite * mm.height() / mm.width()));
    setFixedSize(m_seite.width() + 2 * abstand, dok.seitenzahl() * (m_seite.height() + abstand) + abstand);
    connect(&dok.bote(), &platform::report::Seitenbote::seiteDa, this, [this](int s) { update(rahmen(s)); });
  }

protected:
  void paintEvent(QPaintEvent* ereignis) override {
    const QRect sicht = visibleRegion().boundingRect();
    if (!sicht.isEmpty()) {
      m_dok.seitenAnfordern(seiteBei(sicht.top()), seiteBei(sicht.bottom()) + 1);
      m_angefordert();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    bool decodiert = false;
    for (int s = 0; s < m_dok.seitenzahl(); ++s) {
      const QRect r = rahmen(s);
      if (!r.intersects(ereignis->rect()))
        continue;
      p.fillRect(r, Qt::white);
      const QImage* bild = m_bilder.object(s);
      if (!bild && m_dok.seiteGezeichnet(s)) {
        if (!decodiert)
          bild = seite(s);
        else
          QTimer::singleShot(0, this, [this, r] { update(r); });
        decodiert = true;
      }
      if (bild) {
        p.drawImage(r, *bild);
      } else {
        const QString warum = m_dok.seitenfehler(s);
        p.setPen(warum.isEmpty() ? QColor(0x70, 0x70, 0x70) : QColor(0xa0, 0x40, 0x00));
        p.drawText(r.adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                   !warum.isEmpty() ? warum : QStringLiteral("Seite %1 wird gesetzt …").arg(s + 1));
      }
      p.setPen(QColor(0x88, 0x88, 0x88));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
  }

private:
  QRect rahmen(int s) const { return QRect(QPoint(abstand, abstand + s * (m_seite.height() + abstand)), m_seite); }
  int seiteBei(int y) const { return std::clamp((y - abstand) / (m_seite.height() + abstand), 0, std::max(0, m_dok.seitenzahl() - 1)); }

  // Page s decoded and kept among the last few; nothing when it has no picture.
  const QImage* seite(int s) {
    QImage bild = m_dok.seitenbild(s);
    if (bild.isNull())
      return nullptr;
    m_bilder.insert(s, new QImage(std::move(bild)));
    return m_bilder.object(s);
  }

  static constexpr int seitenbreite = platform::report::Satzwunsch{}.bildbreite;
  static constexpr int abstand = 16;
  const Berichtsdokument& m_dok;
  std::function<void()> m_angefordert;
  QSize m_seite;
  QCache<int, QImage> m_bilder{8};
};

} // namespace

Druckvorschau::Druckvorschau(const Berichtsdokument& dok, const QString& titel, QWidget* parent, Pdfablage ablage)
    : QDialog(parent), m_dok(dok), m_ablage(std::move(ablage)) {
  setWindowTitle(titel);
  auto* layout = new QVBoxLayout(this);
  if (!dok.warnungen().isEmpty()) {
    auto* warnung = new QLabel(dok.warnungen().join('\n'), this);
    warnung->setStyleSheet(QStringLiteral("color: #a04000;"));
    warnung->setWordWrap(true);
    layout->addWidget(warnung);
  }
  // The pages asked for are watched while one is pending, and only then: an idle preview runs
  // no timer.
  m_seitenwache = new QTimer(this);
  m_seitenwache->setInterval(100);
  connect(m_seitenwache, &QTimer::timeout, this, &Druckvorschau::seitenBeobachten);
  auto* seiten = new Seitenansicht(dok, [this] {
    if (!m_seitenwache->isActive() && m_dok.seitenstand())
      m_seitenwache->start();
  });
  auto* flaeche = new QScrollArea(this);
  flaeche->setWidget(seiten);
  flaeche->setBackgroundRole(QPalette::Dark);
  flaeche->setAlignment(Qt::AlignHCenter);
  layout->addWidget(flaeche, 1);
  // Pos1 and Ende (with Strg too) go to the first and the last page, as in any document view;
  // the scroll area itself knows only the arrows and the page keys.
  for (const auto& [taste, anfang] : {std::pair{QKeySequence(Qt::Key_Home), true}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_Home), true},
                                      std::pair{QKeySequence(Qt::Key_End), false}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_End), false}}) {
    connect(new QShortcut(taste, this), &QShortcut::activated, flaeche, [flaeche, anfang = anfang] {
      QScrollBar* leiste = flaeche->verticalScrollBar();
      leiste->setValue(anfang ? leiste->minimum() : leiste->maximum());
    });
  }

  auto* knoepfe = new QDialogButtonBox(this);
  m_drucken = knoepfe->addButton(QStringLiteral("Drucken..."), QDialogButtonBox::ActionRole);
  m_pdf = knoepfe->addButton(QStringLiteral("Als PDF speichern..."), QDialogButtonBox::ActionRole);
  knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
  connect(m_drucken, &QPushButton::clicked, this, &Druckvorschau::drucken);
  connect(m_pdf, &QPushButton::clicked, this, &Druckvorschau::pdfWaehlen);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(knoepfe);
  resize(bildschirmgerecht(parent, QSize(820, 940)));
  // A page that arrives takes its progress away at once: an Abbrechen clicked in the dialog must
  // never go to a page that is there already while the next one waits.
  connect(&dok.bote(), &platform::report::Seitenbote::seiteDa, this, &Druckvorschau::seitenBeobachten);
}

Druckvorschau::~Druckvorschau() = default;

void Druckvorschau::seitenBeobachten() {
  const auto stand = m_dok.seitenstand();
  if (!stand)
    m_seitenwache->stop(); // the next paint that asks for a page starts it again
  if (!stand || m_dokumentWartet || stand->seit < Satzfortschritt::verzoegerung()) {
    m_seitendialog.reset(); // the page it showed is there: the next shows once it waited
    return;
  }
  if (!m_seitendialog) {
    m_seitendialog = fortschrittsdialog(this, windowTitle(), Qt::WindowModal);
    connect(m_seitendialog.get(), &QProgressDialog::canceled, this, [this] { m_dok.seitenAbbrechen(); });
    m_seitendialog->show();
  }
  fortschrittZeigen(*m_seitendialog, QStringLiteral("Die Seite %1 wird gesetzt").arg(stand->seite + 1),
                    stand->text.isEmpty() ? QStringLiteral("Start") : stand->text, stand->wert, stand->max);
}

template <class F> auto Druckvorschau::ohneSeitendialog(F ganzesDokument) {
  const bool vorher = std::exchange(m_dokumentWartet, true);
  m_seitendialog.reset();
  struct Zurueck {
    bool& wartet;
    bool vorher;
    ~Zurueck() { wartet = vorher; }
  } zurueck{m_dokumentWartet, vorher};
  Satzfortschritt fortschritt(this, windowTitle());
  return ganzesDokument(fortschritt);
}

// The printer dialog picks the printer for this job only; the system's default stays as it is.
void Druckvorschau::drucken() {
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setFullPage(true);
  QPrintDialog dialog(&drucker, this);
  ausgabedateiWoertlich(dialog, m_ablage.ordner); // a PDF file goes where the PDF is saved
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  if (m_dok.seitenzahl() > 0)
    dialog.setMinMax(1, m_dok.seitenzahl()); // "Seiten von … bis …" offers the document's pages
  if (dialog.exec() == QDialog::Accepted && pdfDateiKlaeren(drucker, this) && druckenAuf(drucker))
    if (const QString datei = pdfAusgabedatei(drucker); !datei.isEmpty())
      pdfGeschrieben(datei);
}

// The next PDF, saved or printed into a file, starts in the folder of this one, also in this preview.
void Druckvorschau::pdfGeschrieben(const QString& datei) {
  m_ablage.ordner = QFileInfo(datei).absolutePath();
  if (m_ablage.gespeichert)
    m_ablage.gespeichert(datei);
}

bool Druckvorschau::druckenAuf(QPrinter& drucker, platform::report::Satzwarten* warten) {
  QString fehler; // empty where the user ended the print: nothing was written or sent
  const int seitenzahl = m_dok.seitenzahl();
  const std::vector<int> folge = druckauswahl(drucker).folge(seitenzahl);
  std::vector<int> jedeSeite(size_t(qMax(0, seitenzahl)));
  std::iota(jedeSeite.begin(), jedeSeite.end(), 0);
  const bool gedruckt = [&] {
    if (seitenzahl > 0 && folge.empty()) {
      fehler = QStringLiteral("Es wurde nichts gedruckt: Die gewählten Seiten liegen hinter der letzten Seite %1 des Dokuments.").arg(seitenzahl);
      return false;
    }
    return ohneSeitendialog([&](Satzfortschritt& fortschritt) {
      if (drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty())
        return m_dok.alsPdfSpeichern(drucker.outputFileName(), fehler, warten ? warten : &fortschritt,
                                     folge == jedeSeite ? std::vector<int>() : folge);
      const std::optional<std::vector<QByteArray>> seiten =
          m_dok.seitenbilderFuer(qMin(300, drucker.resolution()), warten ? warten : &fortschritt, fehler);
      if (!seiten)
        return false;
      if (dateisicherDrucken(drucker, [&] { return seitenbilderDrucken(drucker, m_dok.seitengroesseMm(), *seiten, fortschritt, folge); },
                             fehler))
        return true;
      if (fehler.isEmpty())
        fehler = QStringLiteral("Das Dokument konnte nicht gedruckt werden.");
      return false;
    });
  }();
  if (!gedruckt && !fehler.isEmpty())
    QMessageBox::warning(this, windowTitle(), fehler);
  return gedruckt;
}

// The dialog starts in the folder given, never where the last file dialog happened to be (the
// layout choice leaves that in the program's Layouts/). The file is a PDF, so its name ends in
// ".pdf" whatever the name typed; the question before a file is replaced is asked for that name,
// the one written, and "Nein" goes back to the dialog.
void Druckvorschau::pdfWaehlen() {
  const QString ordner = m_ablage.ordner.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                                   : m_ablage.ordner;
  QString vorschlag = m_ablage.name;
  for (;;) {
    const Dateidialog dialog(QStringLiteral("PdfSpeichern"), this, ordner);
    dialog->setWindowTitle(QStringLiteral("Als PDF speichern"));
    dialog->setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!vorschlag.isEmpty())
      dialog->selectFile(vorschlag);
    if (dialog->exec() != QDialog::Accepted || dialog.gewaehlteDatei().isEmpty())
      return;
    const QString datei = mitPdfEndung(dialog.gewaehlteDatei());
    if (pdfNameAbgelehnt(this, datei))
      return;
    if (!ersetzenErlaubt(this, datei)) {
      vorschlag = datei;
      continue;
    }
    if (pdfSpeichern(datei))
      pdfGeschrieben(datei);
    return;
  }
}

bool Druckvorschau::pdfSpeichern(const QString& datei) {
  // The PDF is drawn when it is first saved: a long document shows its progress.
  QString fehler;
  if (ohneSeitendialog([&](Satzfortschritt& fortschritt) { return m_dok.alsPdfSpeichern(datei, fehler, &fortschritt); }))
    return true;
  if (!fehler.isEmpty())
    QMessageBox::warning(this, windowTitle(), fehler);
  return false;
}

} // namespace platform::reportview
