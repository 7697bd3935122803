// Sizes typed to half a millimetre, built by the segment models as the program builds them, are
// priced at the whole millimetres the segment panel shows for them: the floor area on the
// segment's line, the eaves in the parts list and the running metres of its profile. A chain of
// two such segments prices alike whichever side it grows to, and the dimension chain drawn in the
// view states each segment as the panel and the price have it.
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
        for (const auto& [nummer, mm] : {std::pair{8, breite}, std::pair{9, tiefe}}) {
            const auto s = wg.Segmente.Item(1);
            if (SegmentParameter::Anwenden(nummer, mm, *s) == SegmentParameter::Neuaufbau::Ganz) wg.Aktualisieren();
            else s->Aktualisieren();
        }
        for (int i = 0; i < weitere; ++i) wg.SegmentHinzufuegen(wo, "1. Grundmodell");
        wg.Profil_Traufe = "T1";
        wg.Profilsystem = "Holz";
        return wg;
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
// The width chain in the top view states every segment as the panel does, under their sum: before,
// two of 1234,5 mm read 1235 | 1234 under 2469, three of 1000,5 mm 1001 | 1001 | 1000 under 3002.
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
        {1234.5, 2500, "", 0, "1235", {"3.088"}, {"1.235"}, "1.235", {1235}},
        {3000.5, 2000.5, "", 0, "3001", {"6.005"}, {"3.001"}, "3.001", {3001}},
        {12345.5, 3000, "", 0, "12346", {"37.038"}, {"12.346"}, "12.346", {12346}},
        {1234.5, 2500, "links", 1, "1235", {"3.088", "3.088"}, {"1.235", "1.235"}, "2.470", {1235, 1235, 2470}},
        {1234.5, 2500, "rechts", 1, "1235", {"3.088", "3.088"}, {"1.235", "1.235"}, "2.470", {1235, 1235, 2470}},
        {999.5, 2999.5, "links", 2, "1000", {"3.000", "3.000", "3.000"}, {"1.000", "1.000", "1.000"}, "3.000",
         {1000, 1000, 1000, 3000}},
        {999.5, 2999.5, "rechts", 2, "1000", {"3.000", "3.000", "3.000"}, {"1.000", "1.000", "1.000"}, "3.000",
         {1000, 1000, 1000, 3000}},
        {1000.5, 3000, "rechts", 2, "1001", {"3.003", "3.003", "3.003"}, {"1.001", "1.001", "1.001"}, "3.003",
         {1001, 1001, 1001, 3003}},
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
    const auto s = wg.Segmente.Item(1);
    for (const auto& [nummer, mm] : {std::pair{11, 3001.0}, std::pair{10, 2000.5}})
        if (SegmentParameter::Anwenden(nummer, mm, *s) == SegmentParameter::Neuaufbau::Ganz) wg.Aktualisieren();
        else s->Aktualisieren();
    ASSERT_EQ(SegmentParameter::Fuelltext(*SegmentParameter::ZeileVon(11), *s), "3001");
    const auto werte = Funktionen::BemassungsWerteSammeln(Szene());
    for (const auto& [vorne, links, rechts] : {std::tuple{true, false, false}, {false, true, false}, {false, false, true}}) {
        std::vector<std::int32_t> hoehen;
        for (const auto& l : Funktionen::Masslinien(werte, vorne, false, links, rechts))
            if (l.x1 == l.x2 && l.y1 == l.y2) hoehen.push_back(l.Zahl.value_or(-1));
        EXPECT_EQ(hoehen, (std::vector<std::int32_t>{1000, 2000, 3001})) << vorne << links << rechts;
    }
}

} // namespace
