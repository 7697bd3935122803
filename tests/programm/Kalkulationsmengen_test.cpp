// Sizes typed to half a millimetre, built by the segment models as the program builds them, are
// priced at the whole millimetres the segment panel shows for them: the floor area on the
// segment's line, the eaves in the parts list and the running metres of its profile. A chain of
// two such segments prices alike whichever side it grows to. The dimension lines drawn in the view
// (and in the offer's pictures) state each length alone, a half to the even millimetre, on every
// chain and overall line of a view alike.
#include "../calculation/Berichtspruefung.h"
#include "../segments/WintergartenInSzene.h"
#include "KopflosesProgramm.h"

#include "calculation/Preiskalkulation.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SegmentParameter.h"
#include "platform/player/PlayerScene.h"
#include "scene/FunktionenBemassung.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

namespace T = TALVDeklarationen;

class Kalkulationsmengen : public ::testing::Test, protected KopflosesProgramm {
protected:
    testsupport::TempDir ordner;
    Preiskalkulation::Quellen quellen;

    void SetUp() override
    {
        Einrichten();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
        T::Sprache = "Deutsch";
        quellen.Einstellungsdatei = (ordner / "Kalkulationsgrundlage.ini").string();
        quellen.Profilindex = (ordner / "profilsysteme.ini").string();
        testsupport::writeFile(ordner / "profilsysteme.ini", "[Profilsysteme]\nAnzahl=1\n[1]\nName=Holz\nDatei=holz.ini\n");
        testsupport::writeFile(ordner / "holz.ini", "[Allgemein]\nAnzahlProfile=1\n[1]\nName=T1\nBreite=0.12\nHoehe=0.2\n"
                                                    "PreisNettoLfdm=10\n");
        testsupport::writeFile(quellen.Einstellungsdatei, "[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_fix=0\n"
                                                          "Segment_1_vari=100\n[Profil]\nverwenden=1\nFaktor=1\n"
                                                          "[MwSt]\nProzent=0\n");
    }
    void TearDown() override
    {
        T::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
    }

    // A new conservatory whose first segment is typed breite × tiefe mm, as the panel takes it,
    // then the segments that follow it on the side wo (none for "").
    CWintergarten& bauen(double breite, double tiefe, const std::string& wo = "", int weitere = 0)
    {
        CWintergarten& wg = segmenttest::neuerWintergarten(player);
        for (const auto& [nummer, mm] : {std::pair{8, breite}, std::pair{9, tiefe}}) eingeben(wg, 1, nummer, mm);
        for (int i = 0; i < weitere; ++i) wg.SegmentHinzufuegen(wo, "1. Grundmodell");
        wg.Profil_Traufe = "T1";
        wg.Profilsystem = "Holz";
        return wg;
    }

    // A length typed into box nummer of the segment panel for segment index, and the rebuild that
    // follows it.
    static void eingeben(CWintergarten& wg, std::int32_t index, int nummer, double mm)
    {
        const auto s = wg.Segmente.Item(index);
        if (SegmentParameter::Anwenden(nummer, mm, *s) == SegmentParameter::Neuaufbau::Ganz) wg.Aktualisieren();
        else s->Aktualisieren();
    }

    // The numbers of the lines of the views asked for that run along one axis (0 X, 1 Y, 2 Z), in
    // drawing order.
    static std::vector<std::int32_t> zahlenEntlang(int achse, bool vorne, bool oben, bool links, bool rechts)
    {
        std::vector<std::int32_t> zahlen;
        for (const auto& l : Funktionen::Masslinien(Funktionen::BemassungsWerteSammeln(Szene()), vorne, oben, links, rechts)) {
            const bool gleich[] = {l.x1 == l.x2, l.y1 == l.y2, l.z1 == l.z2};
            if (!gleich[achse] && gleich[(achse + 1) % 3] && gleich[(achse + 2) % 3]) zahlen.push_back(l.Zahl.value_or(-1));
        }
        return zahlen;
    }

    // The figures of the printed lines: each segment's floor, each eaves' length in the parts
    // list, and the eaves' running metres.
    struct Gedruckt {
        std::vector<std::string> flaechen, traufen;
        std::string traufeGesamt;
    };
    Gedruckt drucken(const CWintergarten& wg)
    {
        static const std::regex segment(R"(^  1\. Grundmodell +\w+: +(\d+\.\d+) m\xC2\xB2)");
        static const std::regex teil(R"(^  Traufe +(\d+\.\d+) lfd\.m.* (\d+) St)");
        static const std::regex profil(R"(^  T1 +(\d+\.\d+) lfd\.m)");
        Gedruckt g;
        std::smatch m;
        const std::string text = Preiskalkulation::Berechnen(wg, quellen).Text();
        for (const auto& z : kalktest::alleZeilen(text)) {
            if (std::regex_search(z, m, segment)) g.flaechen.push_back(m[1]);
            if (std::regex_search(z, m, teil))
                for (int i = std::stoi(m[2]); i > 0; --i) g.traufen.push_back(m[1]);
            if (std::regex_search(z, m, profil)) g.traufeGesamt = m[1];
        }
        const auto probe = kalktest::nachrechnen(text);
        EXPECT_TRUE(probe.Fehler.empty()) << probe.Fehler.front() << "\n" << text;
        return g;
    }

