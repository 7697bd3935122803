// The 3D pass of a window unit on a headless player: the outer frame's ring faces, the mullions'
// and transoms' ends, the empty position, the camera, and the cost parts and glazing-bar totals.
#include "FensterSzene.h"
#include "FensterTestumgebung.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "platform/db/Connection.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/FensterteilNetz.h"
#include "windows/ZubehoerZeilen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace fenstertest;
namespace T = TALVDeklarationen;

namespace {

class FensterRendering : public ::testing::Test, protected FensterSzene {};

TEST_F(FensterRendering, AussenrahmenRechteckGlasumrissErsteFlaecheUndVierundzwanzigVierecke)
{
    CFenster& f = rechteckFenster(1.0, 1.2);
    f.Lochbreite = 1.0;
    f.Aussenprofil.Breite = 0.06, f.Aussenprofil.Tiefe = 0.07;
    f.Aussenprofil.TexturAussen.Datei = "/tex/aussen.bmp", f.Aussenprofil.TexturInnen.Datei = "/tex/innen.bmp";
    bauen(f);

    ASSERT_EQ(netze.size(), 2u); // the frame, then the pane of its one leaf
    EXPECT_EQ(netze[0].name, "101");
    EXPECT_EQ(f.Poly->Count(), 4); // closed for the build, opened again
    const std::vector<std::pair<double, double>> glas = {{0.06, 0.06}, {0.06, 1.14}, {0.94, 1.14}, {0.94, 0.06}, {0.06, 0.06}};
    ASSERT_EQ(f.GlasPoly->Count(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(f.GlasPoly->Item(i)->X, glas[i - 1].first, 1e-6) << i;
        EXPECT_NEAR(f.GlasPoly->Item(i)->Y, glas[i - 1].second, 1e-6) << i;
    }
    const auto& fl = netze[0].flaechen;
    ASSERT_EQ(fl.size(), 24u);
    int aussen = 0, innen = 0;
    for (const auto& face : fl) {
        EXPECT_EQ(face.corners.size(), 4u);
        aussen += face.texture == "/tex/aussen.bmp";
        innen += face.texture == "/tex/innen.bmp";
        EXPECT_EQ(face.material.flags, 17);
    }
    EXPECT_EQ(aussen, 12);
    EXPECT_EQ(innen, 12);
    const auto& c = fl[0].corners;
    erwarteEcke(c[0], 0, 0.035, 0, 0, 0, "P1");
    erwarteEcke(c[1], 0, 0.035, 1.2, 1.2, 0, "P2");
    erwarteEcke(c[2], 0.06, 0.035, 1.14, 1.14, -0.06, "Q2");
    erwarteEcke(c[3], 0.06, 0.035, 0.06, 0.06, -0.06, "Q1");
    const auto& seite = fl[4].corners; // outer side of the first edge
    erwarteEcke(seite[0], 0, 0, 0, 0, 0, "Seite 1");
    erwarteEcke(seite[1], 0, 0, 1.2, 1.2, 0, "Seite 2");
    erwarteEcke(seite[2], 0, 0.035, 1.2, 1.2, 0.07, "Seite 3");
    erwarteEcke(seite[3], 0, 0.035, 0, 0, 0.07, "Seite 4");
    EXPECT_EQ(bildfeld.Linien.size(), 12u * 4); // the outside half's faces in both front views
    EXPECT_EQ(sprossen.Linien.size(), 12u * 4);

    // Recorded in the element and placed: local (0, 0, z) stands at (5.5, 2, z).
    ASSERT_EQ(element.O2Cids.size(), 2u);
    EXPECT_EQ(element.O2Cids[0], f.Aussenprofil.ID);
}

// Every front ring face runs along an outline edge; its inner corners lie the face width inside
// that edge, whatever the outline: so v of the two inner corners is -B.
TEST_F(FensterRendering, RingflaechenLiegenDieProfilbreiteInnerhalbJederKante)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<double, double>> umriss;
    } faelle[] = {
        {"Rechteck", {{0, 0}, {0, 1.2}, {1, 1.2}, {1, 0}}},
        {"Giebel", {{0, 0}, {0, 1}, {0.5, 1.5}, {1, 1}, {1, 0}}},
        {"Schraeg", {{0, 0}, {0, 1.5}, {1, 1}, {1, 0}}},
    };
    for (const Fall& fall : faelle) {
        netze.clear();
        CFenster& f = NeuesAktuellesFenster();
        for (const auto& [x, y] : fall.umriss) f.Poly->Add(x, y, 0);
        f.Lochbreite = 1;
        f.Aussenprofil.Breite = 0.05, f.Aussenprofil.Tiefe = 0.06;
        bauen(f);
        ASSERT_EQ(netze.size(), 1u) << fall.name;
        const std::size_t n = fall.umriss.size();
        ASSERT_EQ(netze[0].flaechen.size(), 6 * n) << fall.name;
        for (std::size_t i = 0; i < n; ++i) {
            const auto& ecken = netze[0].flaechen[i].corners;
            ASSERT_EQ(ecken.size(), 4u) << fall.name << " " << i;
            const auto& [ax, ay] = fall.umriss[i];
            const auto& [bx, by] = fall.umriss[(i + 1) % n];
            erwarteEcke(ecken[0], ax, 0.03, ay, 0, 0, std::string(fall.name) + " aussen");
            EXPECT_NEAR(ecken[1].u, std::hypot(bx - ax, by - ay), 1e-6) << fall.name;
            EXPECT_NEAR(ecken[2].v, -0.05, 1e-6) << fall.name << " " << i;
            EXPECT_NEAR(ecken[3].v, -0.05, 1e-6) << fall.name << " " << i;
        }
        EXPECT_EQ(f.Poly->Count(), static_cast<int>(n)) << fall.name;
    }
}

