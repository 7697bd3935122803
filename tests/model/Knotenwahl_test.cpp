// The rules of a free facade's points, on the edge cases of the rules' tolerances, and the free
// parts' list of kinds.
#include "model/FreieBauteilArten.h"
#include "model/Knotenwahl.h"

#include <gtest/gtest.h>

namespace {

// Builds a picked point whose leading fields are fixed, so only x, y and z differ between cases.
Knotenpunkt punkt(double x, double y, double z) { return Knotenpunkt{1, 1, 1, {}, true, x, y, z}; }

// The expected messages are compared whole, so any change of wording in Knotenwahl makes these
// cases fail.
const std::string Senkrecht = "Wenn der letzte Punkt nicht senkrecht über dem ersten Punkt liegt, sind maximal 8 Punkte möglich";
const std::string Hoeher = "Alle weiteren Punkte müssen höher liegen als die ersten beiden Punkte";
const std::string Ebene = "Alle weiteren Punkte müssen in einer senkrechten Ebene mit den ersten beiden Punkten liegen";
const std::string Breite = "Punkt 1 und Punkt 2 bestimmen die Breite der neuen Fassade. Alle weiteren Punkte müssen "
                           "innerhalb dieser Begrenzungen liegen.";
const std::string Reihenfolge =
    "Die Punkte bitte in der richtigen Reihenfolge anklicken (Uhrzeigersinn oder Gegenrichtung).";

} // namespace

TEST(Knotenwahl, FreeFacadePointsFollowTheRulesInTheirOrder)
{
    // The first two points at one height, then clockwise back towards the first one.
    const std::vector<Knotenpunkt> zwei = {punkt(0, 0, 0), punkt(2, 0, 0)};
    // The third point lies 0.5 from P2 in X; a later point must lie no closer to P2 than this one.
    const std::vector<Knotenpunkt> drei = {punkt(0, 0, 0), punkt(2, 0, 0), punkt(1.5, 0, 1)};
    // Eight points running clockwise back towards P1; a ninth point is accepted only if it lies
    // directly above P1.
    const std::vector<Knotenpunkt> acht = {punkt(0, 0, 0),     punkt(2, 0, 0),   punkt(2, 0, 1),
                                           punkt(1.5, 0, 2),   punkt(1, 0, 2.5), punkt(0.5, 0, 2),
                                           punkt(0.2, 0, 1.5), punkt(0.1, 0, 1)};
    struct Fall {
        const char* name;
        const std::vector<Knotenpunkt>* gewaehlt;
        // The new point n becomes number c + 1.
        std::int32_t c; // points picked before
        Knotenpunkt n;
        std::string meldung;
    };
    // An empty message means the point is accepted. The cases probe each tolerance: 1 mm below the
    // lower first point is refused, 0.001 off the plane is refused, 0.00002 beyond P1 or P2 is
    // refused, and 0.00001 from P1 still counts as above it while 0.00002 does not. The second
    // point is accepted wherever it lies.
    const std::vector<Fall> faelle = {
        {"zweiter Punkt beliebig", &zwei, 1, punkt(7, 3, -1), ""},
        {"genau über P2", &zwei, 2, punkt(2, 0, 1), ""},
        {"auf der Höhe des tieferen", &zwei, 2, punkt(1, 0, 0), ""},
        {"1 mm tiefer", &zwei, 2, punkt(1, 0, -0.001), Hoeher},
        {"neben der Ebene", &zwei, 2, punkt(1, 0.001, 1), Ebene},
        {"jenseits von P2", &zwei, 2, punkt(2.00002, 0, 1), Breite},
        {"jenseits von P1", &zwei, 2, punkt(-0.00002, 0, 1), Breite},
        {"gleich weit von P2 wie der letzte", &drei, 3, punkt(1.5, 0, 2), ""},
        {"näher an P2 als der letzte", &drei, 3, punkt(1.8, 0, 2), Reihenfolge},
        {"neunter genau über P1", &acht, 8, punkt(0.00001, 0, 0.5), ""},
        {"neunter 0,02 mm neben P1", &acht, 8, punkt(0.00002, 0, 0.5), Senkrecht},
    };
    for (const Fall& fall : faelle) {
        // Names the case in any failure inside the loop.
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Knotenwahl::FreieFassadeRegel(*fall.gewaehlt, fall.c, fall.n), fall.meldung);
    }
}

TEST(FreieBauteilArten, EachEntryNamesItsModelAndItsPointCount)
{
    struct Fall {
        const char* eintrag;
        const char* kennung;
        const char* punkte;
    };
    // Punkte is text, either an exact count such as "3" or a lower bound such as ">2".
    const std::vector<Fall> faelle = {
        {"Sparren", "FreiesBauteil_Sparren", "2"},
        {"Randsparren links", "FreiesBauteil_RandsparrenLinks", "2"},
        {"Randsparren rechts", "FreiesBauteil_RandsparrenRechts", "2"},
        {"Dachriegel", "FreiesBauteil_Dachriegel", "3"},
        {"Endstütze rechts", "FreiesBauteil_EndstuetzeRechts", "3"},
        {"Glasfläche", "FreiesBauteil_Glas", "3"},
        {"Fußbodenfläche", "FreiesBauteil_Fussboden", ">2"},
        {"Regenrinne", "FreiesBauteil_Regenrinne", ">1"},
    };
    for (const Fall& f : faelle) {
        const FreieBauteilArt* art = FreieBauteilArten::ZumEintrag(f.eintrag);
        ASSERT_NE(art, nullptr) << f.eintrag;
        EXPECT_STREQ(art->Kennung, f.kennung);
        EXPECT_STREQ(art->Punkte, f.punkte);
    }
    // The list holds 14 kinds, of which the eight above are checked entry by entry.
    EXPECT_EQ(FreieBauteilArten::Alle().size(), 14u);
    EXPECT_EQ(FreieBauteilArten::ZumEintrag("Fallrohr"), nullptr); // no downpipe entry
}
