// A demo window type built into a facade element of a conservatory and drawn, as the field
// division dialog shows it: outline, sashes, field addresses and dimension chains in an image;
// the texts of a division sized in the dialog, as they are drawn.
#include "Bildpixel.h"

#include "windows/FensterAufbauenTestumgebung.h"

#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "offers/Feldaufteilungsbearbeitung.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include "support/Referenzbild.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>

#include <string>
#include <utility>
#include <vector>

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

// A window of 940,5 × 1200,5 mm without a division, built as the dialogs show it: every chain of
// both views states its width and its height by one number, a half to the even millimetre (before,
// the overall lines below and left of it read 941 and 1201 while the chains above and right of it
// read 940 and 1200).
TEST_F(FensterAufbauenBild, EinHalberMillimeterHatInJederKetteDieselbeZahl)
{
    position(5);
    rechteck(0.9405, 1.2005);
    T::Vorschau2DZeichnen = true;
    FeDiFunktionen::FensterAufbauen(5);
    ASSERT_TRUE(T::FensterAufgebaut);
    const auto zahlen = [](const BildflaecheAufzeichnung& bild) {
        std::vector<std::string> texte;
        for (const auto& t : bild.Texte)
            if (t.farbe == Bildflaeche::Schwarz) texte.push_back(t.text);
        return texte;
    };
    // overall width, width chain, overall height, height chain; the glazing-bar view's two chains
    EXPECT_EQ(zahlen(feldaufteilung), (std::vector<std::string>{" 940 ", " 940 ", " 1200 ", " 1200 "}));
    EXPECT_EQ(zahlen(sprossenbild), (std::vector<std::string>{" 940 ", " 1200 "}));
}

// The field division view keeping every text it draws with the box it covers, in user units.
struct Textbild : Pixelbild {
    using Pixelbild::Pixelbild;
    struct Text {
        std::string text;
        float links, oben, breite, hoehe;
        std::uint32_t farbe;
    };
    std::vector<Text> texte;

protected:
    void textZeichnen(const std::string& text, float x, float y) override
    {
        texte.push_back({text, x, y, TextWidth(text), TextHeight(text), ForeColor});
        Pixelbild::textZeichnen(text, x, y);
    }
    void leeren() override
    {
        texte.clear();
        Pixelbild::leeren();
    }
};

// The dialog's messages, kept.
struct Meldungen : FeldaufteilungsOberflaeche {
    std::vector<std::string> texte;
    void Nachricht(const std::string& text) override { texte.push_back(text); }
};

// Whether two drawn texts cover a common piece of the view (touching is no overlap).
bool ueberdecken(const Textbild::Text& a, const Textbild::Text& b)
{
    const float t = 1e-5f; // Y grows upward: a text covers oben - hoehe .. oben
    return a.links + t < b.links + b.breite && b.links + t < a.links + a.breite && a.oben - a.hoehe + t < b.oben &&
           b.oben - b.hoehe + t < a.oben;
}

// A window 1.2 m wide in three parts, the first sized in the field division dialog: typed to half
// a millimetre, then at the largest size the dialog takes. The chain above the window states each
// part as built, its own length rounded alone, a half to the even millimetre ("692,5" reads 692,
// the others 253,75 each 254; before, 693 | 253 | 254, each tick at its rounded distance from the
// start); no two texts of the view print over each other. Once, at the largest size the texts of
// the two narrow parts printed over each other.
TEST_F(FensterAufbauenBild, FeldaufteilungZeigtDieTexteLesbarWieDieBoxen)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    position(5);
    breitenTeilung(5, {0, 0, 0});
    Connection((dir / "stamm.mdb").string()).execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluegel3 INTEGER");
    Connection(T::PfadAuftragsdaten)
        .execute("UPDATE G_Feldaufteilungen SET TeilungBreiteFeld1variabel = 1 WHERE Bezeichnung = 'Angebote7_5'");
    rechteck(1.2, 1.0);
    Textbild ansicht(7000, 7000);
    Pixelbild sprossen(10000, 10000);
    FeDiFunktionen::Vorschaubilder() = {&ansicht, &sprossen};
    T::Vorschau2DZeichnen = true;
    FeDiFunktionen::FensterAufbauen(5);
    ASSERT_TRUE(T::FensterAufgebaut);

    Feldaufteilungsbearbeitung arbeit;
    const auto meldungen = std::make_shared<Meldungen>();
    arbeit.OberflaecheSetzen(meldungen);
    arbeit.Aktivieren(5);
    arbeit.Weiter();
    ASSERT_EQ(AktuellesFenster().Felder.Item(arbeit.AktuellesFeld)->Ort, "1");
    const auto oben = FeDiFunktionen::TeilBereich(AktuellesFenster(),
                                                  FeDiFunktionen::Feldaufteilungszeile::Lesen(T::PfadAuftragsdaten, "Angebote7_5"),
                                                  "1")
                          .mmOben;
    ASSERT_GT(oben, 693);
    const struct {
        std::string getippt, gezeigt; // the box, the first part's text in the chain
    } faelle[] = {{"692,5", " 692 "}, {Zahlen::ZahlAlsText(oben), " " + Zahlen::ZahlAlsText(oben) + " "}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        arbeit.Breite.art = Feldaufteilungsbearbeitung::Art::Absolut;
        arbeit.Breite.mm = f.getippt;
        ASSERT_TRUE(arbeit.Uebernehmen(FeDiFunktionen::Teilungsachse::Breite)) << testing::PrintToString(meldungen->texte);
        EXPECT_EQ(arbeit.Breite.mm, f.getippt);

        const CFenster& fenster = AktuellesFenster();
        double minX, maxX, minY, maxY;
        MathModule::GetMinMaxXY(*fenster.Poly, minX, maxX, minY, maxY);
        std::vector<std::string> kette;
        for (const auto& t : ansicht.texte)
            if (t.farbe == Bildflaeche::Schwarz && t.oben - t.hoehe > maxY) kette.push_back(t.text);
        // The first part as typed, rounded alone; the others as their fields are built.
        ASSERT_EQ(kette.size(), 3u);
        EXPECT_EQ(kette[0], f.gezeigt);
        for (const auto& [teil, text] : {std::pair{"2", kette[1]}, {"3", kette[2]}})
            EXPECT_EQ(text, " " + std::to_string(Zahlen::Masszahl(fenster.GetFeldBreiteByOrt(teil))) + " ") << teil;
        for (std::size_t i = 0; i < ansicht.texte.size(); ++i)
            for (std::size_t k = i + 1; k < ansicht.texte.size(); ++k)
                EXPECT_FALSE(ueberdecken(ansicht.texte[i], ansicht.texte[k]))
                    << "„" << ansicht.texte[i].text << "“ und „" << ansicht.texte[k].text << "“";
    }
    ASSERT_TRUE(ansicht.Bild().save(testsupport::ablage("feldaufteilung_am_rand.png")));
    FeDiFunktionen::Vorschaubilder() = {};
}

} // namespace