// The ring faces as the sash frames will take them: their glass side runs from its front edge
// and their back ring from the last edge to the first; the outer frame's the other way.
TEST(Ringflaechen, RahmenUndFluegelUnterscheidenSichNurInDerLaufrichtung)
{
    ColPunkt aussen, innen;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}})
        aussen.Add(x, y, 0);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.1, 0.1}, {0.1, 0.9}, {0.9, 0.9}, {0.9, 0.1}, {0.1, 0.1}})
        innen.Add(x, y, 0);
    struct Fall {
        FensterteilNetz::Ringart art;
        std::array<double, 5> glasseite;  // first corner of the first inner side: x, y, z, u, v
        std::array<double, 3> rueckring;  // first corner of the first back-ring face: x, y, z
    } faelle[] = {
        {{false, false}, {0.1, 0, 0.1, 0, 0}, {0.1, -0.05, 0.1}},
        {{true, true}, {0.1, 0.05, 0.1, 0, 0.1}, {0.9, -0.05, 0.1}},
    };
    for (const Fall& fall : faelle) {
        const auto gruppen = FensterteilNetz::RingFlaechen(aussen, innen, 0.1, "a.bmp", "i.bmp", fall.art);
        ASSERT_EQ(gruppen.size(), 2u);
        ASSERT_EQ(gruppen[0].flaechen.size(), 12u);
        ASSERT_EQ(gruppen[1].flaechen.size(), 12u);
        const CPunkt& g = *gruppen[0].flaechen[8].Item(1);
        const auto& e = fall.glasseite;
        EXPECT_NEAR(g.X, e[0], 1e-9);
        EXPECT_NEAR(g.Y, e[1], 1e-9);
        EXPECT_NEAR(g.Z, e[2], 1e-9);
        EXPECT_NEAR(g.U, e[3], 1e-9);
        EXPECT_NEAR(g.V, e[4], 1e-9);
        const CPunkt& r = *gruppen[1].flaechen[0].Item(1);
        EXPECT_NEAR(r.X, fall.rueckring[0], 1e-9);
        EXPECT_NEAR(r.Y, fall.rueckring[1], 1e-9);
        EXPECT_NEAR(r.Z, fall.rueckring[2], 1e-9);
    }
}

