#include "platform/reportview/Druckerwahl.h"

#include "platform/common/Benutzerordner.h"
#include "platform/common/Dateiname.h"
#include "platform/common/ErrorText.h"
#include "platform/reportview/Dateidialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>

namespace platform::reportview {

namespace {
// The options Qt's printer dialog hands to the print service (pairs of name and value), under the
// key Qt's print support keeps them.
const auto dienstoptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The output file chosen in the program's dialog, starting where the name bisher points (a name
// without a folder lies in the home folder, as the printer dialog reads it); empty when none was.
QString ausgabedateiWaehlen(QWidget* fenster, const QString& bisher) {
  const QFileInfo info(QDir::isRelativePath(bisher) ? QDir::homePath() + QLatin1Char('/') + bisher : bisher);
  const Dateidialog dialog(QStringLiteral("Ausgabedatei"), fenster, info.absolutePath());
  dialog->setWindowTitle(QStringLiteral("In PDF-Datei drucken"));
  dialog->setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setOption(QFileDialog::DontConfirmOverwrite); // the printer dialog asks for the name it writes
  dialog->selectFile(info.fileName());
  if (dialog->exec() != QDialog::Accepted || dialog.gewaehlteDatei().isEmpty())
    return QString();
  const QString datei = mitPdfEndung(dialog.gewaehlteDatei());
  return pdfNameAbgelehnt(fenster, datei) ? QString() : datei;
}

// The printer dialog's print button, where it prints into a file: a name that is no name
// (pdfNameAbgelehnt) leaves the dialog open, saying why; any other goes on to Qt's own checks (a
// file there is asked about, one that cannot be opened refused) and its accept.
void druckenWennNameGilt(QPrintDialog& dialog, const QLineEdit& feld) {
  if (feld.isEnabled() && pdfNameAbgelehnt(&dialog, mitPdfEndung(feld.text())))
    return;
  if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
    dialog.accept();
}
} // namespace

platform::report::Druckauswahl druckauswahl(QPrinter& drucker) {
  platform::report::Druckauswahl a;
  a.seiten = drucker.pageRanges(); // the dialog leaves none for "Alle Seiten"
  a.exemplare = drucker.supportsMultipleCopies() ? 1 : qMax(1, drucker.copyCount());
  a.sortiert = drucker.collateCopies();
  a.umgekehrt = drucker.pageOrder() == QPrinter::LastPageFirst;
  if (QPrintEngine* maschine = drucker.printEngine()) {
    QStringList optionen = maschine->property(dienstoptionen).toStringList();
    for (qsizetype i = 0; i + 1 < optionen.size();)
      if (optionen[i] == QLatin1String("page-ranges"))
        optionen.remove(i, 2);
      else
        i += 2;
    if (optionen != maschine->property(dienstoptionen).toStringList())
      maschine->setProperty(dienstoptionen, optionen);
  }
  return a;
}

QString mitPdfEndung(const QString& datei) { return QString::fromStdString(platform::getippteDatei(datei.toStdString(), ".pdf")); }

bool pdfNameAbgelehnt(QWidget* fenster, const QString& datei) {
  std::string grund = platform::dateinameAbgelehnt(datei.toStdString(), ".pdf");
  if (const std::error_code ort = grund.empty() ? platform::schreibortFehler(datei.toStdString()) : std::error_code())
    grund = QStringLiteral("In den Ordner „%1“ kann die Datei nicht geschrieben werden: ")
                .arg(QDir::toNativeSeparators(QFileInfo(datei).absolutePath()))
                .toStdString() +
            platform::errorText(ort, platform::FileOperation::Write) + " Wählen Sie einen anderen Ordner.";
  if (grund.empty())
    return false;
  QMessageBox::warning(fenster, fenster ? fenster->windowTitle() : QString(), QString::fromStdString(grund));
  return true;
}

bool ersetzenErlaubt(QWidget* fenster, const QString& datei) {
  const QFileInfo vorhanden(datei);
  return !(vorhanden.exists() || vorhanden.isSymLink()) ||
         QMessageBox::question(fenster, fenster ? fenster->windowTitle() : QString(),
                               QStringLiteral("„%1“ existiert bereits. Überschreiben?").arg(QDir::toNativeSeparators(datei)),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool pdfDateiKlaeren(QPrinter& drucker, QWidget* fenster) {
  const QString getippt = drucker.outputFileName();
  const QString datei = mitPdfEndung(getippt);
  if (drucker.outputFormat() != QPrinter::PdfFormat || getippt.isEmpty() || datei == getippt)
    return true;
  if (!ersetzenErlaubt(fenster, datei))
    return false;
  drucker.setOutputFileName(datei);
  return true;
}

QString pdfAusgabedatei(const QPrinter& drucker) {
  return drucker.outputFormat() == QPrinter::PdfFormat ? drucker.outputFileName() : QString();
}

void ausgabedateiWoertlich(QPrintDialog& dialog, const QString& ordner) {
  auto* knopf = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
  auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  auto* drucker = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  auto* knoepfe = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  if (!knopf || !feld || !drucker || !knoepfe)
    return;
  // Qt proposes its name ("print.pdf") in the home or working folder; the name stays, in the
  // folder the caller keeps, else in the user's documents or home folder.
  if (dialog.printer() && dialog.printer()->outputFileName().isEmpty()) {
    const QString start = ordner.isEmpty() ? QString::fromStdString(platform::Benutzerordner()) : ordner;
    feld->setText(QDir(start).filePath(QFileInfo(feld->text()).fileName()));
  }
  QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, &dialog, nullptr); // Qt's checks come after ours
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, [&dialog, feld] { druckenWennNameGilt(dialog, *feld); });
  QObject::disconnect(knopf, &QAbstractButton::clicked, nullptr, nullptr); // Qt's own chooser
  QObject::connect(knopf, &QAbstractButton::clicked, &dialog, [&dialog, feld, drucker] {
    const QString datei = ausgabedateiWaehlen(&dialog, feld->text());
    if (datei.isEmpty())
      return;
    feld->setText(datei);
    drucker->setCurrentIndex(drucker->count() - 1); // the list's last entry prints into a PDF file
  });
}

} // namespace platform::reportview
