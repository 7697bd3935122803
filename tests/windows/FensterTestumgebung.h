#pragma once
// A window unit with a rectangular outline and its root field, as the builder hands it to the
// field division, and the division rows the tests describe as column/value pairs.
#include "geometry/ColPunkt.h"
#include "platform/db/Value.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fenstertest {

using Spalten = std::vector<std::pair<std::string, platform::db::Value>>;

// The current unit, new, with the clockwise outline (0,0) (0,h) (w,h) (w,0) as its own and its
// root field's outline.
inline CFenster& rechteckFenster(double breite, double hoehe, double rahmenBreite = 0.07)
{
    CFenster& f = NeuesAktuellesFenster();
    f.Poly->Add(0, 0, 0);
    f.Poly->Add(0, hoehe, 0);
    f.Poly->Add(breite, hoehe, 0);
    f.Poly->Add(breite, 0, 0);
    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    wurzel->FluegelRahmenBreite = rahmenBreite;
    return f;
}

inline FeDiFunktionen::Feldaufteilungszeile zeile(const Spalten& spalten)
{
    return FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote7_3", spalten);
}

inline void breiteTeilen(CFenster& f, const Spalten& spalten)
{
    FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "", zeile(spalten));
}

inline std::vector<std::string> orte(const CFenster& f)
{
    std::vector<std::string> o;
    for (const auto& feld : f.Felder) o.push_back(feld->Ort);
    return o;
}

template <class Liste>
std::vector<std::string> stabOrte(const Liste& liste)
{
    std::vector<std::string> o;
    for (const auto& s : liste) o.push_back(s->Ort);
    return o;
}

struct Ecke {
    double x, y;
    int marke;
};

inline void erwarteUmriss(const ColPunkt& ist, std::initializer_list<Ecke> soll, const std::string& was)
{
    ASSERT_EQ(ist.Count(), static_cast<int>(soll.size())) << was;
    int i = 1;
    for (const Ecke& e : soll) {
        const auto p = ist.Item(i);
        EXPECT_NEAR(p->X, e.x, 1e-9) << was << " Punkt " << i;
        EXPECT_NEAR(p->Y, e.y, 1e-9) << was << " Punkt " << i;
        EXPECT_EQ(p->U, e.marke) << was << " Punkt " << i;
        EXPECT_EQ(p->Z, 0) << was << " Punkt " << i;
        ++i;
    }
}

// The unit 1.2 m by 1.4 m: two width parts (50 %, rest), field 1 in two height parts (30 %,
// rest), field 2 undivided.
inline Spalten beispielZeile()
{
    using platform::db::Value;
    return {{"AnzTeilungBreite", Value(2)},
            {"TeilungBreiteFeld1Proz", Value(50.0)}, {"TeilungBreiteFeld1Abs", Value(0.0)},
            {"TeilungBreiteFeld2Proz", Value()},     {"TeilungBreiteFeld2Abs", Value::null()},
            {"AnzTeilungHoehe1", Value(2)},          {"AnzTeilungHoehe2", Value()},
            {"TeilungHoeheFeld11Proz", Value(30.0)}, {"TeilungHoeheFeld11Abs", Value(0.0)},
            {"TeilungHoeheFeld12Proz", Value(0.0)},  {"TeilungHoeheFeld12Abs", Value(0.0)},
            {"AnzTeilungBreite11", Value()},         {"AnzTeilungBreite12", Value()}};
}

} // namespace fenstertest
