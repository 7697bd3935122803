#pragma once
// Program-wide values: folders, settings files, database paths and connections, version,
// language, the counter of generated 3D objects and the texture tables. Set by the start-up,
// read everywhere. Folder values end with exactly one "/". They are held in one record, which
// ProgrammzustandZuruecksetzen (with every other place of program state) gives back its fresh
// values; code reads and writes them by their names below.
#include "platform/common/Programmzustand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::db { class Connection; }
class CWintergarten;

namespace TALVDeklarationen {

struct Programmwerte {
    std::string ProgrammVersion;
    std::string AppPfad;
    std::string ProgrammPfad;
    std::string Sprache;
    std::string IniDatei;
    std::string AnwenderdatenIni;
    std::string DatenPfad;
    std::string PfadAuftragsdaten;
    std::string PfadZubehoer;
    std::string PfadUnterbau;
    std::shared_ptr<platform::db::Connection> ConAuftragsdaten;
    std::shared_ptr<platform::db::Connection> ConZubehoer;
    std::shared_ptr<platform::db::Connection> ConUnterbau;
    std::string ObjektPfad;
    std::string TexturPfadFeDi;
    std::string PicPfad;
    std::string PicPositionenPfad;
    std::string TexturPfad;
    std::string ExportPfad;
    std::int32_t DynHolzCounter = 0;

    // (i, 0) display name, (i, 1) file name, for i from 1; index 0 stays empty.
    std::array<std::array<std::string, 2>, 301> WintergartenTexturen;
    std::int32_t AnzahlTexturen = 0;
    std::int32_t AnzahlTexturenFB = 0;
    std::array<std::array<std::string, 2>, 101> MauerwerkTexturen;
    std::int32_t AnzahlMauerwerkTexturen = 0;

    // The one conservatory model, created by the start-up.
    std::shared_ptr<CWintergarten> Wintergarten;

    // True only while the full rebuild constructs its anchor segment; placement reads it.
    bool ErstesSegmentNeuAufbauen = false;
    // How far the window builder advances the progress bar per built window unit.
    std::int32_t FortschrittSchritt = 0;

    std::int32_t IDAngebot = 0;
    // Why the last new offer could not be made (the order database's text), until one is made:
    // with no offer open, refusals name the real cause. Empty where none failed.
    std::string OhneAngebotGrund;
    // The record of the offer print delivered last (1 to 12); 0 before the first and after the
    // end record. The offer-print and layout commands set it to 0 before they start the report.
    std::int32_t AusgabeDatensatzNr = 0;
    // The remembered selected rows of the positions grid and of the accessory grid; 0 = none.
    std::int32_t MarkierteZeilePositionen = 0;
    std::int32_t MarkierteZeileZubehoer = 0;
    std::string Vorgangsart = "Angebote";
    std::string VorlageDateiname;
    std::string VorlagePfad;
    std::string EingabeErgebnis;

    // The window builder's state flags: FensterAufgebaut is false from the start of a build and true
    // only after a complete one; the dialogs that show the 2D views or save a type picture set the
    // other two around their call.
    bool FensterAufgebaut = false;
    bool Vorschau2DZeichnen = false;
    bool TypbildZeichnen = false;
    // Full path of the window-type database of the manufacturer of the window being built.
    std::string PfadStammdatenbank;
    // The window type catalogue's choice: the chosen series' type and material class tables, and the
    // type ID at each place (from 1) of the type list; element 0 holds nothing.
    std::string AktuelleTypentabelle;
    std::string AktuelleMaterialklassentabelle;
    std::vector<std::int32_t> TypenIDs{0};

    // The accessory dialog's choice: the category table the accessories to insert are chosen from;
    // and true only while a package's accessories are listed, so that their glazing-bar tables are
    // made anew.
    std::string AktuelleZubehoerTabelle;
    bool ZubehoerpaketWirdEingefuegt = false;
    // The accessory catalogue list: the accessory ID of each entry (from 1; element 0 holds nothing).
    std::vector<std::int32_t> ZubehoerIDs{0};
    // The accessory list's cell editor: true after a valid OK, with its text; the manufacturer code
    // of a colour being taken over until the write-back has used it.
    bool EditOK = false;
    std::string EditErgebnis;
    std::string FarbeHerstellerkennung;
    // The last mouse position over the accessory list (twips), where the cell editor opens.
    std::int32_t MausXGridZubehoer = 0;
    std::int32_t MausYGridZubehoer = 0;
    // The colour and the pattern list opened last, read again by their takeover buttons.
    std::string FarbenTabelle;
    std::string SprossenbilderTabelle;
    std::string SprossenbilderDatenbank;

