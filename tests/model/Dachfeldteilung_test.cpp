// The sizes of one roof field division: where they are kept, what the user starts from, how a
// typed size is read and how the rest field and the correction follow.
#include "model/CSegment.h"
#include "model/Dachfeldteilung.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Dachfeldteilung;

TEST(Dachfeldteilung, EachDivisionHasItsOwnMembers)
{
    CSegment s;
    struct Fall {
        Richtung r;
        const char* wo;
        ColZahl* groessen;
        std::int32_t* anzahl;
        double* bezug;
    };
    const Fall faelle[] = {
        {Richtung::Breite, "mitte", &s.Breitenteilungen, &s.TeilungBreite, &s.TeilungsbezugsmassBreite},
        {Richtung::Breite, "links", &s.BreitenteilungenLinks, &s.TeilungBreiteLinks, &s.TeilungsbezugsmassBreiteLinks},
        {Richtung::Breite, "rechts", &s.BreitenteilungenRechts, &s.TeilungBreiteRechts, &s.TeilungsbezugsmassBreiteRechts},
        {Richtung::Tiefe, "mitte", &s.Tiefenteilungen, &s.TeilungTiefe, &s.TeilungsbezugsmassTiefe},
        {Richtung::Tiefe, "links", &s.TiefenteilungenLinks, &s.TeilungTiefeLinks, &s.TeilungsbezugsmassTiefeLinks},
        {Richtung::Tiefe, "rechts", &s.TiefenteilungenRechts, &s.TeilungTiefeRechts, &s.TeilungsbezugsmassTiefeRechts},
    };
    for (const auto& f : faelle) {
        const auto g = GliederVon(f.r, f.wo);
        ASSERT_TRUE(g) << f.wo;
        EXPECT_EQ(&(s.*(g->groessen)), f.groessen) << f.wo;
        EXPECT_EQ(&(s.*(g->anzahl)), f.anzahl) << f.wo;
        EXPECT_EQ(&(s.*(g->bezugsmass)), f.bezug) << f.wo;
    }
    for (const char* wo : {"", "Mitte", "vorne"}) EXPECT_FALSE(GliederVon(Richtung::Breite, wo)) << wo;
}

