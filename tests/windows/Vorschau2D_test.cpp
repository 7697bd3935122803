// The front views of the window dialogs: outlines of faces, field labels, the camera kept around
// a window's rebuild, and the unit drawn into its element.
#include "FensterTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "geometry/MathModule.h"
#include "model/CFassadenelement.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"
#include "windows/BildflaecheAufzeichnung.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fenstertest;
using Linie = BildflaecheAufzeichnung::Linie;

namespace {

// Both views entered as recordings for the duration of a test.
class Vorschau2D : public ::testing::Test {
protected:
    // Registers the two recordings as the views the drawing code writes to, field division first
    // and glazing-bar view second, and clears both global flags so each test sets only the ones it
    // needs.
    void SetUp() override
    {
        FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild};
        TALVDeklarationen::Vorschau2DZeichnen = false;
        TALVDeklarationen::TypbildZeichnen = false;
    }
    // Empties the view list before the recordings are destroyed with the fixture, so no later test
    // draws into them, and puts both flags back to false.
    void TearDown() override
    {
        FeDiFunktionen::Vorschaubilder() = {};
        TALVDeklarationen::Vorschau2DZeichnen = false;
        TALVDeklarationen::TypbildZeichnen = false;
    }

    // Sizes are in twips; the preparation test expects the field division view to be resized and
    // the glazing-bar view to keep its 10000.
    BildflaecheAufzeichnung feldaufteilung{7000, 7000};
    BildflaecheAufzeichnung sprossenbild{10000, 10000};
};

// Flattens recorded lines into coordinate quadruples so a whole drawing compares with one
// EXPECT_EQ and prints readably on failure.
std::vector<std::vector<float>> strecken(const std::vector<Linie>& linien)
{
    std::vector<std::vector<float>> s;
    for (const Linie& l : linien) s.push_back({l.x1, l.y1, l.x2, l.y2});
    return s;
}

TEST_F(Vorschau2D, PolygonWirdAlsGeschlossenerUmrissVonVorneGezeichnet)
{
    // Faces lie in X (across) and Z (up); Y is the depth and is dropped.
    ColPunkt dreieck;
    // With Y dropped, the points (0,5,0), (1,6,0) and (0.5,7,2) become (0,0), (1,0) and (0.5,2),
    // which gives the three edges below, the last one closing back to the start.
    dreieck.Add(0, 5, 0);
    dreieck.Add(1, 6, 0);
    dreieck.Add(0.5, 7, 2);
    const std::vector<std::vector<float>> dreiKanten = {{0, 0, 1, 0}, {1, 0, 0.5f, 2}, {0.5f, 2, 0, 0}};
    const ColPunkt leer;
    ColPunkt einPunkt;
    // A single point is expected to give one zero-length line onto itself, while an empty polygon
    // gives no line at all.
    einPunkt.Add(0.25, 0, 0.75);
    const std::vector<std::vector<float>> aufSichSelbst = {{0.25f, 0.75f, 0.25f, 0.75f}};

    struct Fall {
        const ColPunkt* polygon;
        bool ohneSprossenbild;
        std::vector<std::vector<float>> feldaufteilung, sprossenbild;
    } faelle[] = {
        {&dreieck, false, dreiKanten, dreiKanten},
        {&dreieck, true, dreiKanten, {}},
        {&einPunkt, false, aufSichSelbst, aufSichSelbst},
        {&leer, false, {}, {}},
    };
    for (const Fall& f : faelle) {
        // Recordings keep their lines across calls, so both are emptied before each case.
        feldaufteilung.Linien.clear();
        sprossenbild.Linien.clear();
        FeDiFunktionen::PolygonZeichnen2D(*f.polygon, f.ohneSprossenbild);
        // The point count and flag streamed after the check identify which case failed.
        EXPECT_EQ(strecken(feldaufteilung.Linien), f.feldaufteilung) << f.polygon->Count() << " " << f.ohneSprossenbild;
        EXPECT_EQ(strecken(sprossenbild.Linien), f.sprossenbild) << f.polygon->Count() << " " << f.ohneSprossenbild;
    }

    // Without views nothing is drawn and nothing fails.
    FeDiFunktionen::Vorschaubilder() = {};
    // With the list empty the call has nowhere to draw; the test passes as long as it returns.
    FeDiFunktionen::PolygonZeichnen2D(dreieck, false);
}