    bool operator==(const Programmwerte&) const = default;
};

// The program's one record of them.
extern Programmwerte Werte;

inline std::string& ProgrammVersion = Werte.ProgrammVersion;
inline std::string& AppPfad = Werte.AppPfad;
inline std::string& ProgrammPfad = Werte.ProgrammPfad;
inline std::string& Sprache = Werte.Sprache;
inline std::string& IniDatei = Werte.IniDatei;
inline std::string& AnwenderdatenIni = Werte.AnwenderdatenIni;
inline std::string& DatenPfad = Werte.DatenPfad;
inline std::string& PfadAuftragsdaten = Werte.PfadAuftragsdaten;
inline std::string& PfadZubehoer = Werte.PfadZubehoer;
inline std::string& PfadUnterbau = Werte.PfadUnterbau;
inline std::shared_ptr<platform::db::Connection>& ConAuftragsdaten = Werte.ConAuftragsdaten;
inline std::shared_ptr<platform::db::Connection>& ConZubehoer = Werte.ConZubehoer;
inline std::shared_ptr<platform::db::Connection>& ConUnterbau = Werte.ConUnterbau;
inline std::string& ObjektPfad = Werte.ObjektPfad;
inline std::string& TexturPfadFeDi = Werte.TexturPfadFeDi;
inline std::string& PicPfad = Werte.PicPfad;
inline std::string& PicPositionenPfad = Werte.PicPositionenPfad;
inline std::string& TexturPfad = Werte.TexturPfad;
inline std::string& ExportPfad = Werte.ExportPfad;
inline std::int32_t& DynHolzCounter = Werte.DynHolzCounter;
inline std::array<std::array<std::string, 2>, 301>& WintergartenTexturen = Werte.WintergartenTexturen;
inline std::int32_t& AnzahlTexturen = Werte.AnzahlTexturen;
inline std::int32_t& AnzahlTexturenFB = Werte.AnzahlTexturenFB;
inline std::array<std::array<std::string, 2>, 101>& MauerwerkTexturen = Werte.MauerwerkTexturen;
inline std::int32_t& AnzahlMauerwerkTexturen = Werte.AnzahlMauerwerkTexturen;
inline std::shared_ptr<CWintergarten>& Wintergarten = Werte.Wintergarten;
inline bool& ErstesSegmentNeuAufbauen = Werte.ErstesSegmentNeuAufbauen;
inline std::int32_t& FortschrittSchritt = Werte.FortschrittSchritt;
inline std::int32_t& IDAngebot = Werte.IDAngebot;
inline std::string& OhneAngebotGrund = Werte.OhneAngebotGrund;
inline std::int32_t& AusgabeDatensatzNr = Werte.AusgabeDatensatzNr;
inline std::int32_t& MarkierteZeilePositionen = Werte.MarkierteZeilePositionen;
inline std::int32_t& MarkierteZeileZubehoer = Werte.MarkierteZeileZubehoer;
inline std::string& Vorgangsart = Werte.Vorgangsart;
inline std::string& VorlageDateiname = Werte.VorlageDateiname;
inline std::string& VorlagePfad = Werte.VorlagePfad;
inline std::string& EingabeErgebnis = Werte.EingabeErgebnis;
inline bool& FensterAufgebaut = Werte.FensterAufgebaut;
inline bool& Vorschau2DZeichnen = Werte.Vorschau2DZeichnen;
inline bool& TypbildZeichnen = Werte.TypbildZeichnen;
inline std::string& PfadStammdatenbank = Werte.PfadStammdatenbank;
inline std::string& AktuelleTypentabelle = Werte.AktuelleTypentabelle;
inline std::string& AktuelleMaterialklassentabelle = Werte.AktuelleMaterialklassentabelle;
inline std::vector<std::int32_t>& TypenIDs = Werte.TypenIDs;
inline std::string& AktuelleZubehoerTabelle = Werte.AktuelleZubehoerTabelle;
inline bool& ZubehoerpaketWirdEingefuegt = Werte.ZubehoerpaketWirdEingefuegt;
inline std::vector<std::int32_t>& ZubehoerIDs = Werte.ZubehoerIDs;
inline bool& EditOK = Werte.EditOK;
inline std::string& EditErgebnis = Werte.EditErgebnis;
inline std::string& FarbeHerstellerkennung = Werte.FarbeHerstellerkennung;
inline std::int32_t& MausXGridZubehoer = Werte.MausXGridZubehoer;
inline std::int32_t& MausYGridZubehoer = Werte.MausYGridZubehoer;
inline std::string& FarbenTabelle = Werte.FarbenTabelle;
inline std::string& SprossenbilderTabelle = Werte.SprossenbilderTabelle;
inline std::string& SprossenbilderDatenbank = Werte.SprossenbilderDatenbank;

// A file of the program's as the user reads it in a message: by its path from the program folder
// where it lies below it ("Data/Auftragsdaten.mdb"), else by its whole path.
std::string ImProgrammordner(const std::string& pfad);

} // namespace TALVDeklarationen
