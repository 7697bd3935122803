#pragma once
// Template files (*.wiv): the whole conservatory in one binary file, its window positions in the
// offer whose id the file stores. Saving writes the newest layout ("6.04"); loading reads a file
// into a conservatory of its own and puts it in place of the one on screen only when the file was
// read whole, so a damaged file costs nothing. Neither rebuilds the 3D view: after a load the
// caller rebuilds the scene and applies the stored camera and background.
#include "platform/common/ReplaceFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

class CWintergarten;
class O2CPlayer;

namespace Serialisierung {

// --- saving -----------------------------------------------------------------------------------

// The bytes of the template of wg, storing idAngebot as its offer. *ersetzt (when given) is set
// when a character had to be written as "?". Raises TalvError when a value cannot be stored (a
// whole number out of range).
std::string VorlageBytes(const CWintergarten& wg, std::int32_t idAngebot, bool* ersetzt = nullptr);

// Writes the template of wg to pfad through platform::replaceFile. A model holding a number
// outside its bounds (Vorlagenwerte, members a template does not store too) is not written; nor
// are bytes the reader would refuse: they are read back by VorlageLesen in memory first and
// written only when it takes them (a free facade whose points make no facade). The reason names
// the record and what to change. Before the file is written, the offer idAngebot (when not 0)
// records the template's identity (VorlagenAngebote). An existing file stays as it was on
// failure, a write-protected one unless schreibgeschuetzt says the user agreed to replace it. ""
// on success, else the translated reason.
std::string VorlageDateiSchreiben(const std::string& pfad, const CWintergarten& wg, std::int32_t idAngebot,
                                  bool* ersetzt = nullptr,
                                  platform::ReadOnlyTarget schreibgeschuetzt = platform::ReadOnlyTarget::Refuse);

// The message of a template save that failed for grund: one sentence naming the file, its folder
// and the reason.
std::string SpeicherfehlerMeldung(const std::string& pfad, const std::string& grund);

// The reason of a failed write in the user's words ("Der Ordner existiert nicht.", "Es fehlt die
// Berechtigung, dort zu schreiben.", ...); the system's text for the rare ones.
std::string SchreibGrund(const std::error_code& fehler);

// The preview object beside a template: the same path with the extension ".aco".
std::string VorschauPfad(const std::string& vorlagenPfad);
// The preview that lies beside the template, to show or to delete with it: VorschauPfad, else the
// file whose name differs from it only in the extension's letter case ("HAUS.ACO" of an older
// installation's "HAUS.WIV"); "" when there is none. The template's folder and name count as
// given: another template's preview ("Haus.aco" beside "haus.wiv") or, for "Ordner\t.wiv", a
// "t.aco" in a folder "Ordner" is never taken.
std::string VorhandeneVorschau(const std::string& vorlagenPfad);
// Writes the scene of player as the preview beside the template through platform::replaceFile;
// a write-protected preview only when schreibgeschuetzt says the user agreed, as for the
// template itself. "" on success, else the translated reason.
std::string VorschauSpeichern(const std::string& vorlagenPfad, O2CPlayer& player,
                              platform::ReadOnlyTarget schreibgeschuetzt = platform::ReadOnlyTarget::Refuse);

// The Save command's call: writes the program's conservatory to pfad, storing a copy of its
// offer (VorlagenAngebote), then the preview from the main 3D view when there is one. A failure
// shows a German message naming the file and returns false; the old file is kept. Characters
// written as "?" are reported once. A failed preview is reported but does not fail the save.
bool VorlageSpeichern(const std::string& pfad);

// --- loading ----------------------------------------------------------------------------------

// What a template is read for: to open it, or to check the bytes a save is about to write. The
// check reads, resolves and checks the bytes as an open does, and takes nothing from outside
// them: it starts from a bare conservatory in place of the settings file's defaults (held to the
// bounds, they fill only what the file does not store) and leaves the furniture catalogue alone
// (its faults are warnings). Neither can refuse a file; reading them would cost a save more than
// the rest of the check.
enum class Lesezweck { Oeffnen, Pruefen };

// Reads the template in daten (the whole file) into a new conservatory with the defaults of a new
// one. Raises TalvError with the translated reason when the file is not a whole template of a
// version this program reads; a free facade whose points make no facade is named with its segment
// (Vorlagenformat::FreieFassadeFehlerNr). *verweiseWeggelassen is set when points or nodes that
// refer to no segment (a segment removed before saving) were left out.
std::shared_ptr<CWintergarten> VorlageLesen(const std::string& daten, bool* verweiseWeggelassen = nullptr,
                                            Lesezweck zweck = Lesezweck::Oeffnen);

// Opens the template at pfad: on success the read conservatory becomes the program's model,
// VorlageDateiname and VorlagePfad name the file, the template's offer is taken over where it
// opens with one, with the windows its elements draw (Angebotszuordnung), and true is returned. On failure a
// German message names the file and what is wrong with it (bytes that make no template: that it
// is no template or a damaged one, the reader's finding after it), the conservatory on screen
// stays as it was, and false is returned; a version the program does not read gets the message
// of its own. An offer the order database cannot give (another program holds it) refuses the open
// alike, with the database's own description; with Datenbankabweisung::Werfen that refusal is raised
// instead of shown, the conservatory as it was, its description naming the file as the message
// would, so that the caller shows it and knows the database refused (a start then asks the
// database for no other offer, which would wait for it once more).
enum class Datenbankabweisung { Zeigen, Werfen };
bool VorlageLaden(const std::string& pfad, Datenbankabweisung abweisung = Datenbankabweisung::Zeigen);

// --- the header, for the template browser -------------------------------------------------------

struct VorlagenKopf {
    std::string Version;
    // Customer and offer header: stored from version 6.00 on.
    std::string Kun_Firma, Kun_Name, Kun_Vorname, Kun_Strasse, Kun_Ort, Kun_Land, Kun_Anrede, Kun_Nr;
    std::string Angebotsnummer, Angebotsdatum;
    std::string Profilsystem; // from version 5.00 on
    // The offer that holds the window positions; none for versions 3.x, which store no offer.
    std::optional<std::int32_t> ID_Angebot;
};

// Larger than any conservatory's template by far; a larger file is not read into memory.
inline constexpr std::uintmax_t MaxDateigroesse = 256u * 1024 * 1024;

// Reads the first fields of the template at pfad without touching the model. nullopt when the
// file cannot be read that far or is of no known version; *fehler (when given) then holds the
// translated reason.
std::optional<VorlagenKopf> VorlagenKopfLesen(const std::string& pfad, std::string* fehler = nullptr);

// The same of the bytes of a template read before (its whole file or its start); nullopt where
// they make no header of a known version.
std::optional<VorlagenKopf> VorlagenKopfAus(std::string_view daten);

// The whole file at pfad, for a template's reading: raises TalvError with the translated reason
// when it cannot be read or is too large for a template.
std::string VorlagenDateiLesen(const std::string& pfad);

// The file name of a path: the text after the last "/" or "\", or the whole text when it holds
// neither.
std::string DateinameAusPfad(const std::string& pfad);

} // namespace Serialisierung
