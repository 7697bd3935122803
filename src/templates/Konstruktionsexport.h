#pragma once
// The construction export (*.wkx): the whole conservatory as one settings-file text for programs
// outside (profile system, the thirteen profiles with sizes and prices per metre, the segments of
// the chain with their used dimensions, the window positions, the merged parts list and the floor
// area). Nothing in the program reads it back.
//
// The file is built in memory with the settings-file rules, starting from the existing file
// (keys written replace theirs, every other line stays), and written once: Windows-1252, every
// line ending in CR LF, through a temporary file renamed into place, so a failure leaves the old
// file as it was. Lengths are millimetres, glass and floor areas square metres, prices net.
//
// What the export leaves in the model: the thirteen prices per metre, refreshed from the profile
// system's file. It changes no part (the parts list is merged from copies); the used dimensions
// come from the segment panel's table, and only the program's call marks a segment afterwards.
#include "offers/Positionswerte.h"

#include <optional>
#include <string>
#include <vector>

class CSegment;
class CWintergarten;

namespace Konstruktionsexport {

// What the export reads besides the model.
struct Quellen {
    std::string Profilindex;                // index of the profile systems (profilsysteme.ini)
    Positionswerte::Zeilen Positionen;      // the offer's position rows by id
};
// The program's own: the profile folder's index and the current offer's positions from the order
// database (none when it is not open).
Quellen Programmquellen(const CWintergarten& wg);

// What the export did other than asked; it does not stop it.
struct Hinweise {
    bool ZeichenErsetzt = false;      // a character Windows-1252 cannot hold was written as "?"
    // The translated warnings of the kinds that occurred, "" for none.
    std::string Text() const;
};

// The segments from the left end along the right neighbours; nullopt when that walk meets a
// segment twice (a ring) or misses one of the conservatory's segments.
std::optional<std::vector<const CSegment*>> Kette(const CWintergarten& wg);

// Refreshes the thirteen prices per metre from the system file of the conservatory's profile
// system (the first system of that name in the index; of several profiles of one name the last
// one counts; a missing or empty price counts 0; a member whose name is in no entry keeps its
// price). "" when done; else the translated reason, prices unchanged: the index or the system
// file cannot be read, the system is not listed, the system file gives no whole count of its
// profiles (AnzahlProfile), or the price of a profile the conservatory uses is no number.
std::string PreiseAuffrischen(CWintergarten& wg, const std::string& profilindex);

// The export's text (UTF-8, every line ending in CR LF) written into bisherig, the existing
// file's text ("" for none). Raises TalvError, naming what is wrong, when the chain is not
// whole (Kette), a window position has no row, no price or a size that is no usable measure
// (Massfehler) in positionen, or a number to be written is not finite or beyond any size: no
// value is ever written in place of a missing one.
std::string Text(const CWintergarten& wg, const Positionswerte::Zeilen& positionen, const std::string& bisherig);

struct Ergebnis {
    std::string Fehler; // "" when written; else the translated reason, and nothing was written
    Hinweise hinweise;
};
// Refreshes the prices and writes the export of wg to pfad. Refused before anything changes (the
// prices stay, the file is not touched) when the conservatory has no segments, its chain is
// broken, the existing file is not a settings file, a stored number lies outside its bounds
// (Vorlagenwerte), the prices cannot be refreshed (PreiseAuffrischen) or the text cannot be
// made (Text). With ersetzen (the user agreed to replace the file) the new file starts empty
// and keeps no key of the old one, which stays as it was until the new one is whole.
Ergebnis Schreiben(const std::string& pfad, CWintergarten& wg, const Quellen& quellen, bool ersetzen = false);

} // namespace Konstruktionsexport

namespace Serialisierung {

// The export command's call: writes the construction export of the program's conservatory to
// pfad (with ersetzen as Konstruktionsexport::Schreiben). A refusal or failure shows "Fehler beim
// Speichern." with the reason and the file and returns false, an existing file staying as it
// was; warnings are shown once after the file was written. After a written export the last
// segment of the chain is marked and fills the segment panel, unless the furnishing mode or the
// facade elements' tab keeps its own marking.
bool KonstruktionsExportSpeichern(const std::string& pfad, bool ersetzen = false);

} // namespace Serialisierung
