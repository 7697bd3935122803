#pragma once
// The measures M1 to M3 of an accessory sub-position (millimetres) following the size of its
// window: the width or height of the field the accessory sits in, or the outer width or height of
// the window frame, plus the accessory's correction, kept within its bounds. The accessory's
// takeover keys (M1UebernehmenVon …) say which size each measure follows. A measure is taken
// over three ways, each reading the keys through the one key table and kept within the bounds
// through the one clamp below:
// - when a sub-position is inserted (UebernehmenBeimEinfuegen, KorrigierenUndBegrenzen): base
//   plus correction, each bound that changes it told once the row stands (for a package's row,
//   only where the package leaves the measure so: PaketmasseSpeichern);
// - when its correction or field is edited in the accessory list (NachBearbeitungUebernehmen):
//   the same, from the window's current size;
// - when its window is built (MitFensterNachfuehren): only where its base changed since the
//   measure last followed it, silently. A build that changes nothing (an offer opened, a window
//   shown again) leaves every measure and amount as stored; a measure is taken over from its new
//   base by the same rule as the takeover at insertion (never rounded to whole millimetres), at
//   the distance it keeps: its correction, also where a bound stopped it (so it comes back with
//   its window), or, for a length set over its takeover whose correction does not say so, the
//   distance it stands from its base. A measure standing where a correction typed in the list put
//   it (to whole millimetres, on a base with a fraction) is taken over as that edit takes it, so
//   the correction stays what was typed and the measure comes back with its window.
// A length typed into the list (GetipptesMassSpeichern) stands as typed and its distance becomes
// the row's correction; so do a package's measures (PaketmasseSpeichern). An edit of another cell
// re-takes only what follows from it: a new field, the measures taken from a field, by the same
// rule as a change of the window (its tenths kept). The list's "Ü-Korr" shows the distance each
// measure keeps: the row's correction, where that states it. A row whose part sits on
// a field the built window does not have (none of that name, one divided into sub-fields, or no
// field named) keeps its measures and charges nothing; the user is told and its list row says so.
// A part built along the frame is charged as built, whatever its field.
//
// An empty bound never clamps: a missing Max is no upper limit of 0. A field key while the
// accessory names no field leaves the measure as it is. A key that is neither a size nor a
// column of the positions table is reported, and nothing changes.
#include "platform/db/Value.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CFenster;
class Gitter;
namespace platform::db { class Recordset; }

namespace Zubehoermasse {

// What a takeover key names.
enum class Quelle { Keine, Feldbreite, Feldhoehe, Rahmenbreite, Rahmenhoehe, Spalte };

struct Uebernahme {
    Quelle quelle = Quelle::Keine;
    // The column of the window position's row the size comes from, spelled as the key holds it
    // (frame keys and any other column); "" for field keys.
    std::string spalte;
};

// The one key table. Keys are compared in upper case; "" or " " takes nothing over.
Uebernahme SchluesselLesen(const platform::db::Value& schluessel);

// The values of one accessory row by column name, letter case aside; a missing column reads as
// Empty.
class Zeile {
public:
    platform::db::Value Wert(const std::string& spalte) const;
    void Setzen(const std::string& spalte, const platform::db::Value& wert);
    // The current row of rs, every field.
    static Zeile Lesen(const platform::db::Recordset& rs);

