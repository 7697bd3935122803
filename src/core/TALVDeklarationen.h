#pragma once
// Program-wide values: folders, settings files, database paths and connections, version,
// language, the counter of generated 3D objects and the texture tables. Set by the start-up,
// read everywhere. Folder values end with exactly one "/".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::db { class Connection; }
class CWintergarten;

namespace TALVDeklarationen {

inline std::string ProgrammVersion;
inline std::string AppPfad;
inline std::string ProgrammPfad;
inline std::string Sprache;
inline std::string IniDatei;
inline std::string AnwenderdatenIni;
inline std::string DatenPfad;
inline std::string PfadAuftragsdaten;
inline std::string PfadZubehoer;
inline std::string PfadUnterbau;
inline std::shared_ptr<platform::db::Connection> ConAuftragsdaten;
inline std::shared_ptr<platform::db::Connection> ConZubehoer;
inline std::shared_ptr<platform::db::Connection> ConUnterbau;
inline std::string ObjektPfad;
inline std::string TexturPfadFeDi;
inline std::string PicPfad;
inline std::string PicPositionenPfad;
inline std::string TexturPfad;
inline std::string ExportPfad;
inline std::int32_t DynHolzCounter = 0;

// (i, 0) display name, (i, 1) file name, for i from 1; index 0 stays empty.
inline std::array<std::array<std::string, 2>, 301> WintergartenTexturen;
inline std::int32_t AnzahlTexturen = 0;
inline std::int32_t AnzahlTexturenFB = 0;
inline std::array<std::array<std::string, 2>, 101> MauerwerkTexturen;
inline std::int32_t AnzahlMauerwerkTexturen = 0;

// The one conservatory model, created by the start-up.
inline std::shared_ptr<CWintergarten> Wintergarten;

// True only while the full rebuild constructs its anchor segment; placement reads it.
inline bool ErstesSegmentNeuAufbauen = false;
// How far the window builder advances the progress bar per built window unit.
inline std::int32_t FortschrittSchritt = 0;

inline std::int32_t IDAngebot = 0;
// The record of the offer print delivered last (1 to 12); 0 before the first and after the end
// record. The offer-print and layout commands set it to 0 before they start the report.
inline std::int32_t AusgabeDatensatzNr = 0;
// The remembered selected rows of the positions grid and of the accessory grid; 0 = none.
inline std::int32_t MarkierteZeilePositionen = 0;
inline std::int32_t MarkierteZeileZubehoer = 0;
inline std::string Vorgangsart = "Angebote";
inline std::string VorlageDateiname;
inline std::string VorlagePfad;
inline std::string EingabeErgebnis;

// The window builder's state flags: FensterAufgebaut is false from the start of a build and true
// only after a complete one; the dialogs that show the 2D views or save a type picture set the
// other two around their call.
inline bool FensterAufgebaut = false;
inline bool Vorschau2DZeichnen = false;
inline bool TypbildZeichnen = false;
// Full path of the window-type database of the manufacturer of the window being built.
inline std::string PfadStammdatenbank;
// The window type catalogue's choice: the chosen series' type and material class tables, and the
// type ID at each place (from 1) of the type list; element 0 holds nothing.
inline std::string AktuelleTypentabelle;
inline std::string AktuelleMaterialklassentabelle;
inline std::vector<std::int32_t> TypenIDs{0};

// The accessory dialog's choice: the category table the accessories to insert are chosen from;
// and true only while a package's accessories are listed, so that their glazing-bar tables are
// made anew.
inline std::string AktuelleZubehoerTabelle;
inline bool ZubehoerpaketWirdEingefuegt = false;

} // namespace TALVDeklarationen
