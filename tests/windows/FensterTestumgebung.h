#pragma once
// A window unit with a rectangular outline and its root field, as the builder hands it to the
// field division, and the division rows the tests describe as column/value pairs.
#include "geometry/ColPunkt.h"
#include "geometry/MathModule.h"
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

// Count and size columns of one division level; a size is {percent, metres}, 0 meaning not given.
inline void teilungsEbene(Spalten& s, const std::string& achse, const std::string& ort,
                          const std::vector<std::pair<double, double>>& groessen)
{
    using platform::db::Value;
    s.emplace_back("AnzTeilung" + achse + ort, Value(static_cast<int>(groessen.size())));
    for (std::size_t i = 0; i < groessen.size(); ++i) {
        const std::string teil = "Teilung" + achse + "Feld" + ort + std::to_string(i + 1);
        s.emplace_back(teil + "Proz", Value(groessen[i].first));
        s.emplace_back(teil + "Abs", Value(groessen[i].second));
    }
}

// Three columns (0.5 m, rest, 0.5 m), each in three rows (20 %, rest, rest).
inline Spalten dreiMalDreiZeile()
{
    Spalten s;
    teilungsEbene(s, "Breite", "", {{0, 0.5}, {0, 0}, {0, 0.5}});
    for (const char* ort : {"1", "2", "3"}) teilungsEbene(s, "Hoehe", ort, {{20, 0}, {0, 0}, {0, 0}});
    return s;
}

inline std::shared_ptr<CSprosse> sprosseAnfuegen(CFeld& feld, double x1, double y1, double x2, double y2,
                                                 double breite = 0.026)
{
    auto s = feld.Sprossen.Add("");
    s->x1 = x1;
    s->y1 = y1;
    s->x2 = x2;
    s->y2 = y2;
    s->Breite = breite;
    return s;
}

// The 3 × 3 unit of dreiMalDreiZeile, 1.8 m by 1.5 m, with its leaves cut as the builder cuts
// them (frame 0.07, mullions and transoms 0.08, sash overlap 0.01, sash frame 0.06): the middle
// column's lower leaves open inward; a cross of bars in field 11, three vertical bars in field 33.
inline CFenster& dreiMalDreiMitSprossen()
{
    CFenster& f = rechteckFenster(1.8, 1.5);
    f.Lochbreite = 1.8;
    f.Lochhoehe = 1.5;
    f.Aussenprofil.Breite = 0.07;
    breiteTeilen(f, dreiMalDreiZeile());
    for (const auto& feld : f.Felder) {
        if (feld->HatChilds) continue;
        ColPunkt oeffnung = MathModule::PolygonVersetzen(*feld->Poly, 0.07, true);
        MathModule::DoppeltePunkteEntfernen(oeffnung);
        MathModule::KonturVersetzen2D(oeffnung, 0.04, 0.04);
        for (auto& p : oeffnung) p->U = 0;
        feld->InnenPoly = std::make_shared<ColPunkt>(oeffnung);
        feld->GlasPoly = feld->InnenPoly;
        feld->FluegelRahmenOeffnungsrichtung = "KEINE";
    }
    for (const char* ort : {"22", "23"}) {
        auto feld = f.FeldByOrt(ort);
        feld->FluegelRahmenOeffnungsrichtung = "INNEN";
        feld->AussenPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld->InnenPoly, -0.01, false));
        feld->GlasPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld->AussenPoly, 0.06, true));
    }
    auto kreuz = f.FeldByOrt("11");
    sprosseAnfuegen(*kreuz, 50, 0, 50, 100);
    sprosseAnfuegen(*kreuz, 0, 50, 100, 50);
    auto drei = f.FeldByOrt("33");
    for (double x : {25.0, 50.0, 75.0}) sprosseAnfuegen(*drei, x, 0, x, 100);
    return f;
}

} // namespace fenstertest
