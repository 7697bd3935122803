#pragma once
// The bounds of the numbers the model keeps outside the segment panel's rows (those are in
// SegmentParameter): the conservatory's building points and the members no dialog edits, the
// stored view, facades with the nodes of a free facade, facade elements, balcony plates and
// furniture. A dialog, panel or point mode refuses a typed value outside them, the rebuild keeps
// what it derives inside them, the template writer refuses to save and the template reader to
// open a model outside them; all of them ask this one table.
//
// The conservatory's cross-section and texture boxes keep the bounds of their dialog's table
// (profiles/Querschnittstabellen), which the template check adds to these.
#include "model/SegmentParameter.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CBalkonplatte;
class CFassade;
class CFassadenelement;
class CObjData;
class CWintergarten;
struct WintergartenSzenenwerte;

namespace Modellgrenzen {

// An inclusive range in the model's unit and the unit the messages put after its numbers
// (" m", " Grad" or "").
struct Grenze {
    double unten, oben;
    const char* einheit;
};

// A length as long as the longest one the segment panel takes (metres).
inline constexpr double Spanne = SegmentParameter::GroessteLaengeMm / 1000;
// The largest cross-section of a member and the largest share of it outside the glazing (mm), as
// the cross-section dialog takes them.
inline constexpr double QuerschnittMm = 100000, AussenanteilMm = 1000;

inline constexpr Grenze Ort{-SegmentParameter::Hoechstbetrag, SegmentParameter::Hoechstbetrag, " m"}; // coordinates
inline constexpr Grenze Weite{0, SegmentParameter::Hoechstbetrag, " m"}; // distances between coordinates
inline constexpr Grenze Hoehe{-Spanne, Spanne, " m"};                    // heights and thicknesses
inline constexpr Grenze Drehung{-SegmentParameter::Hoechstbetrag, SegmentParameter::Hoechstbetrag, " Grad"};
inline constexpr Grenze Anteil{0, 1, ""};
inline constexpr Grenze Querschnitt{0, QuerschnittMm / 1000, " m"};
inline constexpr Grenze Aussenanteil{0, AussenanteilMm / 1000, " m"};

// True when v is finite and within g, with room for a value typed in another unit (millimetres,
// single precision) and kept in metres.
bool Innerhalb(const Grenze& g, double v);
// "" when v lies within g, else the German reason naming the member, the value and the range
// ("Hoehe = 100,001 m liegt außerhalb des erlaubten Bereichs -100 bis 100 m.").
std::string Fehler(const std::string& name, double v, const Grenze& g);

// One stored number of a record kind R, its bounds, and how a value is written into it (converted
// to the member's type).
template <class R>
struct Glied {
    std::string name;
    std::function<double(const R&)> wert;
    Grenze grenze;
    std::function<void(R&, double)> setzen;
};

// The first member of r outside its bounds, as Fehler says it; "" when none.
template <class R>
std::string Gliedfehler(const R& r, const std::vector<Glied<R>>& glieder)
{
    for (const auto& g : glieder)
        if (auto f = Fehler(g.name, g.wert(r), g.grenze); !f.empty()) return f;
    return {};
}

// The place of a picked node of a free facade (its record's entries 6 to 8).
struct Knotenort {
    double X = 0, Y = 0, Z = 0;
};

// The places of a free facade's nodes in record order, as the template stores them (an entry
// beyond a list cut short as 0); none for another facade.
std::vector<Knotenort> KnotenOrte(const CFassade& f);

// The record kinds of the table.
enum class Satz { Wintergarten, Ansicht, Fassade, Fassadenknoten, Fassadenelement, Balkonplatte, Einrichtungsobjekt };

// The members of each kind. The conservatory's list holds its building points and the members no
// dialog edits, not the cross-section boxes.
const std::vector<Glied<CWintergarten>>& WintergartenGlieder();
const std::vector<Glied<WintergartenSzenenwerte>>& AnsichtGlieder();
const std::vector<Glied<CFassade>>& FassadenGlieder();
const std::vector<Glied<Knotenort>>& KnotenGlieder();
const std::vector<Glied<CFassadenelement>>& ElementGlieder();
const std::vector<Glied<CBalkonplatte>>& BalkonGlieder();
const std::vector<Glied<CObjData>>& ObjektGlieder();

// The bounds of a member of a record kind by its name (exact, as the lists spell it:
// "Hoehe", "dU", "BauPunktLw"); nullptr for a member the table does not bound.
const Grenze* GrenzeVon(Satz satz, std::string_view glied);

} // namespace Modellgrenzen
