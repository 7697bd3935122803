#include "platform/reportview/Berichtsfenster.h"

#include "platform/common/PathResolver.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"
#include "platform/reportview/Dateidialog.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Layoutbearbeitung.h"
#include "platform/reportview/Satzfortschritt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringDecoder>

#include <memory>

namespace platform::reportview {

using namespace platform::report;

int ChooseLayout(QWidget* parent, const QString& prompt, QString& pfad) {
  return Layoutwahl::Aktuell().Waehlen(parent, prompt, pfad);
}

int Layoutwahl::Waehlen(QWidget* parent, const QString& prompt, QString& pfad) {
  // The program names its folders the Windows way ("…\Layouts\"), in any letter case.
  const QString start = QString::fromStdString(platform::resolvePath(pfad.toStdString()));
  const Dateidialog dialog(QStringLiteral("ChooseLayout"), parent, QFileInfo(start).isDir() ? start : QFileInfo(start).absolutePath());
  dialog->setWindowTitle(prompt);
  dialog->setNameFilter(QStringLiteral("Layouts (*.tlay)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  if (dialog->exec() != QDialog::Accepted || dialog.gewaehlteDatei().isEmpty())
    return 1;
  pfad = dialog.gewaehlteDatei();
  return 0;
}

void OpenDesigner(QWidget* parent, const QString& titel, const QString& pfad, Berichtsanbieter& anbieter,
                  const Speicherfrage& speicherfrage) {
  // A layout that cannot be read whole is not opened: an empty editor would wipe it on saving.
  QString quelltext;
  // The file chosen, which the editor reads and writes back: never a neighbour of another name.
  if (QFileInfo::exists(pfad)) {
    QString fehler;
    const std::optional<QByteArray> inhalt = layoutDateiLesen(pfad, fehler);
    if (!inhalt) {
      QMessageBox::warning(parent, titel, fehler + QStringLiteral(" Es wird nicht zum Bearbeiten geöffnet."));
      return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    quelltext = utf8.decode(*inhalt);
    if (utf8.hasError()) {
      QMessageBox::warning(parent, titel,
                           QStringLiteral("Das Layout „%1“ ist keine Textdatei in UTF-8 und wird nicht zum Bearbeiten geöffnet. "
                                          "Bitte es als UTF-8 speichern.")
                               .arg(QFileInfo(pfad).fileName()));
      return;
    }
  }
  Layoutbearbeitung designer(pfad, quelltext, entwurfsdatenAbholen(anbieter), parent, speicherfrage);
  designer.setWindowTitle(QStringLiteral("%1 – %2").arg(titel, QFileInfo(pfad).fileName()));
  designer.exec();
}

int PrintDocument(QWidget* parent, const QString& titel, const QString& pfad, Berichtsanbieter& anbieter,
                  const Pdfablage& ablage, std::chrono::milliseconds schonGewartet, const std::function<void()>& vorDerVorschau) {
  QString fehler;
  const auto layout = layoutLesen(pfad, fehler);
  if (!layout) {
    QMessageBox::warning(parent, titel, fehler);
    return 1;
  }
  // Relative pictures are looked for in the program folder, the one above Layouts/. The pages are
  // set while a progress dialog shows (after half a second) and the window answers; Abbrechen
  // shows nothing, a failure its message and no preview.
  auto fortschritt = std::make_unique<Satzfortschritt>(parent, titel, false, schonGewartet);
  Satzwunsch wunsch;
  wunsch.warten = fortschritt.get();
  const Berichtsdokument dok(*layout, datenAbholen(anbieter), QFileInfo(pfad).absoluteDir().absoluteFilePath(QStringLiteral("..")), wunsch);
  fortschritt.reset(); // the progress goes before the preview or the message comes
  if (dok.abgebrochen())
    return 0;
  if (!dok.abbruch().isEmpty()) {
    QMessageBox::warning(parent, titel, dok.abbruch());
    return 1;
  }
  if (vorDerVorschau)
    vorDerVorschau();
  Druckvorschau vorschau(dok, titel, parent, ablage);
  vorschau.exec();
  return 0;
}

} // namespace platform::reportview