CFenster& dreiMalDreiMitStaeben()
{
    CFenster& f = dreiMalDreiMitSprossen();
    f.Aussenprofil.Tiefe = 0.068;
    for (const auto& p : f.Pfosten) p->MasseSetzen(0.08, 0.075);
    for (const auto& r : f.Riegel) r->MasseSetzen(0.06, 0.055);
    return f;
}

struct Achsfall {
    std::string ort;
    double x1, y1, x2, y2;
};

template <class Liste>
void erwarteAchsen(const Liste& staebe, const std::vector<Achsfall>& soll)
{
    ASSERT_EQ(staebe.Count(), static_cast<int>(soll.size()));
    for (std::size_t i = 0; i < soll.size(); ++i) {
        const auto& s = *staebe.Item(static_cast<int>(i) + 1);
        EXPECT_EQ(s.Ort, soll[i].ort);
        EXPECT_NEAR(s.x1, soll[i].x1, 1e-6) << s.Ort;
        EXPECT_NEAR(s.y1, soll[i].y1, 1e-6) << s.Ort;
        EXPECT_NEAR(s.x2, soll[i].x2, 1e-6) << s.Ort;
        EXPECT_NEAR(s.y2, soll[i].y2, 1e-6) << s.Ort;
    }
}

// The ends of each bar: the frame (F = 0.07) or half the crossing bar (mullion Q = 0.06,
// transom Q = 0.08). A mullion's upper end takes cut A because its axis points exactly 90
// degrees; a transom's first end takes cut A because its axis meets the outline exactly at 90.
TEST_F(FensterRendering, PfostenUndRiegelEndenAmRahmenOderAmHalbenStab)
{
    CFenster& f = dreiMalDreiMitStaeben();
    bauen(f);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    const std::vector<Achsfall> pfosten = {{"1_2", 0.5, 1.43, 0.5, 0.07}, {"2_3", 1.3, 1.43, 1.3, 0.07}};
    erwarteAchsen(f.Pfosten, pfosten);
    const std::vector<Achsfall> riegel = {{"11_12", 0.46, 1.2, 0.07, 1.2}, {"12_13", 0.46, 0.6, 0.07, 0.6},
                                          {"21_22", 1.26, 1.2, 0.54, 1.2}, {"22_23", 1.26, 0.6, 0.54, 0.6},
                                          {"31_32", 1.73, 1.2, 1.34, 1.2}, {"32_33", 1.73, 0.6, 1.34, 0.6}};
    erwarteAchsen(f.Riegel, riegel);
    // Frame, two mullions (quads, flags 15, written back through the player), six transoms
    // (quads, flags 0); each bar of six faces, the outer three drawn. Then the leaves' parts:
    // two sashes, nine panes, two sets of glazing bars.
    ASSERT_EQ(netze.size(), 22u);
    for (std::size_t n = 1; n < 9; ++n) ASSERT_EQ(netze[n].flaechen.size(), 6u) << n;
    EXPECT_EQ(element.O2Cids.size(), 22u);
    // Mullion 1_2: C4, C3, C2, C1 at +k; the axis points up, so C1 and C2 (the −s side) lie at +X.
    const auto& front = netze[1].flaechen[0].corners;
    erwarteEcke(front[0], 0.46, 0.0375, 1.43, 1.43, 0.46, "C4");
    erwarteEcke(front[3], 0.54, 0.0375, 1.43, 1.43, 0.54, "C1");
    // Transom 11_12: C1 … C4, u = X, v = Z; its axis points right, so C1 lies below it.
    const auto& riegelFront = netze[3].flaechen[0].corners;
    erwarteEcke(riegelFront[0], 0.46, 0.0275, 1.17, 0.46, 1.17, "Riegel C1");
}

