/*
 * Builds the layout designer window and keeps its preview following the typing. Each edit restarts
 * a 300 ms single-shot timer whose timeout runs aktualisieren, which checks the text, reads it as
 * a layout and sets the first page of a one-record design run. m_warten is set only while that run
 * is under way, so an edit or a repeated aktualisieren can cancel it. Saving writes the text
 * through replaceFile and clears the modified flag, which reject reads to decide whether to ask
 * before closing.
 */
#include "platform/reportview/Layoutbearbeitung.h"

#include "platform/common/ReplaceFile.h"
#include "platform/common/ErrorText.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Satzfortschritt.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <ostream>

namespace platform::reportview {

using namespace platform::report;

Layoutbearbeitung::Layoutbearbeitung(const QString& pfad, const QString& quelltext, const Berichtsdaten& entwurf, QWidget* parent,
                                     Speicherfrage speicherfrage)
    : QDialog(parent), m_pfad(pfad), m_speicherfrage(std::move(speicherfrage)), m_entwurf(entwurf) {
  // The known names are each variable's name followed by the field names; both the insert list and
  // layoutPruefen use them.
  for (const auto& [name, wert] : entwurf.variablen)
    m_bekannt << name;
  m_bekannt << entwurf.feldnamen;

  m_quelle = new QPlainTextEdit;
  m_quelle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_quelle->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_quelle->setPlainText(quelltext);
  // The loaded text counts as unchanged, so reject asks nothing until the user edits. textChanged
  // is connected only further down, so loading starts no timer.
  m_quelle->document()->setModified(false);

  m_namen = new QListWidget;
  for (const QString& name : m_bekannt)
    m_namen->addItem(name);
  m_namen->setToolTip(QStringLiteral("Doppelklick fügt den Namen an der Schreibmarke ein."));
  connect(m_namen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { einfuegen(item->text()); });
  m_hinweise = new QListWidget;
  m_hinweise->setMaximumHeight(110);

  m_vorschau = new QLabel;
  m_vorschau->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* flaeche = new QScrollArea;
  flaeche->setWidget(m_vorschau);
  flaeche->setWidgetResizable(true);

  auto* links = new QSplitter(Qt::Vertical);
  links->addWidget(m_quelle);
  links->addWidget(m_hinweise);
  links->setStretchFactor(0, 1);
  auto* teiler = new QSplitter;
  teiler->addWidget(m_namen);
  teiler->addWidget(links);
  teiler->addWidget(flaeche);
  teiler->setSizes({170, 640, 520});

  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close);
  knoepfe->button(QDialogButtonBox::Save)->setText(QStringLiteral("Speichern"));
  knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  connect(knoepfe->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &Layoutbearbeitung::speichern);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &Layoutbearbeitung::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(teiler, 1);
  layout->addWidget(knoepfe);
  setWindowTitle(QStringLiteral("Layoutbearbeitung – %1").arg(QFileInfo(pfad).fileName()));
  resize(bildschirmgerecht(parent, QSize(1400, 860)));

  // Every keystroke restarts this timer, so a new preview is set only once typing has paused for
  // 300 ms.
  m_verzoegerung.setSingleShot(true);
  m_verzoegerung.setInterval(300);
  connect(&m_verzoegerung, &QTimer::timeout, this, &Layoutbearbeitung::aktualisieren);
  connect(m_quelle, &QPlainTextEdit::textChanged, this, [this] {
    // A newer edit ends the preview being set for an older one.
    if (m_warten)
      m_warten->abbrechen();
    m_verzoegerung.start();
  });
  // The first preview is built at once rather than after the delay.
  aktualisieren();
}