TEST_F(Vorschau2D, FeldadresseRotAufWeissUeberDerMitteDesInnenumrisses)
{
    CFeld feld;
    feld.Ort = "12";
    feld.Poly = std::make_shared<ColPunkt>();
    feld.Poly->Add(0, 0, 0);
    feld.Poly->Add(0, 2, 0);
    feld.Poly->Add(1, 2, 0);
    feld.InnenPoly = std::make_shared<ColPunkt>();
    feld.InnenPoly->Add(0.1, 0.2, 0);
    feld.InnenPoly->Add(0.1, 1.0, 0);
    feld.InnenPoly->Add(0.5, 1.0, 0);
    feld.InnenPoly->Add(0.5, 0.2, 0);
    // Set to 6 beforehand, so the checks below show the label is written at 14 and the view is
    // left at 14 rather than back at 6.
    feldaufteilung.FontSize = 6;

    FeDiFunktionen::FeldOrtBeschriften(feld);

    ASSERT_EQ(feldaufteilung.Texte.size(), 1u);
    const auto& t = feldaufteilung.Texte[0];
    EXPECT_EQ(t.text, " 12 ");
    // The inner outline spans 0.1 to 0.5 and 0.2 to 1.0, so its middle is (0.3, 0.6); the expected
    // anchor is that point moved by -0.05 and +0.075. The outer Poly plays no part in the
    // position.
    EXPECT_FLOAT_EQ(t.x, 0.3f - 0.05f);
    EXPECT_FLOAT_EQ(t.y, 0.6f + 0.075f);
    EXPECT_EQ(t.farbe, 0x0000FFu); // RGB 255, 0, 0
    EXPECT_TRUE(t.deckend);
    EXPECT_EQ(t.schriftgroesse, 14);
    EXPECT_TRUE(sprossenbild.Texte.empty());
    // The view is left black with a transparent text background; the size stays.
    EXPECT_EQ(feldaufteilung.ForeColor, 0u);
    EXPECT_TRUE(feldaufteilung.FontTransparent);
    EXPECT_EQ(feldaufteilung.FontSize, 14);
}

