#pragma once
// The sizes of the roof fields of one division of a segment (across the width or along the
// depth, for the middle, the left or the right side): the sizes a user starts from, the reading
// of a typed size, and the rule by which one chosen field takes what the others leave of the
// division's reference size. Sizes are millimetres; the reference size is metres.
#include "model/SchluesselListe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSegment;

namespace Dachfeldteilung {

enum class Richtung { Breite, Tiefe };

// The segment members that hold one division.
struct Glieder {
    ColZahl CSegment::*groessen;        // one size a field, or empty for equal fields
    std::int32_t CSegment::*anzahl;     // the number of fields
    double CSegment::*bezugsmass;       // the size the fields share (m)
};

// The members of the division wo ("mitte", "links" or "rechts"); none for any other wo.
std::optional<Glieder> GliederVon(Richtung r, const std::string& wo);

// The sizes to edit: a copy of the segment's list when it holds one size a field, otherwise
// equal shares of gesamt (m). Empty when the division cannot be edited: an unknown wo, fewer
// than two fields, or a reference size that is not above 0.
std::vector<double> Startgroessen(const CSegment& s, Richtung r, const std::string& wo, double gesamt);

// A size as it is shown: whole millimetres, a half rounded to the even neighbour.
std::int32_t Anzeige(double mm);

// A typed size: one to ten digits and nothing else, not above 2147483647.
std::optional<std::int32_t> EingabeLesen(std::string_view text);

enum class Ausgang {
    Gesetzt,    // field k took the typed size
    Korrigiert, // the typed size left less than 0 for the rest field and was reduced
    Unmoeglich, // the other fields alone exceed the reference size: nothing can be set
};

struct Ergebnis {
    Ausgang ausgang = Ausgang::Gesetzt;
    std::vector<double> groessen; // the new sizes; the old ones when nothing could be set
    std::int32_t wert = 0;        // the size field k got
};

// Field k gets wert and field r (k ≠ r, both 1-based) what the other fields leave of gesamt
// (m); the rest keeps its fraction. A wert that would leave the rest below 0 is reduced by the
// shortfall.
Ergebnis Setzen(const std::vector<double>& groessen, std::int32_t k, std::int32_t r, std::int32_t wert, double gesamt);

// Makes the sizes the segment's list of the division (the segment is not rebuilt here).
void Schreiben(CSegment& s, Richtung r, const std::string& wo, const std::vector<double>& groessen);

} // namespace Dachfeldteilung