    // The picture a dimension plate shows for a number, as the view draws it.
    QImage schild(std::int32_t zahl)
    {
        Funktionen::MasslinieZeichnen(player, {Funktionen::Bemassungsansicht::Oben, 0, 0, 0, 1, 0, 0, zahl});
        return plattenbild(Szene().AnzahlBemassungsObjekte - 1);
    }
    // The picture on the plate of the dimension object at that index (each line: bar, two ticks,
    // plate).
    QImage plattenbild(std::int32_t index) const
    {
        const auto* objekt = player.object(Szene().BemassungsObjekte[std::size_t(index)]);
        return objekt && objekt->textures.size() == 1 ? objekt->textures[0]->image : QImage();
    }
    // The numbers on the plates of the top view's width chain and its overall line, read by their
    // pictures against the plates of the numbers expected (-1: none of them).
    std::vector<std::int32_t> breitenkette(const std::vector<std::int32_t>& erwartet)
    {
        Funktionen::BemassungLoeschen(); // what the program drew on its own
        Funktionen::BemassungAktualisieren(true, false, true, false, false);
        std::vector<QImage> platten;
        for (std::size_t i = 0; i < erwartet.size(); ++i) platten.push_back(plattenbild(std::int32_t(4 * i + 3)));
        std::vector<std::int32_t> gelesen;
        for (const QImage& platte : platten) {
            std::int32_t zahl = -1;
            for (std::int32_t kandidat : erwartet)
                if (!platte.isNull() && platte == schild(kandidat)) zahl = kandidat;
            gelesen.push_back(zahl);
        }
        Funktionen::BemassungLoeschen();
        return gelesen;
    }
};

// The panel shows each typed size in whole millimetres, halves up; the floor is priced at the
// product of the two shown sizes and each eaves at the shown width (the eaves of the model run the
// segment's width). Before, 999,5 mm read 1000 in the panel and priced 0,999 m of eaves (a
// single-precision length), and the second of two segments of 1234,5 mm priced 1234 mm of floor.
// The width chain in the top view states every segment's width and the overall line the whole
// width, each alone by the dimension lines' rule, a half to the even millimetre: the box's 1235
// reads 1234 on its line, two of them 1234 | 1234 over 2469 (once 1235 | 1235 over their sum 2470).
TEST_F(Kalkulationsmengen, HalbeMillimeterWerdenMitDenGezeigtenBepreist)
{
    const struct {
        double breite, tiefe;
        const char* wo;
        int weitere;
        const char* gezeigt; // the width box
        std::vector<std::string> flaechen, traufen;
        const char* traufeGesamt;
        std::vector<std::int32_t> kette; // the width chain's plates from the left, then the whole
    } faelle[] = {
        {999.5, 3000, "", 0, "1000", {"3.000"}, {"1.000"}, "1.000", {1000}},
        {1234.5, 2500, "", 0, "1235", {"3.088"}, {"1.235"}, "1.235", {1234}},
        {3000.5, 2000.5, "", 0, "3001", {"6.005"}, {"3.001"}, "3.001", {3000}},
        {12345.5, 3000, "", 0, "12346", {"37.038"}, {"12.346"}, "12.346", {12346}},
        {1234.5, 2500, "links", 1, "1235", {"3.088", "3.088"}, {"1.235", "1.235"}, "2.470", {1234, 1234, 2469}},
        {1234.5, 2500, "rechts", 1, "1235", {"3.088", "3.088"}, {"1.235", "1.235"}, "2.470", {1234, 1234, 2469}},
        {999.5, 2999.5, "links", 2, "1000", {"3.000", "3.000", "3.000"}, {"1.000", "1.000", "1.000"}, "3.000",
         {1000, 1000, 1000, 2998}},
        {999.5, 2999.5, "rechts", 2, "1000", {"3.000", "3.000", "3.000"}, {"1.000", "1.000", "1.000"}, "3.000",
         {1000, 1000, 1000, 2998}},
        {1000.5, 3000, "rechts", 2, "1001", {"3.003", "3.003", "3.003"}, {"1.001", "1.001", "1.001"}, "3.003",
         {1000, 1000, 1000, 3002}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.tiefe) + " " + f.wo);
        const CWintergarten& wg = bauen(f.breite, f.tiefe, f.wo, f.weitere);
        ASSERT_EQ(wg.Segmente.Count(), 1 + f.weitere);
        for (const auto& s : wg.Segmente)
            EXPECT_EQ(SegmentParameter::Fuelltext(*SegmentParameter::ZeileVon(8), *s), f.gezeigt);
        const auto g = drucken(wg);
        EXPECT_EQ(g.flaechen, f.flaechen);
        EXPECT_EQ(g.traufen, f.traufen);
        EXPECT_EQ(g.traufeGesamt, f.traufeGesamt);
        EXPECT_EQ(breitenkette(f.kette), f.kette);
    }
}