TEST_F(Vorschau2D, VorbereitenSetztGroesseLeertUndGibtBeidenDenMassstab)
{
    // Each case gives the unit's width, height and y1, the two flags, the scale both views must
    // get, and the field division view's size afterwards.
    struct Fall {
        double breite, hoehe, y1;
        bool vorschau2D, typbild;
        float links, breiteMassstab, oben, hoeheMassstab;
        int groesse; // of the field division view, twips
    } faelle[] = {
        {2.0, 1.0, 0.3, true, false, -0.5f, 3.0f, 2.3f, -3.0f, 7000},
        {1.0, 2.0, 0.2, false, true, -1.0f, 3.0f, 2.7f, -3.0f, 1500},
        {1.0, 2.0, 0.2, true, true, -1.0f, 3.0f, 2.7f, -3.0f, 7000},
        {1.2, 1.2, 0.0, false, false, -0.3f, 1.8f, 1.5f, -1.8f, 4000}, // the size stays
    };
    for (const Fall& f : faelle) {
        // Each case starts from 4000 twips and one line in each view, so the checks see both the
        // resize and the clearing. The size becomes 7000 whenever Vorschau2DZeichnen is set, 1500
        // with only TypbildZeichnen, and stays 4000 with neither.
        feldaufteilung.Groesse(4000, 4000);
        feldaufteilung.Line(0, 0, 1, 1);
        sprossenbild.Line(0, 0, 1, 1);
        TALVDeklarationen::Vorschau2DZeichnen = f.vorschau2D;
        TALVDeklarationen::TypbildZeichnen = f.typbild;
        FeDiFunktionen::VorschaubilderVorbereiten(f.breite, f.hoehe, f.y1);
        for (const BildflaecheAufzeichnung* b : {&feldaufteilung, &sprossenbild}) {
            const std::string was = std::to_string(f.breite) + " x " + std::to_string(f.hoehe);
            EXPECT_TRUE(b->Linien.empty()) << was;
            EXPECT_FLOAT_EQ(b->ScaleLeft(), f.links) << was;
            EXPECT_FLOAT_EQ(b->ScaleWidth(), f.breiteMassstab) << was;
            EXPECT_FLOAT_EQ(b->ScaleTop(), f.oben) << was;
            EXPECT_FLOAT_EQ(b->ScaleHeight(), f.hoeheMassstab) << was;
        }
        EXPECT_EQ(feldaufteilung.BreiteTwips(), f.groesse);
        EXPECT_EQ(feldaufteilung.HoeheTwips(), f.groesse);
        EXPECT_EQ(sprossenbild.BreiteTwips(), 10000);
    }
}

// Reads the eight camera values through GetCamera's out parameters and returns them in the same
// order as a KameraWerte.
KameraWerte kameraVon(const O2CPlayer& p)
{
    float w[7];
    bool par;
    p.GetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], par);
    return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], par};
}

void erwarteKamera(const KameraWerte& ist, const KameraWerte& soll)
{
    // The seven numbers compare as one vector so a failure shows them all; equality is exact, so a
    // restore must return the stored floats unchanged.
    EXPECT_EQ(std::vector<double>({ist.Px, ist.Py, ist.Pz, ist.EyeX, ist.EyeY, ist.EyeZ, ist.tanw}),
              std::vector<double>({soll.Px, soll.Py, soll.Pz, soll.EyeX, soll.EyeY, soll.EyeZ, soll.tanw}));
    EXPECT_EQ(ist.par, soll.par);
}

TEST(Fensterkamera, WiederherstellenSetztGenauDieZuletztGespeichertenAchtWerte)
{
    O2CPlayer player;
    player.SetCamera(1.5f, -2.25f, 0.7f, 8.1f, -9.3f, 4.4f, 0.33f, true);
    const KameraWerte erste = kameraVon(player);
    // Saving copies the player's camera into FeDiFunktionen::FensterKamera(), which is checked
    // directly before any restore.
    FeDiFunktionen::FensterBlickwinkelSpeichern(player);
    erwarteKamera(FeDiFunktionen::FensterKamera(), erste);

    // Every value, the projection flag included, differs from the saved camera, so the restore has
    // to overwrite all eight.
    player.SetCamera(0, 0, 1, -6, -9, 5, 0.41f, false);
    FeDiFunktionen::FensterBlickwinkelLaden(player);
    erwarteKamera(kameraVon(player), erste);

    // Two saves without a restore between them: the second camera is the one restored.
    player.SetCamera(-1, -1, -1, 1, 1, 1, 0.2f, false);
    FeDiFunktionen::FensterBlickwinkelSpeichern(player);
    player.SetCamera(3, 2, 1, 10, 11, 12, 0.5f, false);
    const KameraWerte zweite = kameraVon(player);
    FeDiFunktionen::FensterBlickwinkelSpeichern(player);
    player.SetCamera(0, 0, 1, -6, -9, 5, 0.41f, true);
    FeDiFunktionen::FensterBlickwinkelLaden(player);
    erwarteKamera(kameraVon(player), zweite);
}

