#pragma once
// Brings the three databases to the schema level this program expects, at every start.
// Each upgrade takes a backup ("~" + file name) before its first change; a failed step puts the
// backup back, says truthfully whether that worked, and the upgrade returns false.
#include <cstdint>
#include <memory>
#include <string>

namespace platform::db { class Connection; }

namespace DBautoAktualisierung {

// Order database "Auftragsdaten.mdb" (SysInfo.DBVersion) up to 3302.
bool AuftragsdatenAktualisieren(std::shared_ptr<platform::db::Connection>& con, const std::string& datenPfad,
                                const std::string& dateiname);
// Window-type database "talv-unterbau.mdb" up to 3311.
bool HerstellerdatenAktualisieren(std::shared_ptr<platform::db::Connection>& con, const std::string& datenPfad,
                                  const std::string& dateiname);
// Accessory database "zubehoer.mdb" up to 3261.
bool ZubehoerdatenAktualisieren(std::shared_ptr<platform::db::Connection>& con, const std::string& datenPfad,
                                const std::string& dateiname);

// The backup of the database open on `con`: an earlier ordner + "~" + dateiname becomes
// ordner + "~~" + dateiname (replacing an older one), then the database is copied to
// ordner + "~" + dateiname through SQLite's backup, while it stays open. Returns the copy's path.
std::string SicherungskopieAnlegen(const platform::db::Connection& con, const std::string& ordner,
                                   const std::string& dateiname);

// Imports one window template from datenPfad + "DataUpdate.mdb" into the window-type database
// open on `ziel`: the template row (ID 212 of quellVorlage) into zielVorlage, its sash division
// (ID 245) and field division (ID 155) into G_Fluegelaufteilungen and G_Feldaufteilungen, and
// points the new template row at the two new division rows. Any failure is raised to the caller.
void VorlageAusDataUpdateUebernehmen(platform::db::Connection& ziel, const std::string& datenPfad,
                                     const std::string& quellVorlage, const std::string& zielVorlage,
                                     const std::string& quellFeldaufteilung, const std::string& quellFluegelaufteilung);

} // namespace DBautoAktualisierung