TEST(Dachfeldteilung, StartSizesAreACopyOrEqualShares)
{
    CSegment s;
    s.TeilungBreite = 3;
    // Empty list: equal shares, and the segment's list stays empty (it follows width changes).
    EXPECT_EQ(Startgroessen(s, Richtung::Breite, "mitte", 3.0), (std::vector<double>{1000, 1000, 1000}));
    EXPECT_EQ(s.Breitenteilungen.Count(), 0);
    const auto drittel = Startgroessen(s, Richtung::Breite, "mitte", 3.3335);
    ASSERT_EQ(drittel.size(), 3u);
    EXPECT_DOUBLE_EQ(drittel[0], 3333.5 / 3);
    EXPECT_EQ(Anzeige(drittel[0]), 1111);
    // A list of one size a field is taken; a list of another count starts from equal sizes.
    for (double v : {1200.0, 1000.0, 800.0}) s.Breitenteilungen.Add(v);
    EXPECT_EQ(Startgroessen(s, Richtung::Breite, "mitte", 3.0), (std::vector<double>{1200, 1000, 800}));
    s.Breitenteilungen.Add(5);
    EXPECT_EQ(Startgroessen(s, Richtung::Breite, "mitte", 3.0), (std::vector<double>{1000, 1000, 1000}));
    // Nothing to edit: one field, an unknown division, a reference size not above 0.
    s.TeilungTiefe = 1;
    EXPECT_TRUE(Startgroessen(s, Richtung::Tiefe, "mitte", 3.0).empty());
    EXPECT_TRUE(Startgroessen(s, Richtung::Breite, "oben", 3.0).empty());
    for (double g : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(Startgroessen(s, Richtung::Breite, "mitte", g).empty()) << g;
}

TEST(Dachfeldteilung, TypedSizeIsWholeMillimetres)
{
    const std::pair<const char*, std::optional<std::int32_t>> faelle[] = {
        {"1200", 1200}, {"0", 0}, {"007", 7}, {"2147483647", 2147483647},
        {"", std::nullopt}, {"2147483648", std::nullopt}, {"99999999999", std::nullopt}, {"12a", std::nullopt},
        {"-5", std::nullopt}, {"1,5", std::nullopt}, {"1.5", std::nullopt}, {" 12", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, wert] : faelle) EXPECT_EQ(EingabeLesen(text), wert) << text;
}

TEST(Dachfeldteilung, RestFieldAndCorrection)
{
    struct Fall {
        std::vector<double> vorher;
        std::int32_t k, r, wert;
        double gesamt;
        Ausgang ausgang;
        std::vector<double> nachher;
        std::int32_t gesetzt;
    };
    const Fall faelle[] = {
        {{1000, 1000, 1000}, 1, 3, 1200, 3.0, Ausgang::Gesetzt, {1200, 1000, 800}, 1200},
        {{1200, 1000, 800}, 1, 3, 2500, 3.0, Ausgang::Korrigiert, {2000, 1000, 0}, 2000},
        // Another rest field: field 2 takes the rest, field 3 keeps its size.
        {{1200, 1000, 800}, 1, 2, 1000, 3.0, Ausgang::Gesetzt, {1000, 1200, 800}, 1000},
        // The other fields already exceed the total (kept from a wider segment): nothing is set.
        {{1000, 1000, 4000}, 1, 2, 100, 3.0, Ausgang::Unmoeglich, {1000, 1000, 4000}, 100},
        // Largest typed value: reduced to what is free.
        {{1000, 1000, 1000}, 2, 3, 2147483647, 3.0, Ausgang::Korrigiert, {1000, 2000, 0}, 2000},
    };
    for (const auto& f : faelle) {
        const auto e = Setzen(f.vorher, f.k, f.r, f.wert, f.gesamt);
        EXPECT_EQ(e.ausgang, f.ausgang) << f.wert;
        EXPECT_EQ(e.groessen, f.nachher) << f.wert;
        EXPECT_EQ(e.wert, f.gesetzt) << f.wert;
    }
}

TEST(Dachfeldteilung, RestKeepsItsFraction)
{
    const double drittel = 3333.5 / 3;
    const auto e = Setzen({drittel, drittel, drittel}, 1, 3, 1111, 3.3335);
    EXPECT_EQ(e.ausgang, Ausgang::Gesetzt);
    EXPECT_DOUBLE_EQ(e.groessen[2], 3333.5 - 1111 - drittel);
    EXPECT_EQ(Anzeige(e.groessen[2]), 1111);
    // A rest of less than half a millimetre below 0 shows as 0 and needs no correction.
    const auto knapp = Setzen({drittel, drittel, drittel}, 1, 3, 2222, 3.3335);
    EXPECT_EQ(knapp.ausgang, Ausgang::Gesetzt);
    EXPECT_EQ(Anzeige(knapp.groessen[2]), 0);
    // Half millimetres round to the even neighbour.
    EXPECT_EQ(Anzeige(1110.5), 1110);
    EXPECT_EQ(Anzeige(1111.5), 1112);
}

TEST(Dachfeldteilung, WritingReplacesOnlyThatDivision)
{
    CSegment s;
    s.TiefenteilungenLinks.Add(1);
    Schreiben(s, Richtung::Tiefe, "links", {500, 700.25});
    ASSERT_EQ(s.TiefenteilungenLinks.Count(), 2);
    EXPECT_EQ(s.TiefenteilungenLinks.Item(1), 500);
    EXPECT_EQ(s.TiefenteilungenLinks.Item(2), 700.25);
    EXPECT_EQ(s.Tiefenteilungen.Count(), 0);
    EXPECT_EQ(s.BreitenteilungenLinks.Count(), 0);
}

} // namespace