// A wall typed 3001 mm high over eaves typed at 2000,5 mm: the height chain the scene builds states
// the whole as typed, 3001 (once the sum of the parts, 3002), and each part rounded alone, a half
// to the even millimetre: 1000 | 2000 from the top (before: 1000 | 2001, the eaves' tick at its
// rounded height), in the front view and in both side views.
TEST_F(Kalkulationsmengen, HoehenketteStehtUeberDerGetipptenWandhoehe)
{
    CWintergarten& wg = bauen(3000, 2500);
    for (const auto& [nummer, mm] : {std::pair{11, 3001.0}, std::pair{10, 2000.5}}) eingeben(wg, 1, nummer, mm);
    ASSERT_EQ(SegmentParameter::Fuelltext(*SegmentParameter::ZeileVon(11), *wg.Segmente.Item(1)), "3001");
    for (const auto& [vorne, links, rechts] : {std::tuple{true, false, false}, {false, true, false}, {false, false, true}})
        EXPECT_EQ(zahlenEntlang(2, vorne, false, links, rechts), (std::vector<std::int32_t>{1000, 2000, 3001}))
            << vorne << links << rechts;
}

// The offer's front picture: a segment 2000,5 mm wide with its eaves at 2000,5 mm, dimensioned as
// the print dimensions its front view. Every line of that length, across it as up the wall, reads
// 2000 on its plate, one rule for the whole picture (before, the width read 2001 and the eaves'
// height 2000).
TEST_F(Kalkulationsmengen, VorderansichtZeigtBreiteUndTraufhoeheNachEinerRegel)
{
    CWintergarten& wg = bauen(2000.5, 2500);
    eingeben(wg, 1, 10, 2000.5);
    const auto linien = Funktionen::Masslinien(Funktionen::BemassungsWerteSammeln(Szene()), true, false, false, false);
    Funktionen::BemassungLoeschen(); // what the program drew on its own
    Funktionen::BemassungAktualisieren(true, true, false, false, false);
    ASSERT_EQ(std::size_t(Szene().AnzahlBemassungsObjekte), 4 * linien.size());
    std::vector<QImage> platten;
    for (std::size_t i = 0; i < linien.size(); ++i) platten.push_back(plattenbild(std::int32_t(4 * i + 3)));
    const QImage zweitausend = schild(2000);
    int quer = 0, hoch = 0;
    for (std::size_t i = 0; i < linien.size(); ++i) {
        const auto& l = linien[i];
        const double laenge = std::hypot(double(l.x2) - l.x1, double(l.z2) - l.z1);
        if (std::abs(laenge - 2.0005) > 1e-6) continue;
        (l.x1 == l.x2 ? hoch : quer) += 1;
        EXPECT_TRUE(platten[i] == zweitausend) << "line " << i << " from " << l.x1 << " " << l.z1 << " reads not 2000";
    }
    EXPECT_GE(quer, 1);
    EXPECT_GE(hoch, 1);
    Funktionen::BemassungLoeschen();
}

// Across the plan, a segment 2500 mm deep beside one of 1999,5 mm: the depth chain in the top and
// the side views reads 2000 | 500 over the overall line's 2500, each its own length (before, the
// overall line stated the sum of its chain's parts, each rounded away from zero: 2000 | 501 over
// 2501). The shallow segment's points stand in single precision, a hair off 1999,5 mm, and still
// read as that half millimetre does.
TEST_F(Kalkulationsmengen, TiefenketteUndGesamtmassLesenJedesIhreLaenge)
{
    CWintergarten& wg = bauen(2000, 2500, "rechts", 1);
    eingeben(wg, 2, 9, 1999.5);
    for (const auto& [oben, links, rechts] : {std::tuple{true, false, false}, {false, true, false}, {false, false, true}})
        EXPECT_EQ(zahlenEntlang(1, false, oben, links, rechts), (std::vector<std::int32_t>{2000, 500, 2500}))
            << oben << links << rechts;
}

} // namespace