// A vertical axis points exactly 90 degrees (WinkelXY's dx = 0 branch), so its upper end takes
// cut A; the frame's cut at a slanted top grows to F / cos of the slope and the end is cut along it.
TEST_F(FensterRendering, PfostenUnterSchraegemOberrahmen)
{
    CFenster& f = NeuesAktuellesFenster();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 1.5}, {1, 1.0}, {1, 0}})
        f.Poly->Add(x, y, 0);
    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    f.Lochbreite = 1;
    f.Aussenprofil.Breite = 0.07, f.Aussenprofil.Tiefe = 0.068;
    using platform::db::Value;
    breiteTeilen(f, {{"AnzTeilungBreite", Value(2)}, {"TeilungBreiteFeld1Proz", Value(50.0)},
                     {"TeilungBreiteFeld1Abs", Value(0.0)}, {"TeilungBreiteFeld2Proz", Value()},
                     {"TeilungBreiteFeld2Abs", Value()}});
    ASSERT_EQ(f.Pfosten.Count(), 1);
    CPfosten& p = *f.Pfosten.Item(1);
    p.MasseSetzen(0.08, 0.075);
    bauen(f);

    EXPECT_NEAR(p.x1, 0.5, 1e-6);
    EXPECT_NEAR(p.y1, 1.25 - 0.07 * std::sqrt(1.25), 1e-5); // 1.118 × F along the axis
    EXPECT_NEAR(p.y2, 0.07, 1e-6);
    ASSERT_EQ(netze.size(), 4u); // frame, mullion, the two leaves' panes
    const auto& front = netze[1].flaechen[0].corners; // C4 (−X side) and C1 (+X side) at the top
    EXPECT_NEAR(front[0].pz - front[3].pz, 0.5 * 0.08, 1e-5);
    EXPECT_EQ(element.KostenBauteile->Count(), 1);
    EXPECT_NEAR(element.KostenBauteile->Item(1)->z2, p.GetLaenge(), 1e-12);
}

TEST_F(FensterRendering, LeerpositionZeichnetNichtsUndDieKameraBleibt)
{
    struct Fall {
        std::string bezeichnung;
        bool leer;
    } faelle[] = {{Funktionen::Uebersetze("Leerposition"), true}, {"leerposition", false}, {"Fenster", false}};
    for (const Fall& fall : faelle) {
        netze.clear();
        element.KostenBauteile = std::make_shared<ColEinzelteil>();
        element.O2Cids = {3, 4};
        CFenster& f = dreiMalDreiMitStaeben();
        f.BezeichnungZ1 = fall.bezeichnung;
        player.SetCamera(1, 2, 3, 4, 5, 6, 0.25f, true);
        bildfeld.Cls();
        bauen(f);

        float c[7];
        bool parallel = false;
        player.GetCamera(c[0], c[1], c[2], c[3], c[4], c[5], c[6], parallel);
        EXPECT_EQ((std::vector<float>(c, c + 7)), (std::vector<float>{1, 2, 3, 4, 5, 6, 0.25f})) << fall.bezeichnung;
        EXPECT_TRUE(parallel);
        EXPECT_EQ(netze.empty(), fall.leer) << fall.bezeichnung;
        EXPECT_EQ(element.O2Cids.size(), fall.leer ? 0u : 22u) << fall.bezeichnung;
        EXPECT_EQ(element.KostenBauteile->Count(), fall.leer ? 0 : 8) << fall.bezeichnung;
        EXPECT_EQ(bildfeld.Texte.empty(), fall.leer) << fall.bezeichnung;
    }
}

// The accessory grid as a dialog shows it: the IDs in column 0, the measures written.
class Gitter : public ZubehoerZeilen {
public:
    explicit Gitter(std::vector<std::string> ids) : ids_(std::move(ids)), masse(ids_.size()) {}
    int Rows() const override { return static_cast<int>(ids_.size()) + 1; }
    std::string Id(int r) const override { return ids_.at(static_cast<std::size_t>(r - 1)); }
    void MasseSchreiben(int r, const std::string& m1, const std::string& m2, const std::string& m3) override
    {
        masse.at(static_cast<std::size_t>(r - 1)) = m1 + "|" + m2 + "|" + m3;
    }
    std::vector<std::string> ids_;
    std::vector<std::string> masse;
};

