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
// system's file. It marks nothing (the used dimensions come from the segment panel's table) and
// changes no part (the parts list is merged from copies).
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

// What the export could not do as asked, each kind once; none stops it.
struct Hinweise {
    bool ProfildateiUnlesbar = false; // prices per metre kept as the model holds them
    bool PositionOhnePreis = false;   // a position's row or price is missing: written as 0,00
    bool ZeichenErsetzt = false;      // a character Windows-1252 cannot hold was written as "?"
    // The translated warnings of the kinds that occurred, "" for none.
    std::string Text() const;
};

// The segments from the left end along the right neighbours; nullopt when that walk meets a
// segment twice (a ring) or misses one of the conservatory's segments.
std::optional<std::vector<const CSegment*>> Kette(const CWintergarten& wg);

// Refreshes the thirteen prices per metre from the system file of the conservatory's profile
// system (the first system of that name in the index; of several profiles of one name the last
// one counts; a price that is missing or no number counts 0; a member whose name is in no entry
// keeps its price). False, prices unchanged, when the index or the system file cannot be read
// or the system is not listed.
bool PreiseAuffrischen(CWintergarten& wg, const std::string& profilindex);

// The export's text (UTF-8, every line ending in CR LF) written into bisherig, the existing
// file's text ("" for none). The chain must be whole (Kette); raises TalvError when it is not or
// a length is beyond any number.
std::string Text(const CWintergarten& wg, const Positionswerte::Zeilen& positionen, const std::string& bisherig,
                 Hinweise& hinweise);

struct Ergebnis {
    std::string Fehler; // "" when written; else the translated reason, and nothing was written
    Hinweise hinweise;
};
// Refreshes the prices and writes the export of wg to pfad. Refused before anything changes
// when the conservatory has no segments, its chain is broken, or the existing file is not a
// settings file. With ersetzen (the user agreed to replace the file) the new file starts empty
// and keeps no key of the old one, which stays as it was until the new one is whole.
Ergebnis Schreiben(const std::string& pfad, CWintergarten& wg, const Quellen& quellen, bool ersetzen = false);

} // namespace Konstruktionsexport

namespace Serialisierung {

// The export command's call: writes the construction export of the program's conservatory to
// pfad (with ersetzen as Konstruktionsexport::Schreiben). A refusal or failure shows a German message naming the file and returns false, an
// existing file staying as it was; warnings are shown once after the file was written.
bool KonstruktionsExportSpeichern(const std::string& pfad, bool ersetzen = false);

} // namespace Serialisierung