// A unit of two fields (50 %, rest), each with its opening, the first an opening sash.
CFenster& zweiFelder()
{
    // A 1.2 by 1.0 unit split in width at 50 %, giving fields "1" and "2".
    CFenster& f = rechteckFenster(1.2, 1.0);
    breiteTeilen(f, {{"AnzTeilungBreite", platform::db::Value(2)},
                     {"TeilungBreiteFeld1Proz", platform::db::Value(50.0)},
                     {"TeilungBreiteFeld1Abs", platform::db::Value()},
                     {"TeilungBreiteFeld2Proz", platform::db::Value()},
                     {"TeilungBreiteFeld2Abs", platform::db::Value()}});
    for (const char* ort : {"1", "2"}) {
        auto feld = f.FeldByOrt(ort);
        // Each opening is the field outline offset by 0.07, and the glass shares that same polygon
        // object until field 1 gets its own below.
        feld->InnenPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld->Poly, 0.07, true));
        feld->GlasPoly = feld->InnenPoly;
    }
    auto fluegel = f.FeldByOrt("1");
    fluegel->FluegelRahmenOeffnungsrichtung = "INNEN";
    // Only field 1 gets an opening direction, an outer sash outline and separate glass, so the two
    // fields draw different numbers of outlines.
    fluegel->AussenPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*fluegel->InnenPoly, -0.01, false));
    fluegel->GlasPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*fluegel->AussenPoly, 0.08, true));
    f.Aussenprofil.Breite = 0.07;
    return f;
}

TEST_F(Vorschau2D, AktualisierenNeueObjektlisteUmrisseBeschriftungKameraUnveraendert)
{
    struct Fall {
        bool vorschau2D, typbild, leerposition;
        std::vector<std::string> beschriftet;
        std::size_t umrisse; // closed outlines in the field division view
    } faelle[] = {
        // frame 2, field 1: sash, opening, glass; field 2: opening
        {false, false, false, {" 1 ", " 2 "}, 6},
        {true, true, false, {" 1 ", " 2 "}, 6},
        {false, true, false, {}, 6},
        // an empty position shows the sash only
        {true, false, true, {}, 1},
    };
    for (const Fall& fall : faelle) {
        // The unit is built again for each case, and the empty position is marked through
        // BezeichnungZ1 only.
        CFenster& f = zweiFelder();
        if (fall.leerposition) f.BezeichnungZ1 = "Leerposition";
        TALVDeklarationen::Vorschau2DZeichnen = fall.vorschau2D;
        TALVDeklarationen::TypbildZeichnen = fall.typbild;
        feldaufteilung.Cls();
        sprossenbild.Cls();
        O2CPlayer player;
        // Camera and object IDs are set before the rebuild: the IDs must be gone afterwards and
        // the camera must come back with the same eight values.
        player.SetCamera(1, 2, 3, 4, 5, 6, 0.25f, true);
        CFassadenelement element;
        element.O2Cids = {17, 18};

        f.Aktualisieren(player, nullptr, element);

        const std::string was = std::to_string(fall.vorschau2D) + std::to_string(fall.typbild) +
                                std::to_string(fall.leerposition);
        EXPECT_TRUE(element.O2Cids.empty()) << was;
        erwarteKamera(kameraVon(player), KameraWerte{1, 2, 3, 4, 5, 6, 0.25f, true});
        std::vector<std::string> texte;
        for (const auto& t : feldaufteilung.Texte) texte.push_back(t.text);
        // Labels are expected in the first two cases only: none when only the type view is on, and
        // none for an empty position.
        EXPECT_EQ(texte, fall.beschriftet) << was;
        EXPECT_EQ(feldaufteilung.Linien.size(), fall.umrisse * 4) << was; // every outline a rectangle
        // The glazing-bar view is expected to hold exactly the same number of outlines as the
        // field division view.
        EXPECT_EQ(sprossenbild.Linien.size(), fall.umrisse * 4) << was;
    }
}

} // namespace
