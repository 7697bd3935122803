#pragma once
// The profile systems: catalogues of beam cross-sections with a net price per running metre.
// The folder "Profile" of the program folder holds an index file, profilsysteme.ini
// ([Profilsysteme] Anzahl, then [1]..[n] with Name and Datei), and one settings file per system
// ([Allgemein] AnzahlProfile and the thirteen default keys Std_…, then [1]..[m] with Name,
// Breite, Hoehe in metres and PreisNettoLfdm).
//
// Every operation reads each file whole once and makes each change of several keys as one
// write, so a refused write leaves the file as it was. Names of systems and profiles are
// compared exactly; section and key names and file names without case. Entries are numbered
// densely from 1; removing one moves the later ones down and empties the last section.
// A count that is no number reads as 0, a fraction rounds halves to even, and a count beyond
// the file's sections is capped there.
// Messages in the results are German texts already passed through the translation, ready to
// be shown; an empty message means "stop without a word".
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CWintergarten;

namespace Profilsysteme {

inline constexpr std::size_t AnzahlRollen = 13; // members that take a profile
inline constexpr std::size_t NameHoechstlaenge = 20; // characters of a profile name

// The folder of the profile systems, ending in "/"; the index file; the gutter's section file,
// which lies beside them and must never be taken for a system's file.
std::string Ordner();
std::string IndexDatei();
std::string Regenrinnendatei();

// One entry of the index file. Datei is the file name as stored ("" when missing).
struct Eintrag {
    std::string Name;
    std::string Datei;
};

// The entries 1..Anzahl of the index file in order; a missing or empty Name reads as "?".
std::vector<Eintrag> SystemeLesen(const std::string& indexDatei);
// The full path of an entry's system file (beside the index file); "" when it names none.
std::string Systemdateipfad(const std::string& indexDatei, const Eintrag& eintrag);
// The full path of the file of the system with exactly this name; "" when none is listed.
std::string SystemdateiFinden(const std::string& indexDatei, const std::string& systemname);
// The list position (from 0) of the entry with exactly this name, the last of several; -1 none.
int SystemPosition(const std::vector<Eintrag>& systeme, const std::string& systemname);

struct Profil {
    std::string Name;
    double Breite = 0, Hoehe = 0; // metres
    double PreisNettoLfdm = 0;    // net price per running metre
    bool PreisIstZahl = true;     // false when the file holds a price that is no number (read as 0)
};

// A system file read whole: its profiles 1..AnzahlProfile and the default profile of each
// member in the order of Profilrollen::Tabelle() ("" for none).
struct Systemdatei {
    std::vector<Profil> Profile;
    std::array<std::string, AnzahlRollen> Standards;
    // False when AnzahlProfile is missing or no whole number of 0 or more: Profile then holds
    // what the count was read as, which need not be the file's profiles.
    bool AnzahlGanz = true;
};
Systemdatei SystemdateiLesen(const std::string& pfad);

// The first profile with exactly this name, or none.
const Profil* ProfilFinden(const Systemdatei& datei, const std::string& profilname);
std::optional<Profil> ProfilFinden(const std::string& systemdatei, const std::string& profilname);

// The thirteen profiles of the conservatory in its system (Profilrollen order), each looked up
// by its name; none where the system or the name is not found. Reads two files once each.
std::array<std::optional<Profil>, AnzahlRollen> ProfileDesWintergartens(const CWintergarten& wg,
                                                                         const std::string& indexDatei);

// How an operation ended.
enum class Ausgang {
    Erledigt,         // done and written
    Still,            // stopped without a message (empty name, name with outer blanks)
    Abgelehnt,        // refused with Meldung; nothing written
    NichtGeschrieben, // a file could not be written; Meldung names it; nothing changed
};
struct Ergebnis {
    Ausgang ausgang = Ausgang::Erledigt;
    std::string Meldung; // translated, ready to show; empty for Erledigt and Still
    int Feld = -1;       // ProfilSpeichern: the refused box (0 width, 1 height, 2 price)
    bool ok() const { return ausgang == Ausgang::Erledigt; }
};

// A new system named `name`: refused with "Sonderzeichen sind nicht erlaubt." when it holds
// "\", "/" or "."; stopped silently when empty or with a blank at either end; refused with
// "Der Name ist schon vorhanden" when an entry bears it or its file (name + ".ini", found
// without case) is the index, the gutter file or another entry's file. A file of that name
// that no entry names is taken over with only AnzahlProfile=0 written.
Ergebnis SystemAnlegen(const std::string& indexDatei, const std::string& name);
// Removes entry `nummer` (from 1) and deletes its file, unless another entry names that file
// too (or it is the index or gutter file). Refused with "Das letzte Profilsystem darf nicht
// gelöscht werden." when fewer than two systems are listed. The caller asks first.
Ergebnis SystemLoeschen(const std::string& indexDatei, int nummer);

// Appends a profile (outer blanks trimmed first): empty stops silently; a name already in the
// file gives "Der Name ist schon vorhanden", more than 20 characters "Der Name ist zu lang.".
// Only AnzahlProfile and Name are written.
Ergebnis ProfilHinzufuegen(const std::string& systemdatei, const std::string& name);
// Saves the editor's three boxes into profile `nummer` (from 1): width and height in mm,
// 0 to 1000, price 0 to 10000, an empty box counting as 0. All three are checked first; on
// refusal nothing is written, Feld names the first refused box and Meldung is "Ungültiger Wert".
Ergebnis ProfilSpeichern(const std::string& systemdatei, int nummer, const std::string& breiteMm,
                         const std::string& hoeheMm, const std::string& preis);
// Removes profile `nummer` (from 1) and empties every default key naming it, in one write.
// Refused with "Dieses Profil wird gerade verwendet." when one of the conservatory's thirteen
// profile names equals its name. The caller asks first.
Ergebnis ProfilEntfernen(const std::string& systemdatei, int nummer, const CWintergarten& wg);
// True when one of the conservatory's thirteen profile names is exactly this name (the editor
// says so before it asks whether to delete).
bool ProfilVerwendet(const CWintergarten& wg, const std::string& profilname);
// Writes the thirteen default keys (Profilrollen order of `namen`) in one write.
Ergebnis StandardsSchreiben(const std::string& systemdatei, const std::array<std::string, AnzahlRollen>& namen);

// What the editor's boxes show for a profile: width and height in mm as number texts
// (0.06 m gives "60"), the price with two decimals ("12,50").
struct Profilanzeige {
    std::string Breite, Hoehe, Preis;
};
Profilanzeige Anzeige(const Profil& profil);

// A length in metres as the boxes show it in millimetres: up to 15 significant digits, the
// locale's separator, no trailing zeros (0.0605 gives "60,5").
std::string MillimeterText(double meter);

// The German message of a refused write, naming the file (translated).
std::string Schreibfehler(const std::string& datei);

} // namespace Profilsysteme
