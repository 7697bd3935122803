// A demo window type built into a facade element of a conservatory and drawn, as the field
// division dialog shows it: outline, sashes, field addresses and dimension chains in an image.
#include "Bildpixel.h"

#include "windows/FensterAufbauenTestumgebung.h"

#include "model/CFassade.h"
#include "model/CSegment.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include "support/Referenzbild.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace fenstertest;

namespace {

class FensterAufbauenBild : public FensterAufbauenTest {
protected:
    // The front facade of a one-segment conservatory with one element of its whole width, its
    // outline as the facade layout writes it (bottom right first), standing 0.3 m above the floor.
    void elementInFassade(double breite, double hoehe)
    {
        auto segment = wg->Segmente.Add();
        segment->TALV = wg;
        segment->Bezeichnung = "1. Grundmodell";
        auto fassade = segment->Fassaden.Add();
        fassade->Segment = segment;
        fassade->Breite = breite;
        element = fassade->Fassadenelemente.Add();
        element->Fassade = fassade.get();
        element->indx = 1;
        element->breite_relativ = 1;
        element->ID_Position = 1;
        modell->MarkiertesFassadenelement = element;
        rechteck(breite, hoehe);
    }

    // Position 1 of offer 7 as the type `typId` of the series table, with its division row.
    void demotypAlsPosition(const std::string& serie, std::int32_t typId, double& breite, double& hoehe)
    {
        demoDatenbankBauen(dir / "talv-unterbau.mdb", "talv-unterbau");
        Connection unterbau((dir / "talv-unterbau.mdb").string());
        Connection auftrag(T::PfadAuftragsdaten);
        auto typ = unterbau.query("SELECT * FROM " + serie + " WHERE ID = ?", {Value(typId)});
        ASSERT_FALSE(typ.eof());
        fenstertest::demotypAlsPosition(unterbau, auftrag, typ, 1);
        breite = typ.value("InitBreite").toDouble() / 1000;
        hoehe = typ.value("InitHoehe").toDouble() / 1000;
    }
};

TEST_F(FensterAufbauenBild, ZweiflueglerMitOberlichternInDerFeldaufteilung)
{
    double breite = 0, hoehe = 0;
    demotypAlsPosition("T_Nordholz_IV68", 13, breite, hoehe); // two leaves with top lights, 1.6 × 1.8 m
    ASSERT_DOUBLE_EQ(breite, 1.6);
    elementInFassade(breite, hoehe);

    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    Szene().Preview1 = &player;
    Szene().O2cConst = &konstruktor;
    Pixelbild ansicht(3000, 3000), sprossen(10000, 10000);
    FeDiFunktionen::Vorschaubilder() = {&ansicht, &sprossen};
    T::Vorschau2DZeichnen = true;

    FeDiFunktionen::FensterAufbauen(1);

    ASSERT_TRUE(T::FensterAufgebaut);
    const CFenster& f = AktuellesFenster();
    EXPECT_EQ(f.BezeichnungZ1, "Zweiflügelig mit Kippoberlichtern");
    const QImage& bild = ansicht.Bild();
    EXPECT_TRUE(testsupport::gleichtReferenz(bild, "fenster_feldaufteilung", testsupport::Gemalt));
    ASSERT_TRUE(sprossen.Bild().save(testsupport::ablage("zweiflueglerMitOberlichtern_sprossenbild.png")));

    // The dialog's size, 7000 twips at 15 a pixel.
    EXPECT_EQ(bild.size(), QSize(467, 467));
    // The outline's corners are drawn, one address in red per leaf.
    const float unten = static_cast<float>(f.Poly->Item(1)->Y);
    EXPECT_EQ(ansicht.farbeBei(0, unten), QColor(Qt::black));
    EXPECT_EQ(ansicht.farbeBei(1.6f - 0.001f, unten + 1.8f - 0.001f), QColor(Qt::black));
    std::int32_t blaetter = 0;
    for (const auto& feld : f.Felder) blaetter += !feld->HatChilds;
    EXPECT_GE(blaetter, 4);
    EXPECT_GT(anzahlPixel(bild, QColor(Qt::red)), blaetter * 20);
    // The chains' numbers stand outside the opening: black pixels left of and above it.
    int aussen = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < static_cast<int>(ansicht.PixelX(-0.05f)); ++x)
            aussen += bild.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(aussen, 50);

    FeDiFunktionen::Vorschaubilder() = {};
    Szene().Preview1 = nullptr;
    Szene().O2cConst = nullptr;
}

// The same type in 3D: frame, mullion, transoms, sashes and panes placed in the element and seen
// from outside.
TEST_F(FensterAufbauenBild, ZweiflueglerMitOberlichternIn3D)
{
    double breite = 0, hoehe = 0;
    demotypAlsPosition("T_Nordholz_IV68", 13, breite, hoehe);
    elementInFassade(breite, hoehe);
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    Szene().Preview1 = &player;
    Szene().O2cConst = &konstruktor;
    player.BackColor(0xFFFFFF);

    FeDiFunktionen::FensterAufbauen(1);

    ASSERT_TRUE(T::FensterAufgebaut);
    const CFenster& f = AktuellesFenster();
    // Frame, mullions, transoms; per leaf its sash and opening symbol (no object folder here: no
    // fittings), its pane and its glazing bars.
    std::size_t teile = 1 + static_cast<std::size_t>(f.Pfosten.Count() + f.Riegel.Count());
    std::size_t fluegel = 0;
    for (const auto& feld : f.Felder) {
        if (feld->HatChilds) continue;
        const bool oeffnet = feld->FluegelRahmenOeffnungsrichtung != "KEINE";
        fluegel += oeffnet;
        teile += 2 * std::size_t(oeffnet) + (feld->GlasTransparenz != 1) + (feld->Sprossen.Count() > 0);
    }
    EXPECT_EQ(fluegel, 4u);
    ASSERT_EQ(element->O2Cids.size(), teile);
    ASSERT_GT(element->KostenBauteile->Count(), 1);
    // Look at the unit's middle from outside, a little from the left and from above.
    const auto* rahmen = player.object(f.Aussenprofil.ID);
    ASSERT_NE(rahmen, nullptr);
    const double unten = f.Poly->Item(1)->Y;
    const auto mitte = rahmen->transform.point({breite / 2, 0, unten + hoehe / 2});
    const auto aussen = rahmen->transform.direction({0.8, 3.5, 0.6});
    player.SetCamera(float(mitte.x), float(mitte.y), float(mitte.z), float(mitte.x + aussen.x),
                     float(mitte.y + aussen.y), float(mitte.z + aussen.z), 0.45f, false);
    const QImage bild = player.RenderImage(true, 900, 900);
    ASSERT_FALSE(bild.isNull());
    ASSERT_TRUE(bild.save(testsupport::ablage("fdrei_zweifluegler_3d.png")));
    // The frame fills the picture's middle band: many pixels that are not the white background.
    int bemalt = 0;
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3) bemalt += bild.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(bemalt, 3000);

    Szene().Preview1 = nullptr;
    Szene().O2cConst = nullptr;
}

} // namespace