// The preview shows the first page of the design run, set by the setting program while the
// window answers; a layout that cannot be read keeps the last good preview and says why among
// the remarks.
void Layoutbearbeitung::aktualisieren() {
  // Reached while a run is still waiting, from the events it handles meanwhile: that run is
  // cancelled and the timer started again, so the latest text gets its own preview.
  if (m_warten) { // called again while the last one waits: once that returns, the timer runs anew
    m_warten->abbrechen();
    m_verzoegerung.start();
    return;
  }
  const QString text = m_quelle->toPlainText();
  QStringList hinweise = layoutPruefen(text, m_bekannt);
  QString fehler;
  // On a failed read the error shows only when layoutPruefen found nothing, so its remarks by line
  // are not buried.
  if (auto layout = layoutAusText(text.toUtf8(), m_pfad, fehler)) {
    Berichtsdaten daten = m_entwurf;
    Wertliste leer;
    // The run gets exactly one record, with every field empty.
    for (const QString& feld : m_entwurf.feldnamen)
      leer.emplace_back(feld, QString());
    daten.datensaetze = {leer};
    // True runs it without a dialog or input lock, so the typing that cancels it reaches the
    // editor.
    Satzfortschritt warten(this, windowTitle(), true);
    m_warten = &warten;
    Satzwunsch wunsch;
    wunsch.bildbreite = vorschauBreite;
    wunsch.vorab = 1;
    wunsch.warten = &warten;
    const Berichtsdokument dok(*layout, daten, QFileInfo(m_pfad).absolutePath() + QStringLiteral("/.."), wunsch);
    // Cleared before any return: warten lives only until this block ends, and a later edit must
    // not cancel it.
    m_warten = nullptr;
    if (dok.abgebrochen())
      return; // a newer edit follows
    // A run that ends with an abbruch text leaves the last good picture in place and only adds its
    // warnings.
    if (dok.abbruch().isEmpty())
      m_vorschau->setPixmap(QPixmap::fromImage(seitenbild(dok, 0, vorschauBreite)));
    hinweise << dok.warnungen();
  } else if (hinweise.isEmpty()) {
    hinweise << fehler;
  }
  m_hinweise->clear();
  m_hinweise->addItems(hinweise);
}

void Layoutbearbeitung::einfuegen(const QString& name) {
  // For example, the name Ort inserts {{Ort}}. Focus returns to the source so typing goes on.
  m_quelle->insertPlainText(QStringLiteral("{{%1}}").arg(name));
  m_quelle->setFocus();
}

bool Layoutbearbeitung::speichern() {
  const QByteArray bytes = m_quelle->toPlainText().toUtf8();
  // The writer reports a failed stream as false, and replaceFile then returns a non-zero error
  // code.
  const std::error_code ec = platform::replaceFile(std::filesystem::path(m_pfad.toStdString()), [&](std::ostream& aus) {
    aus.write(bytes.constData(), bytes.size());
    return bool(aus);
  });
  if (!ec) {
    // Cleared only on success, so a failed save still asks on closing.
    m_quelle->document()->setModified(false);
    return true;
  }
  QMessageBox::warning(this, QStringLiteral("Layoutbearbeitung"),
                       QStringLiteral("Das Layout „%1“ konnte nicht gespeichert werden: %2")
                           .arg(QFileInfo(m_pfad).fileName(), QString::fromStdString(platform::errorText(ec, platform::FileOperation::Write))));
  return false;
}

int Layoutbearbeitung::speicherfrageAufDeutsch() {
  QMessageBox frage(QMessageBox::Question, windowTitle(), QStringLiteral("Wollen Sie Ihre Änderungen vorher speichern?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  // Each answers to its first letter, with Alt and alone, as the program's other questions do
  // (ui/common's Knopftext, which this folder does not reach).
  frage.button(QMessageBox::Save)->setText(QStringLiteral("&Speichern"));
  frage.button(QMessageBox::Discard)->setText(QStringLiteral("&Verwerfen"));
  frage.button(QMessageBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
  return frage.exec();
}

void Layoutbearbeitung::reject() {
  if (m_quelle->document()->isModified()) {
    // The question passed in by the caller wins; the German one is used only when none was given.
    const int antwort = m_speicherfrage ? m_speicherfrage(this) : speicherfrageAufDeutsch();
    // A refused write keeps the editor open with the text (speichern has said why).
    if (antwort == QMessageBox::Cancel || (antwort == QMessageBox::Save && !speichern()))
      return;
  }
  // Reached when nothing was changed, on Verwerfen, or after a successful save.
  QDialog::reject();
}

} // namespace platform::reportview
