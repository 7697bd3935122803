#include "platform/reportview/Druckvorschau.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace platform::reportview {

using platform::report::Berichtsdokument;

QImage seitenbild(const Berichtsdokument& dok, int seite, int breite) {
  const QSizeF mm = dok.seitengroesseMm();
  QImage bild(breite, qRound(breite * mm.height() / mm.width()), QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  dok.seiteZeichnen(p, seite, bild.size());
  return bild;
}

Druckvorschau::Druckvorschau(const Berichtsdokument& dok, const QString& titel, QWidget* parent)
    : QDialog(parent), m_dok(dok) {
  setWindowTitle(titel);
  auto* layout = new QVBoxLayout(this);
  if (!dok.warnungen().isEmpty()) {
    auto* warnung = new QLabel(dok.warnungen().join('\n'), this);
    warnung->setStyleSheet(QStringLiteral("color: #a04000;"));
    warnung->setWordWrap(true);
    layout->addWidget(warnung);
  }
  auto* seiten = new QWidget;
  auto* seitenLayout = new QVBoxLayout(seiten);
  seitenLayout->setSpacing(16);
  for (int s = 0; s < dok.seitenzahl(); ++s) {
    auto* seite = new QLabel;
    seite->setPixmap(QPixmap::fromImage(seitenbild(dok, s, 660)));
    seite->setStyleSheet(QStringLiteral("border: 1px solid #888;"));
    seitenLayout->addWidget(seite, 0, Qt::AlignHCenter);
  }
  auto* flaeche = new QScrollArea(this);
  flaeche->setWidget(seiten);
  flaeche->setBackgroundRole(QPalette::Dark);
  layout->addWidget(flaeche, 1);

  auto* knoepfe = new QDialogButtonBox(this);
  m_drucken = knoepfe->addButton(QStringLiteral("Drucken..."), QDialogButtonBox::ActionRole);
  m_pdf = knoepfe->addButton(QStringLiteral("Als PDF speichern..."), QDialogButtonBox::ActionRole);
  knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
  connect(m_drucken, &QPushButton::clicked, this, &Druckvorschau::drucken);
  connect(m_pdf, &QPushButton::clicked, this, &Druckvorschau::pdfWaehlen);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(knoepfe);
  resize(780, 900);
}

// The printer dialog picks the printer for this job only; the system's default stays as it is.
void Druckvorschau::drucken() {
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setFullPage(true);
  QPrintDialog dialog(&drucker, this);
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  if (!m_dok.drucken(drucker))
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Das Dokument konnte nicht gedruckt werden."));
}

void Druckvorschau::pdfWaehlen() {
  const QString datei = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"), QString(),
                                                     QStringLiteral("PDF-Dateien (*.pdf)"));
  if (!datei.isEmpty())
    pdfSpeichern(datei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? datei : datei + QStringLiteral(".pdf"));
}

bool Druckvorschau::pdfSpeichern(const QString& datei) {
  QString fehler;
  if (m_dok.alsPdfSpeichern(datei, fehler))
    return true;
  QMessageBox::warning(this, windowTitle(), fehler);
  return false;
}

} // namespace platform::reportview
