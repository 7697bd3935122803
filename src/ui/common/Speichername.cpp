#include "ui/common/Speichername.h"

#include "core/Stringoperationen.h"
#include "ui/common/frmGemeinsam.h"

#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

namespace Speichername {

bool Belegt(const std::string& pfad)
{
    std::error_code fehler;
    return std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler));
}

std::optional<std::string> Bestaetigt(const std::string& gewaehlt, const std::string& endung,
                                      const std::function<bool(const std::string& datei)>& ersetzen)
{
    std::string datei = Stringoperationen::MitEndung(gewaehlt, endung);
    if (Belegt(datei) && !ersetzen(datei)) return std::nullopt;
    return datei;
}

bool JaNeinFrage(QWidget* owner, const QString& frage, const QString& titel)
{
    QMessageBox box(QMessageBox::Question, titel, frage, QMessageBox::NoButton, owner);
    QPushButton* ja = box.addButton(frmGemeinsam::uebersetzt("Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(frmGemeinsam::uebersetzt("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(nein);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

} // namespace Speichername
