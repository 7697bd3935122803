#include "platform/reportview/Druckerwahl.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintEngine>
#include <QPrinter>

namespace platform::reportview {

namespace {
// The options Qt's printer dialog hands to the print service (pairs of name and value), under the
// key Qt's print support keeps them.
const auto dienstoptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);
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

QString mitPdfEndung(const QString& datei) {
  return datei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? datei : datei + QStringLiteral(".pdf");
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

} // namespace platform::reportview