TEST_F(FensterRendering, KostenteileUndSprossensummenDerDreiMalDreiEinheit)
{
    testsupport::TempDir dir;
    const auto altPfad = T::PfadAuftragsdaten;
    const auto altId = T::IDAngebot;
    const auto altArt = T::Vorgangsart;
    T::PfadAuftragsdaten = (dir.path() / "Auftragsdaten.mdb").string();
    T::IDAngebot = 7, T::Vorgangsart = "Angebote";
    {
        platform::db::Connection a(T::PfadAuftragsdaten, platform::db::OpenMode::Create);
        a.execute("CREATE TABLE An7Zubehoer (ID INTEGER PRIMARY KEY, IDfenster TEXT, M1 REAL, M2 REAL, M3 REAL)");
        a.execute("INSERT INTO An7Zubehoer (ID, IDfenster) VALUES (40, '5'), (41, '5'), (42, '5'), (43, '6')");
    }
    auto& wg = CWintergarten::NeuesModell();
    wg.Fassaden_Sprossen_b = 0.02, wg.Fassaden_Sprossen_h = 0.03;
    element.ID_Position = 5;

    CFenster& f = dreiMalDreiMitStaeben();
    // Upright bars of these lengths, in metres from the glass box's lower left corner; field 33's
    // box starts at the origin, so its short bars come out exactly as long as given.
    const auto stab = [](CSprosse& s, double laenge, std::int32_t zubehoer) {
        s.x1 = s.y1 = s.x2 = 0, s.y2 = laenge;
        s.X1istAbs = s.Y1istAbs = s.X2istAbs = s.Y2istAbs = 1;
        s.GehoertZuZubID = zubehoer;
    };
    auto kreuz = f.FeldByOrt("11");
    stab(*kreuz->Sprossen.Item(1), 0.45, 41);
    stab(*kreuz->Sprossen.Item(2), 0.8, 41);
    auto drei = f.FeldByOrt("33");
    drei->GlasPoly = std::make_shared<ColPunkt>();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 0.4}, {0.4, 0.4}, {0.4, 0}})
        drei->GlasPoly->Add(x, y, 0);
    const double laengen[] = {0.0125, 0.0135, 0.3};
    const std::int32_t zub[] = {40, 42, 99}; // 99: not in the grid
    for (int i = 1; i <= 3; ++i) stab(*drei->Sprossen.Item(i), laengen[i - 1], zub[i - 1]);
    auto gitter = std::make_shared<Gitter>(std::vector<std::string>{"40", "kein", "41", "42"});
    ZubehoerZeilen::Setzen(gitter);
    bauen(f);

    std::vector<std::string> arten = kosten();
    EXPECT_EQ(arten, (std::vector<std::string>{"Pfosten", "Pfosten", "Riegel", "Riegel", "Riegel", "Riegel", "Riegel",
                                               "Riegel", "Sprosse", "Sprosse", "Sprosse", "Sprosse"}));
    const double z2[] = {1.36, 1.36, 0.39, 0.39, 0.72, 0.72, 0.39, 0.39, 0.45, 0.8, 0.0125, 0.0135};
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(element.KostenBauteile->Item(i)->z2, z2[i - 1], 1e-6) << i;
    // Whole millimetres as every length is shown: 12.5 mm reads 13.
    EXPECT_EQ(gitter->masse, (std::vector<std::string>{"13|20|30", "", "1250|20|30", "14|20|30"}));
    EXPECT_NEAR(f.Sprossengesamtlaenge, 1.25 + 0.0125 + 0.0135, 1e-12);

    platform::db::Connection a(T::PfadAuftragsdaten);
    auto rs = a.query("SELECT ID, M1, M2, M3 FROM An7Zubehoer ORDER BY ID");
    const std::vector<std::vector<double>> soll = {{40, 13, 20, 30}, {41, 1250, 20, 30}, {42, 14, 20, 30}};
    for (const auto& z : soll) {
        ASSERT_FALSE(rs.eof());
        for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(rs.value(k).toDouble(), z[k]) << z[0] << " " << k;
        rs.moveNext();
    }
    EXPECT_TRUE(rs.value(1).isNull()); // 43, another position's row, untouched

    // Without a dialog the rows are the position's rows of the offer's accessory table.
    ZubehoerZeilen::Setzen(nullptr);
    const auto eigene = ZubehoerZeilen::Fuer(5);
    ASSERT_EQ(eigene->Rows(), 4);
    EXPECT_EQ(eigene->Id(1), "40");
    EXPECT_EQ(eigene->Id(3), "42");

    FeDiFunktionen::VerbindungsCacheLeeren();
    T::PfadAuftragsdaten = altPfad, T::IDAngebot = altId, T::Vorgangsart = altArt;
}