    struct OhneGrossKlein {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    const std::map<std::string, platform::db::Value, OhneGrossKlein>& Werte() const { return werte_; }

private:
    std::map<std::string, platform::db::Value, OhneGrossKlein> werte_;
};

// A cell as a number: none for Empty, Null and a text of blanks; a text that is no number or a
// value that is not finite raises TalvError 13 naming it.
std::optional<double> Zahl(const platform::db::Value& wert);

// The size of the named field of the window in whole millimetres (halves to the even
// neighbour), for a field key; none when feld is "" or " ".
std::optional<double> Feldmass(const CFenster& fenster, Quelle quelle, const std::string& feld);

// True when feld names an undivided field of the window: the fields an accessory sits on (a
// field divided into sub-fields has no glass of its own).
bool FeldImFenster(const CFenster& fenster, const std::string& feld);

// True when the part of an accessory row sits on its field and is built only where the window
// has that field: glass and fillings (display keys 150, 160, 170), glazing bars (200, 220), a
// handle (201), and any accessory with a measure taken from its field's size. Every other part
// (a sill, a roller shutter, guide rails, frame widenings, add-on objects) is built along the
// frame whatever its field says.
bool SitztAufFeld(const platform::db::Value& visualisierungsschluessel,
                  const std::array<platform::db::Value, 3>& uebernehmenVon);
bool SitztAufFeld(const Zeile& zeile);

// The undivided fields of the window last built for the position, in the window's order; none
// when no facade element of the conservatory holds the position or its window was not built.
std::optional<std::vector<std::string>> FelderDerPosition(std::int32_t positionsId);

// True when feld (neither empty nor blank) names no field of the window last built for the
// position.
bool FeldFehlt(std::int32_t positionsId, const std::string& feld);

// True when the row's part sits on its field (SitztAufFeld) and its "Feld" names none of the
// fields of the window last built for the position as the build chooses them: a field the window
// lacks, or none at all (Null, empty or blank; for glass and fillings an empty "Feld" is every
// field): the part is not built, and the row charges nothing. A part built along the frame is
// charged as built, whatever its field.
bool OhneSeinFeld(std::int32_t positionsId, const platform::db::Value& visualisierungsschluessel,
                  const std::array<platform::db::Value, 3>& uebernehmenVon, const platform::db::Value& feld);
bool OhneSeinFeld(std::int32_t positionsId, const Zeile& zeile);

// What the user reads about sub-position `unterposition` sitting on such a field (or naming
// none), naming the window's fields.
std::string FeldFehltText(const std::string& unterposition, const std::string& feld, const std::vector<std::string>& felder);

// The row's field as the accessory list shows it: with a note when it goes without its field
// (OhneSeinFeld).
std::string Feldanzeige(std::int32_t positionsId, const Zeile& zeile);

// A field typed for an accessory row of the position: raises TalvError naming the window's fields
// when the window as built has no such field; an empty field (none) passes.
void FeldPruefen(std::int32_t positionsId, const std::string& feld);

// The one clamp for measure n (1 to 3): below min it becomes min, then above max it becomes max,
// each time with message n. Strict comparisons; an empty value or bound never clamps.
std::optional<double> Begrenzen(int n, std::optional<double> wert, std::optional<double> min,
                                std::optional<double> max);

// True when the key of measure n names a size or a column of the current offer's positions
// table; otherwise the user is told which key cannot be taken over, and false.
bool SchluesselGueltig(int n, const Uebernahme& uebernahme);

// The takeover at insertion, on a new accessory row not yet saved, for the window position
// positionsId built as fenster. Übernehmen runs first, as soon as Feld is settled: each measure
// with a key takes the field size or the value of the position row's column; a field key
// without a field keeps the default. False, with the row untouched, when a key names no column.
bool UebernehmenBeimEinfuegen(Zeile& zeile, std::int32_t positionsId, const CFenster& fenster);
// For each measure M1 to M3: how many bounds changed it (0 to 2).
using Klemmungen = std::array<int, 3>;

// Then, when the row is otherwise complete: each correction is added (an empty operand leaves the
// measure empty), and each measure is clamped, M1 first; each bound that changed one told.
void KorrigierenUndBegrenzen(Zeile& zeile);
// The same without telling: what each bound changed is returned, to be told (KlemmungenMelden)
// once the measures stand, so that a measure a package replaces at once is not told.
Klemmungen KorrigierenUndBegrenzenStill(Zeile& zeile);
// The message of each bound that changed a measure, M1 first.
void KlemmungenMelden(const Klemmungen& klemmungen);

// The one road by which the measures of an accessory row that exists are stored: the measures
// given (n from 1 to 3 and its value; a value that is no number raises TalvError 13) go into the
// row of the current offer's accessory table and into its row of the accessory list if it is
// listed, and the row is priced again at once, so that its price never stands on an old length.
// Measures equal to the stored ones change nothing; true when a measure was stored. Raises what
// the database raises.
bool MasseSpeichern(std::int32_t zubehoerId, const std::vector<std::pair<int, platform::db::Value>>& masse);

// The measures a package gives its new sub-position zubehoerId: n with the package's value, none
// where the package gives no value. A value given stands over the takeover as the package holds
// it (a length typed and saved as a type's standard comes back as saved), and its distance to what
// the measure is taken over from becomes the row's correction, as for a typed length. Where the package gives
// none, a measure taken from a field is taken from the row's own field, as at insertion: the
// package may have put the row on another field than the one its insertion took the measure from.
// Stored through MasseSpeichern. The user is told once of each bound that stops a measure as the
// row then stands: a bound of the new field's takeover, or one the insertion met
// (`beimEinfuegen`, not told yet) where the insertion's measure stays; never of a measure the
// package replaced.
void PaketmasseSpeichern(std::int32_t zubehoerId,
                         const std::vector<std::pair<int, std::optional<platform::db::Value>>>& paket,
                         const CFenster& fenster, const Klemmungen& beimEinfuegen);

// After the window of the position was built anew as fenster, with its accessory rows as read for
// the build (zubehoerZeilen, left after its last row): each measure that one of its rows
// takes over from the window's frame or one of its undivided fields follows the change of that
// size since the measure last followed it (typed, taken over or built): it is taken over from the
// new size at the distance it keeps (its correction where it stands at its takeover, also where a
// bound stopped it; else the distance it stood from the old size, which becomes the row's
// correction), to the tenth of a millimetre (to whole millimetres where it stands as a correction
// typed in the list put it), within its bounds; an empty measure is
// taken over as at insertion; the change is stored through MasseSpeichern. A measure the run
// has not seen follow yet (the first build after an offer was opened) stays as stored. The clamp
// is silent here: a rebuild is no input. Measures taken from other columns of the position, and
// rows whose values cannot be read, stay as they are. The listed rows show their distances. A
// row whose part goes without its field (OhneSeinFeld) is told once and priced at nothing. True
// when a measure was stored: the rows as read no longer hold it.
bool MitFensterNachfuehren(std::int32_t positionsId, const CFenster& fenster, platform::db::Recordset& zubehoerZeilen);

// A measure n typed into row `zeile` of the accessory list, stored through MasseSpeichern. Where
// the row takes that measure over from the window's frame or a field, the distance of the typed
// length to the current window's size becomes the row's correction (stored and shown): the length
// stands as typed and keeps that distance when the window changes.
void GetipptesMassSpeichern(Gitter& liste, int zeile, int n, double wert);

// The takeover after an edit, for the current row and column of the accessory list `liste`
// (FeDiFunktionen::ZubehoerMasseUebernehmen runs it on the positions tab's list). The values are
// read from the accessory row, where the list stores every edit before this runs.
void NachBearbeitungUebernehmen(Gitter& liste);

// After the field of the list's current row was stored (the row as it was before: `vorher`): each
// measure taken from its field's size is taken over from the new field at the distance it kept
// from the old one, as a change of the window takes it (its tenths kept), each bound that changes
// it told.
// What follows from no field (a length from the frame, a package's or a typed length on it) stays
// as it is.
void NachFeldwechselUebernehmen(Gitter& liste, const Zeile& vorher);

// What the accessory list shows as "Ü-Korr" of measure n of the row: the distance the measure
// keeps from what it is taken over from, as the window was last built: the row's correction where
// the measure stands at its takeover (also where a bound stopped it), else the distance it stands
// from it; the stored correction while that is not known (a row not yet built with its window, or
// taken from no size of it).
platform::db::Value Korrekturanzeige(std::int32_t zubehoerId, int n, const Zeile& zeile);

// The ID of a list row: the number its column "ID" keeps; 0 when it keeps none.
std::int32_t IDInZeile(const Gitter& liste, int zeile);

} // namespace Zubehoermasse

namespace FeDiFunktionen {
// After the correction (list column "UebernahmeKorrM1" to "…M3") or the field (then once for each of
// the three columns) of an accessory row was edited: takes the measure of the current column over again from
// the window's current size, shows it in the list's measure column and stores it in the row. The
// list's current column becomes the measure's column. A database that refuses the change is
// reported, and the list stays as it was.
void ZubehoerMasseUebernehmen();
} // namespace FeDiFunktionen
