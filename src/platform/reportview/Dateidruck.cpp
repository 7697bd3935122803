/*
 * Runs a print whose printer has an output file through replaceFileByName, which is handed a
 * callback that prints under the name it supplies, and turns a failed write into a German message.
 */
#include "platform/reportview/Dateidruck.h"

#include "platform/common/ErrorText.h"
#include "platform/common/ReplaceFile.h"

#include <QDir>
#include <QPrinter>

#include <filesystem>

namespace platform::reportview {

bool dateisicherDrucken(QPrinter& drucker, const std::function<bool()>& drucken, QString& fehler)
{
    fehler.clear();
    const QString ziel = drucker.outputFileName();
    // Without an output file the print goes to a printer, so there is no file to replace.
    if (ziel.isEmpty()) return drucken();
    bool druckFehlgeschlagen = false;
    const std::error_code ec =
        platform::replaceFileByName(std::filesystem::path(ziel.toStdString()), [&](const std::string& name) {
            drucker.setOutputFileName(QString::fromStdString(name));
            druckFehlgeschlagen = !drucken();
            // Restoring the chosen name keeps it on drucker for later readers such as
            // pdfAusgabedatei.
            drucker.setOutputFileName(ziel);
            return !druckFehlgeschlagen;
        });
    if (!ec) return true;
    // When drucken itself failed, fehler stays empty and the caller reports its own print.
    if (!druckFehlgeschlagen)
        fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2\n\n"
                                "Wählen Sie einen anderen Ordner oder Dateinamen und drucken Sie erneut.")
                     .arg(QDir::toNativeSeparators(ziel), QString::fromStdString(platform::errorText(ec, platform::FileOperation::Write)));
    return false;
}

} // namespace platform::reportview