// Local X = Lochbreite / 2 stands on the element's point; +X runs along wz + 180, +Y (outside)
// along wz - 90; heights stay.
TEST_F(FensterRendering, PlatzierungImFassadenelement)
{
    struct Fall {
        double wz;
        std::array<double, 3> lokal, welt;
    } faelle[] = {
        {0, {0, 0, 0.3}, {5.5, 2, 0.3}},   {0, {0.5, 0, 0.3}, {5, 2, 0.3}}, {0, {1, 0, 0.3}, {4.5, 2, 0.3}},
        {0, {0, 0.1, 0.3}, {5.5, 1.9, 0.3}}, {90, {0.5, 0, 0.3}, {5, 2, 0.3}}, {90, {0, 0, 0}, {5, 2.5, 0}},
    };
    for (const Fall& fall : faelle) {
        element.wz = fall.wz;
        element.O2Cids.clear();
        CFenster& f = rechteckFenster(1.0, 1.2);
        f.Lochbreite = 1;
        f.Aussenprofil.Breite = 0.06, f.Aussenprofil.Tiefe = 0.07;
        bauen(f);
        ASSERT_EQ(element.O2Cids.size(), 2u); // the frame first, then the pane
        const auto* objekt = player.object(element.O2Cids[0]);
        ASSERT_NE(objekt, nullptr);
        const auto w = objekt->transform.point({fall.lokal[0], fall.lokal[1], fall.lokal[2]});
        EXPECT_NEAR(w.x, fall.welt[0], 1e-5) << fall.wz;
        EXPECT_NEAR(w.y, fall.welt[1], 1e-5) << fall.wz;
        EXPECT_NEAR(w.z, fall.welt[2], 1e-5) << fall.wz;
    }
}

// A refused creation leaves the part out quietly; a failing part is reported once, left out, and
// the pass goes on: its cost part is still booked, the camera is kept.
TEST_F(FensterRendering, VerweigerteErzeugungUndFehlerhafterStab)
{
    SzenenDienste::SetzeErzeuger([](O2cArea&, const std::string&, std::int32_t) { return 0; });
    CFenster& f = dreiMalDreiMitStaeben();
    bauen(f);
    EXPECT_TRUE(element.O2Cids.empty());
    EXPECT_EQ(T::DynHolzCounter, 122); // frame, 2 mullions, 6 transoms, 2 sashes, 9 panes, 2 bar sets
    EXPECT_EQ(f.Aussenprofil.ID, 0);
    EXPECT_EQ(f.Pfosten.Item(1)->GetLaenge(), 0); // no axis written back
    EXPECT_EQ(element.KostenBauteile->Count(), 8);
    EXPECT_TRUE(meldungen.empty());

    SzenenDienste::SetzeErzeuger([this](O2cArea& netz, const std::string& name, std::int32_t art) {
        netze.push_back({name, netz.faces()});
        return netz.CreateObject(name, art);
    });
    element.KostenBauteile = std::make_shared<ColEinzelteil>();
    CFenster& g = dreiMalDreiMitStaeben();
    for (const auto& p : g.Pfosten) p->Tiefe = "abc";
    player.SetCamera(1, 2, 3, 4, 5, 6, 0.25f, false);
    bauen(g);
    EXPECT_EQ(meldungen.size(), 1u); // both mullions fail the same way: one message
    EXPECT_EQ(element.O2Cids.size(), 20u); // all but the two mullions
    EXPECT_EQ(kosten().size(), 8u);
    EXPECT_EQ(element.KostenBauteile->Item(1)->z2, 0);
    float c[7];
    bool parallel = true;
    player.GetCamera(c[0], c[1], c[2], c[3], c[4], c[5], c[6], parallel);
    EXPECT_EQ(c[6], 0.25f);
    EXPECT_FALSE(parallel);
}

} // namespace
