// A window of 1.2 × 1.4 m with its outer frame, a shutter box in the frame's colours, two guide
// rails, widenings left and right and an outer sill, drawn with OpenGL (runs under Xvfb) with the
// program's generated textures and written to fensteranbauten.png (from outside) and
// fensteranbauten_seite.png (from the side, where the box's depth and the sill's fall show).
#include "FensterTestumgebung.h"

#include "core/Meldung.h"
#include "model/CFassadenelement.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace fenstertest;

namespace {

std::string texturOrdner()
{
    return testsupport::programmOrdner("Texturen").string() + "/";
}

QImage aufnehmen(O2CPlayer& player, const std::string& name)
{
    const std::string bmp = testsupport::ablagePfad(name + ".bmp").string();
    if (!player.SaveImage(2, true, 1000, 800, bmp)) return {};
    QImage bild(QString::fromStdString(bmp));
    bild.save(testsupport::ablage(name + ".png"));
    return bild;
}

TEST(FensterAnbautenBild, RollladenSchienenVerbreiterungenUndBank)
{
    const std::string t = texturOrdner();
    ASSERT_TRUE(std::filesystem::exists(t + "RAL9016.BMP")) << "keine Texturen in " << t;
    SzenenZustandZuruecksetzen();
    std::vector<std::string> meldungen;
    const auto alt = Meldung::SetzeHandler([&](const std::string& m, const std::string&, Meldung::Art) { meldungen.push_back(m); });
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    konstruktor.SetPlayer(player);
    CFassadenelement element;
    element.KostenBauteile = std::make_shared<ColEinzelteil>();

    CFenster& f = NeuesAktuellesFenster();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 1.4}, {1.2, 1.4}, {1.2, 0}}) f.Poly->Add(x, y, 0);
    f.Lochbreite = 1.2;
    CAussenRahmenProfil& p = f.Aussenprofil;
    p.Breite = 0.07, p.Tiefe = 0.068;
    p.TexturAussen.Datei = t + "RAL7016.BMP", p.TexturInnen.Datei = t + "RAL9016.BMP";
    p.TexturAussen.ScaleX = p.TexturAussen.ScaleY = p.TexturInnen.ScaleX = p.TexturInnen.ScaleY = 1;
    f.RollladenVisualisierungsschluessel = 203;
    f.Rollladenbreite = 1200, f.Rollladentiefe = 180;
    for (const char* lage : {"LINKS", "RECHTS"}) {
        auto g = f.Rollladenfuehrungen.Add("");
        g->Lage = lage, g->Laenge = 1400, g->Breite = 40, g->Tiefe = 60;
        g->Textur.Datei = t + "AluEloxiert.BMP", g->Textur.ScaleX = 1, g->Textur.ScaleY = 4;
    }
    f.BlendrahmenM1l = f.BlendrahmenM1r = 1400, f.BlendrahmenM2l = f.BlendrahmenM2r = 60;
    f.Fensterbankbreite = 1400, f.Fensterbanktiefe = 180;
    f.FensterbankTextur.Datei = t + "AluEloxiert.BMP", f.FensterbankTextur.ScaleX = 1, f.FensterbankTextur.ScaleY = 1;
    f.Aktualisieren(player, &konstruktor, element);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(element.O2Cids.size(), 1u + 2 + 1 + 2 + 1);

    // Local +X runs to world −X and the outside (+Y) to world −Y: look from the outside.
    player.BackColor(0xF0E0C0);
    player.SetCamera(0, 0, 0.8f, 1.6f, -3.2f, 2.0f, 0.6f, false);
    const QImage vorn = aufnehmen(player, "fensteranbauten");
    ASSERT_FALSE(vorn.isNull()) << player.LetzterFehler();
    player.SetCamera(0, 0, 0.8f, 3.2f, -0.8f, 1.6f, 0.6f, false);
    ASSERT_FALSE(aufnehmen(player, "fensteranbauten_seite").isNull()) << player.LetzterFehler();

    std::set<QRgb> farben;
    for (int y = 0; y < vorn.height(); y += 7)
        for (int x = 0; x < vorn.width(); x += 7) farben.insert(vorn.pixel(x, y));
    EXPECT_GT(farben.size(), 50u) << "the window is drawn, not an empty background";
    Meldung::SetzeHandler(alt);
    SzenenZustandZuruecksetzen();
}

} // namespace
