// A two-leaf turn-tilt window in 3D with the demo sash kinds' symbols, the generated hinge,
// handle, curtain and a window beside it, seen from outside and from inside. The pictures go to
// the test's own folder for a look.
#include "FensterDatenbanken.h"
#include "FensterSzene.h"
#include "FensterTestumgebung.h"

#include "Objektbau.h"

#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

using namespace fenstertest;
namespace T = TALVDeklarationen;

namespace {

class FensterBeschlaegeBild : public ::testing::Test, protected FensterSzene {
protected:
    void SetUp() override
    {
        std::string fehler;
        ASSERT_TRUE(objekte::schreibeAlle((dir.path() / "Objekte").string(), fehler)) << fehler;
        T::ObjektPfad = (dir.path() / "Objekte").string() + "/";
        demoDatenbankBauen(dir.path() / "talv-unterbau.mdb", "talv-unterbau");
        player.BackColor(0xFFFFFF);
    }
    void TearDown() override
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
    }

    // 1.2 m × 1.4 m, two turn-tilt leaves (hinged outside, handles in the middle) inside a frame
    // of 0.07, sash overlap 0.01, sash frame 0.05 × 0.078; a curtain inside the left leaf and a
    // window of 1 × 1 m to the right.
    CFenster& zweiflueglerBauen()
    {
        CFenster& f = rechteckFenster(1.2, 1.4);
        f.Lochbreite = 1.2;
        f.Stammdatenbankname = (dir.path() / "talv-unterbau.mdb").string();
        f.Aussenprofil.Breite = 0.07, f.Aussenprofil.Tiefe = 0.068;
        using platform::db::Value;
        breiteTeilen(f, {{"AnzTeilungBreite", Value(2)}, {"TeilungBreiteFeld1Proz", Value(50.0)},
                         {"TeilungBreiteFeld1Abs", Value(0.0)}, {"TeilungBreiteFeld2Proz", Value()},
                         {"TeilungBreiteFeld2Abs", Value()}});
        for (const auto& p : f.Pfosten) p->MasseSetzen(0.08, 0.075);
        const struct {
            const char* ort;
            std::int32_t art;
            const char *scharnier, *griff, *datei;
        } fluegel[] = {{"1", 4, "LINKS", "RECHTS", "Griff r.aco"}, {"2", 5, "RECHTS", "LINKS", "Griff l.aco"}};
        for (const auto& g : fluegel) {
            auto feld = f.FeldByOrt(g.ort);
            ColPunkt oeffnung = MathModule::PolygonVersetzen(*feld->Poly, 0.07, true);
            MathModule::DoppeltePunkteEntfernen(oeffnung);
            MathModule::KonturVersetzen2D(oeffnung, 0.04, 0.04);
            for (auto& p : oeffnung) p->U = 0;
            feld->InnenPoly = std::make_shared<ColPunkt>(oeffnung);
            feld->AussenPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld->InnenPoly, -0.01, false));
            feld->GlasPoly = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld->AussenPoly, 0.05, false));
            feld->FluegelRahmenOeffnungsrichtung = "INNEN";
            feld->GlasTransparenz = 1; // clear: no pane between the views and the symbols
            feld->FluegelRahmenBreite = 0.05, feld->FluegelRahmenTiefe = 0.078;
            feld->YGlasebene = -0.068 / 2 + 0.078 / 2 - 0.012;
            feld->Fluegelart = g.art;
            feld->Scharnierposition = g.scharnier, feld->Griffposition = g.griff;
            feld->Griffobjekt = T::ObjektPfad + g.datei;
        }
        auto gardine = f.Zusatzobjekte.Add("");
        gardine->Objektname = T::ObjektPfad + "Gardine2.aco", gardine->Schluessel = "701", gardine->Feld = "1";
        gardine->M1 = 600, gardine->M2 = 50, gardine->M3 = 1200, gardine->Einbaumass2 = 110, gardine->Einbaumass3 = 100;
        auto daneben = f.Zusatzobjekte.Add("");
        daneben->Objektname = T::ObjektPfad + "Fenster100x100.aco", daneben->Schluessel = "712";
        daneben->Lage = "RECHTS", daneben->Einbaumass1 = 100;
        return f;
    }

    // The unit's middle seen from the side of the unit's depth axis given (+1 outside, −1 inside),
    // a little from the left and from above.
    QImage ansicht(double seite, const std::string& datei)
    {
        const double px = 5 + 1.2 / 2, mx = px - 0.6, my = 2, mz = 0.7;
        player.SetCamera(float(mx), float(my), float(mz), float(mx - seite * 0.8), float(my - seite * 3.0), float(mz + 0.6),
                         0.5f, false);
        QImage bild = player.RenderImage(true, 900, 900);
        EXPECT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(QString::fromStdString(datei)));
        return bild;
    }

    static int dunkel(const QImage& bild)
    {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                n += c.red() < 40 && c.green() < 40 && c.blue() < 40;
            }
        return n;
    }

    testsupport::TempDir dir;
};

TEST_F(FensterBeschlaegeBild, ZweiflueglerMitSymbolenBeschlaegenUndZusatzobjekten)
{
    auto& wg = CWintergarten::NeuesModell();
    CFenster& f = zweiflueglerBauen();
    f.Aktualisieren(player, &konstruktor, element);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    // Frame and mullion, a sash, a symbol, two hinges and a handle on each leaf, curtain and window.
    EXPECT_EQ(element.O2Cids.size(), 2u + 2 * 5 + 2);
    const QImage aussen = ansicht(1, testsupport::ablagePfad("fbeschlag_zweifluegler_aussen.png").string());
    const QImage innen = ansicht(-1, testsupport::ablagePfad("fbeschlag_zweifluegler_innen.png").string());

    // Without the symbols both views lose the black of their lines.
    wg.SymboleVersteckt = true;
    CFenster& g = zweiflueglerBauen();
    player.ClearScene();
    g.Aktualisieren(player, &konstruktor, element);
    const QImage aussenOhne = ansicht(1, testsupport::ablagePfad("fbeschlag_zweifluegler_aussen_ohne_symbole.png").string());
    const QImage innenOhne = ansicht(-1, testsupport::ablagePfad("fbeschlag_zweifluegler_innen_ohne_symbole.png").string());
    EXPECT_GT(dunkel(aussen), dunkel(aussenOhne) + 500);
    EXPECT_GT(dunkel(innen), dunkel(innenOhne) + 500);
}

} // namespace
