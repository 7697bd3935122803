// The window builder: outline and measured size, frame cost part, front view scale, the size
// limits, the floor level, the early ends and the refusal of bad input.
#include "FensterAufbauenTestumgebung.h"
#include "FensterTestumgebung.h"

#include "geometry/MathModule.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include <cmath>
#include <limits>

using namespace fenstertest;

namespace {

void erwartePunkte(const ColPunkt& ist, std::initializer_list<std::array<double, 2>> soll, const std::string& was)
{
    ASSERT_EQ(ist.Count(), static_cast<int>(soll.size())) << was;
    int i = 1;
    for (const auto& p : soll) {
        EXPECT_NEAR(ist.Item(i)->X, p[0], 1e-9) << was << " Punkt " << i;
        EXPECT_NEAR(ist.Item(i)->Y, p[1], 1e-9) << was << " Punkt " << i;
        ++i;
    }
}

// Both front views share one scale.
void erwarteMassstab(const Bildflaeche& b, float links, float breite, float oben, float hoehe)
{
    EXPECT_FLOAT_EQ(b.ScaleLeft(), links);
    EXPECT_FLOAT_EQ(b.ScaleWidth(), breite);
    EXPECT_FLOAT_EQ(b.ScaleTop(), oben);
    EXPECT_FLOAT_EQ(b.ScaleHeight(), hoehe);
}
void erwarteMassstab(const FensterAufbauenTest& t, float links, float breite, float oben, float hoehe)
{
    erwarteMassstab(t.feldaufteilung, links, breite, oben, hoehe);
    erwarteMassstab(t.sprossenbild, links, breite, oben, hoehe);
}

} // namespace

// Both orders of the same element outline give the same clockwise window outline starting at
// its lower-left corner; the frame is booked along its centre line.
TEST_F(FensterAufbauenTest, UmrissMassRahmenteilUndMassstab)
{
    struct Fall {
        std::array<std::array<double, 3>, 4> punkte;
    };
    const Fall faelle[] = {{{{{0, 0, 0.3}, {2, 0, 0.3}, {2, 0, 1.3}, {0, 0, 1.3}}}},
                           {{{{0, 0, 0.3}, {0, 0, 1.3}, {2, 0, 1.3}, {2, 0, 0.3}}}}};
    position(5);
    T::Vorschau2DZeichnen = true;
    for (const Fall& fall : faelle) {
        const auto& p = fall.punkte;
        umriss(2.0, {p[0], p[1], p[2], p[3]});
        ansichtenVorbereitet();
        umgebung->gitter.clear();

        FeDiFunktionen::FensterAufbauen(5);

        ASSERT_TRUE(T::FensterAufgebaut);
        const CFenster& f = AktuellesFenster();
        erwartePunkte(*f.Poly, {{0, 0.3}, {0, 1.3}, {2, 1.3}, {2, 0.3}}, "Poly");
        EXPECT_DOUBLE_EQ(f.Lochbreite, 2.0);
        EXPECT_NEAR(f.Lochhoehe, 1.0, 1e-12);
        EXPECT_EQ(f.Felder.Item(1)->Poly, f.Poly); // the root shares the unit's outline
        ASSERT_EQ(element->KostenBauteile->Count(), 1);
        EXPECT_EQ(element->KostenBauteile->Item(1)->Art, "Fensterrahmen");
        EXPECT_NEAR(element->KostenBauteile->Item(1)->z2, 5.72, 1e-6); // offset corners cut in single precision
        ASSERT_EQ(ansichtenVorbereitet(), 1);
        EXPECT_EQ(feldaufteilung.BreiteTwips(), 7000);
        EXPECT_EQ(feldaufteilung.HoeheTwips(), 7000);
        erwarteMassstab(*this, -0.5f, 3.0f, 2.3f, -3.0f);
        EXPECT_EQ(umgebung->gitter, std::vector<std::string>{"5:2000x1000"});
        EXPECT_DOUBLE_EQ(zeilenwert(5, "AussenmassRahmenBreite").toDouble(), 2000);
        EXPECT_NEAR(zeilenwert(5, "AussenmassRahmenHoehe").toDouble(), 1000, 1e-9);
        EXPECT_EQ(T::PfadStammdatenbank, dir.str() + "stamm.mdb");
        EXPECT_EQ(f.Stammdatenbankname, dir.str() + "stamm.mdb");
        EXPECT_EQ(element->AnzFelder, 1);
    }
}

// The view of a tall opening, and its size by who asks for it: the division dialog, the type
// picture, or neither (size kept, still cleared and scaled).
TEST_F(FensterAufbauenTest, AnsichtGroesseUndMassstabEinerHohenOeffnung)
{
    struct Fall {
        bool vorschau, typbild;
        std::int32_t groesse;
    };
    position(5);
    rechteck(1.0, 2.0, 0.2);
    for (const Fall& fall :
         {Fall{true, true, 7000}, Fall{false, true, 1500}, Fall{false, false, AnfangsgroesseTwips}}) {
        T::Vorschau2DZeichnen = fall.vorschau, T::TypbildZeichnen = fall.typbild;
        feldaufteilung.Groesse(AnfangsgroesseTwips, AnfangsgroesseTwips);
        ansichtenVorbereitet();
        FeDiFunktionen::FensterAufbauen(5);
        ASSERT_EQ(ansichtenVorbereitet(), 1);
        EXPECT_EQ(feldaufteilung.BreiteTwips(), fall.groesse);
        EXPECT_EQ(feldaufteilung.HoeheTwips(), fall.groesse);
        erwarteMassstab(*this, -1.0f, 3.0f, 2.7f, -3.0f);
    }
}

// An opening of exactly 0.4 by 0.5 is built; a hair less in either is not, and then only the old
// window objects are gone: position row, grid and cost parts keep what they had.
TEST_F(FensterAufbauenTest, KleinsteOeffnung)
{
    struct Fall {
        double breite, oben;
        bool gebaut;
    };
    position(5);
    for (const Fall& fall : {Fall{0.4, 1.5, true}, Fall{0.4, 1.4999, false}, Fall{0.3999, 1.5, false}}) {
        const std::string was = std::to_string(fall.breite) + " x " + std::to_string(fall.oben);
        Connection(T::PfadAuftragsdaten).execute("UPDATE An7Positionen SET AussenmassRahmenBreite = NULL");
        umgebung->gitter.clear();
        const auto kosten = std::make_shared<ColEinzelteil>();
        element->KostenBauteile = kosten;
        element->O2Cids = {11, 12};
        element->AnzFelder = 3;
        umriss(fall.breite, {{fall.breite, 0, 1.0}, {0, 0, 1.0}, {0, 0, fall.oben}, {fall.breite, 0, fall.oben}});

        FeDiFunktionen::FensterAufbauen(5);

        EXPECT_EQ(T::FensterAufgebaut, fall.gebaut) << was;
        EXPECT_TRUE(element->O2Cids.empty()) << was;
        EXPECT_EQ(element->KostenBauteile != kosten, fall.gebaut) << was;
        EXPECT_EQ(!zeilenwert(5, "AussenmassRahmenBreite").isNull(), fall.gebaut) << was;
        EXPECT_EQ(umgebung->gitter.size(), fall.gebaut ? 1u : 0u) << was;
        EXPECT_EQ(element->AnzFelder, fall.gebaut ? 1 : 3) << was;
    }
}

// Points on the ground stand on the element's floor level, and the opening is measured on the
// outline so raised: 1.9 m, not the element's 2.0 m.
TEST_F(FensterAufbauenTest, NiveauHebtDieUnterkanteUndDieGemesseneHoehe)
{
    position(5);
    umriss(1.2, {{1.2, 0, 0}, {0, 0, 0}, {0, 0, 2.0}, {1.2, 0, 2.0}}, 0.1);
    T::Vorschau2DZeichnen = true;

    FeDiFunktionen::FensterAufbauen(5);

    ASSERT_TRUE(T::FensterAufgebaut);
    erwartePunkte(*AktuellesFenster().Poly, {{0, 0.1}, {0, 2.0}, {1.2, 2.0}, {1.2, 0.1}}, "Poly");
    EXPECT_NEAR(AktuellesFenster().Lochhoehe, 1.9, 1e-12);
    EXPECT_EQ(umgebung->gitter, std::vector<std::string>{"5:1200x1900"});
    EXPECT_NEAR(zeilenwert(5, "AussenmassRahmenHoehe").toDouble(), 1900, 1e-9);
    // The view is centred on the opening as built.
    ASSERT_EQ(ansichtenVorbereitet(), 1);
    erwarteMassstab(*this, -0.25f * 1.9f - 0.35f, 1.5f * 1.9f, 1.25f * 1.9f + 0.1f,
                    -1.5f * 1.9f);
}

// The progress bar moves by the step of one window, only while it is shown, and stays within
// its range.
TEST_F(FensterAufbauenTest, Fortschritt)
{
    struct Fall {
        bool sichtbar;
        float vorher, nachher;
    };
    position(5);
    rechteck(1.0, 1.0);
    T::FortschrittSchritt = 7;
    for (const Fall& fall : {Fall{true, 10, 17}, Fall{false, 10, 10}, Fall{true, 97, 100}}) {
        umgebung->sichtbar = fall.sichtbar;
        umgebung->stand = fall.vorher;
        FeDiFunktionen::FensterAufbauen(5);
        EXPECT_FLOAT_EQ(umgebung->stand, fall.nachher);
    }
}

// An element without a window position: nothing happens, its window objects stay.
TEST_F(FensterAufbauenTest, OhnePositionBleibtAllesWieEsWar)
{
    element->ID_Position = 0;
    element->O2Cids = {4};
    T::FensterAufgebaut = true;
    CFenster* vorher = &AktuellesFenster();
    FeDiFunktionen::FensterAufbauen(5);
    EXPECT_FALSE(T::FensterAufgebaut);
    EXPECT_EQ(element->O2Cids, std::vector<std::int32_t>{4});
    EXPECT_EQ(&AktuellesFenster(), vorher);
}

// A field without area: one message, the build ends with the frame booked and no leaves.
TEST_F(FensterAufbauenTest, FeldOhneFlaecheMeldetSichEinmal)
{
    position(5);
    umriss(1.0, {{0, 0, 0.5}, {0.5, 0, 1.0}, {1.0, 0, 1.5}});
    element->AnzFelder = 4;
    FeDiFunktionen::FensterAufbauen(5);
    EXPECT_FALSE(T::FensterAufgebaut);
    EXPECT_EQ(umgebung->nachrichten,
              std::vector<std::string>{"Das Feld ist zu klein, um das Unterbauelement korrekt darzustellen."});
    ASSERT_EQ(element->KostenBauteile->Count(), 1);
    EXPECT_EQ(element->AnzFelder, 4);
    EXPECT_EQ(ansichtenVorbereitet(), 0);
}

// Bad input is refused with a German message before anything changes: the element keeps its
// window objects and cost parts, the position row and grid their size, the current unit stays.
TEST_F(FensterAufbauenTest, SchlechteEingabeAendertNichts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    testsupport::writeFile(dir / "kein-sqlite.mdb", "Standard Jet DB, sagt die Datei");
    struct Fall {
        std::string was;
        std::function<void(FensterAufbauenTest&)> vorbereiten;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {"keine Positionszeile", [](auto& t) { t.element->ID_Position = 99; }, "fehlt in der Tabelle"},
        {"keine Angebotstabelle", [](auto&) { T::IDAngebot = 8; }, "fehlt in der Auftragsdatenbank"},
        {"Stammdatenbankname leer", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value("")); }, "keinen Wert"},
        {"Stammdatenbankname Null", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value::null()); }, "keinen Wert"},
        {"Stammdatenbank fehlt", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value("fehlt.mdb")); }, "kann nicht geöffnet werden"},
        {"kein SQLite", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value("kein-sqlite.mdb")); }, "kann nicht geöffnet werden"},
        {"..", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value("..stamm.mdb")); }, "ungültig"},
        {"/", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value("x/stamm.mdb")); }, "ungültig"},
        {"\\", [](auto& t) { t.element->ID_Position = 6; t.position(6, Value("x\\stamm.mdb")); }, "ungültig"},
        {"zwei Punkte", [](auto& t) { t.umriss(1, {{0, 0, 0}, {1, 0, 1}}); }, "weniger als drei Punkte"},
        {"NaN", [nan](auto& t) { t.umriss(1, {{0, 0, 0}, {1, 0, nan}, {1, 0, 1}}); }, "ungültige Koordinaten"},
        {"Niveau über der Oberkante", [](auto& t) { t.umriss(1, {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 1.5); },
         "über seiner Oberkante"},
        {"kein markiertes Element", [](auto& t) { t.modell->MarkiertesFassadenelement.reset(); }, "kein Fassadenelement"},
    };
    for (const Fall& fall : faelle) {
        TearDown();
        SetUp();
        position(5);
        rechteck(1.0, 1.0);
        const auto kosten = std::make_shared<ColEinzelteil>();
        element->KostenBauteile = kosten;
        element->O2Cids = {11};
        element->Glas_m2 = 3.5f;
        AktuellesFenster().BezeichnungZ1 = "vorher";
        T::FensterAufgebaut = true;
        fall.vorbereiten(*this);

        try {
            FeDiFunktionen::FensterAufbauen(element->ID_Position);
            ADD_FAILURE() << fall.was << ": nicht abgelehnt";
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find(fall.meldung), std::string::npos) << fall.was << ": " << e.description;
        }
        EXPECT_FALSE(T::FensterAufgebaut) << fall.was;
        EXPECT_EQ(element->O2Cids, std::vector<std::int32_t>{11}) << fall.was;
        EXPECT_EQ(element->KostenBauteile, kosten) << fall.was;
        EXPECT_EQ(element->Glas_m2, 3.5f) << fall.was;
        EXPECT_EQ(AktuellesFenster().BezeichnungZ1, "vorher") << fall.was;
        EXPECT_TRUE(umgebung->gitter.empty()) << fall.was;
        EXPECT_TRUE(T::PfadStammdatenbank.empty()) << fall.was;
        if (T::IDAngebot == 7) {
            EXPECT_EQ(Connection(T::PfadAuftragsdaten)
                          .queryValue("SELECT count(*) FROM An7Positionen WHERE AussenmassRahmenBreite IS NOT NULL")
                          .toInt(),
                      0)
                << fall.was;
        }
    }
}

namespace {

struct Kasten {
    double x1, x2, y1, y2;
};

void erwarteKasten(const std::shared_ptr<ColPunkt>& poly, const Kasten& k, const std::string& was)
{
    ASSERT_TRUE(poly) << was;
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*poly, minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, k.x1, 1e-6) << was;
    EXPECT_NEAR(maxX, k.x2, 1e-6) << was;
    EXPECT_NEAR(minY, k.y1, 1e-6) << was;
    EXPECT_NEAR(maxY, k.y2, 1e-6) << was;
}

} // namespace

// Two leaves side by side, an inward sash and a fixed pane: the opening lies inside the frame
// and half the mullion; the sash overlaps it by Ueberschlag and holds its glass inside the sash
// frame; the fixed pane's glass is its opening. The glass area counts the openings.
TEST_F(FensterAufbauenTest, BlattOeffnungFluegelUndGlas)
{
    position(5, Value("stamm.mdb"), 2);
    breitenTeilung(5, {50, 0});
    rechteck(1.2, 1.0);

    FeDiFunktionen::FensterAufbauen(5);

    ASSERT_TRUE(T::FensterAufgebaut);
    const CFenster& f = AktuellesFenster();
    ASSERT_EQ(orte(f), (std::vector<std::string>{"", "1", "2"}));
    const auto fluegel = f.FeldByOrt("1");
    EXPECT_EQ(fluegel->Fluegelart, 2);
    EXPECT_EQ(fluegel->FluegelRahmenOeffnungsrichtung, "INNEN");
    EXPECT_EQ(fluegel->Scharnierposition, "LINKS");
    EXPECT_EQ(fluegel->Griffposition, "RECHTS");
    erwarteKasten(fluegel->InnenPoly, {0.07, 0.56, 0.37, 1.23}, "Öffnung 1");
    erwarteKasten(fluegel->AussenPoly, {0.06, 0.57, 0.36, 1.24}, "Flügel 1");
    erwarteKasten(fluegel->GlasPoly, {0.11, 0.52, 0.41, 1.19}, "Glas 1");

    const auto fest = f.FeldByOrt("2");
    EXPECT_EQ(fest->FluegelRahmenOeffnungsrichtung, "KEINE");
    erwarteKasten(fest->InnenPoly, {0.64, 1.13, 0.37, 1.23}, "Öffnung 2");
    EXPECT_EQ(fest->GlasPoly, fest->InnenPoly);
    EXPECT_FALSE(fest->AussenPoly);
    EXPECT_DOUBLE_EQ(fest->FluegelRahmenBreite, 0.05);
    EXPECT_DOUBLE_EQ(fest->FluegelRahmenTiefe, 0.078);
    for (const auto& p : *fest->InnenPoly) EXPECT_EQ(p->U, 0);

    EXPECT_FLOAT_EQ(element->Glas_m2, 2 * 0.49f * 0.86f);
    ASSERT_EQ(f.Pfosten.Count(), 1);
    EXPECT_DOUBLE_EQ(f.Pfosten.Item(1)->BreiteWert(), 0.08);
    EXPECT_DOUBLE_EQ(f.Pfosten.Item(1)->TiefeWert(), 0.075);
}

// Sashes book their frames after the outer frame in field order, each by the centre line of the
// sash frame; display key 20000 exchanges inner and outer textures of frame, bars and sash
// frames but not of the glass.
TEST_F(FensterAufbauenTest, FluegelrahmenteileUndGetauschteTexturen)
{
    struct Fall {
        std::int32_t schluessel;
        std::string innen, aussen;
    };
    for (const Fall& fall : {Fall{0, "/tex/innen.bmp", "/tex/aussen.bmp"}, Fall{20000, "/tex/aussen.bmp", "/tex/innen.bmp"}}) {
        TearDown();
        SetUp();
        position(5, Value("stamm.mdb"), 3, fall.schluessel);
        breitenTeilung(5, {40, 0});
        rechteck(1.0, 1.0);

        FeDiFunktionen::FensterAufbauen(5);

        ASSERT_TRUE(T::FensterAufgebaut);
        const CFenster& f = AktuellesFenster();
        const auto& teile = *element->KostenBauteile;
        ASSERT_EQ(teile.Count(), 3);
        EXPECT_EQ(teile.Item(1)->Art, "Fensterrahmen");
        EXPECT_EQ(teile.Item(2)->Art, "Fluegelrahmen");
        EXPECT_NEAR(teile.Item(2)->z2, 2 * (0.26 + 0.83), 1e-6);
        EXPECT_EQ(teile.Item(3)->Art, "Fluegelrahmen");
        EXPECT_NEAR(teile.Item(3)->z2, 2 * (0.46 + 0.83), 1e-6);
        EXPECT_EQ(f.FeldByOrt("2")->FluegelRahmenOeffnungsrichtung, "AUSSEN");

        EXPECT_EQ(f.Aussenprofil.TexturInnen.Datei, fall.innen);
        EXPECT_EQ(f.Aussenprofil.TexturAussen.Datei, fall.aussen);
        EXPECT_EQ(f.Pfosten.Item(1)->TexturInnen.Datei, fall.innen);
        EXPECT_EQ(f.Pfosten.Item(1)->TexturAussen.Datei, fall.aussen);
        for (const char* ort : {"1", "2"}) {
            const auto feld = f.FeldByOrt(ort);
            EXPECT_EQ(feld->FluegelRahmenTexturInnen.Datei, fall.innen) << ort;
            EXPECT_EQ(feld->FluegelRahmenTexturAussen.Datei, fall.aussen) << ort;
            EXPECT_EQ(feld->GlasTextur, "/tex/glas.bmp") << ort;
            EXPECT_DOUBLE_EQ(feld->GlasTransparenz, 0.4) << ort;
        }
    }
}

// Every window type of the demo catalogue builds at its start size from the generated
// databases: a leaf's opening, glass and, for every opening sash, a sash frame part.
TEST_F(FensterAufbauenTest, JederDemotypBautSich)
{
    demoDatenbankBauen(dir / "talv-unterbau.mdb", "talv-unterbau");
    Connection unterbau((dir / "talv-unterbau.mdb").string());
    Connection auftrag(T::PfadAuftragsdaten);
    std::int32_t id = 100, sashTypen = 0;
    auto serien = unterbau.query("SELECT Fenstertypentabelle FROM G_Profilsysteme");
    for (; !serien.eof(); serien.moveNext()) {
        auto typ = unterbau.query("SELECT * FROM " + serien.value(0).toText());
        for (; !typ.eof(); typ.moveNext()) {
            const std::string was = serien.value(0).toText() + "/" + typ.value("BezeichnungZ1").toText();
            ++id;
            demotypAlsPosition(unterbau, auftrag, typ, id);
            element->ID_Position = id;
            rechteck(typ.value("InitBreite").toDouble() / 1000, typ.value("InitHoehe").toDouble() / 1000);

            ASSERT_NO_THROW(FeDiFunktionen::FensterAufbauen(id)) << was;

            ASSERT_TRUE(T::FensterAufgebaut) << was;
            const CFenster& f = AktuellesFenster();
            EXPECT_EQ(f.BezeichnungZ1, typ.value("BezeichnungZ1").toText()) << was;
            EXPECT_GT(element->Glas_m2, 0) << was;
            EXPECT_EQ(element->AnzFelder, f.GetAnzFelder()) << was;
            int sashes = 0;
            for (const auto& feld : f.Felder) {
                if (feld->HatChilds) continue;
                ASSERT_TRUE(feld->InnenPoly && feld->GlasPoly) << was << " " << feld->Ort;
                EXPECT_LT(MathModule::PolygonFlaecheXY(*feld->GlasPoly), 0) << was << " " << feld->Ort;
                sashes += feld->AussenPoly != nullptr;
            }
            EXPECT_EQ(element->KostenBauteile->Count(), 1 + sashes) << was;
            sashTypen += sashes > 0;
        }
    }
    EXPECT_GE(id - 100, 12);
    EXPECT_GE(sashTypen, 6);
}

// In the main view: the element's old window objects go, the camera ends where the conservatory
// keeps it.
TEST_F(FensterAufbauenTest, AlteObjekteGehenUndDieKameraKommtZurueck)
{
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    Szene().Preview1 = &player;
    Szene().O2cConst = &konstruktor;
    position(5);
    rechteck(1.0, 1.0);
    const std::vector<std::int32_t> alt = {element->MarkierungDarstellen(), element->MarkierungDarstellen()};
    ASSERT_TRUE(player.ObjectExists(alt[0]) && player.ObjectExists(alt[1]));
    element->O2Cids = alt;
    auto& s = wg->Szenenwerte;
    s.Px = 1, s.Py = 2, s.Pz = 3, s.EyeX = 4, s.EyeY = -20, s.EyeZ = 6, s.tanw = 0.5f, s.par = false;

    FeDiFunktionen::FensterAufbauen(5);

    ASSERT_TRUE(T::FensterAufgebaut);
    EXPECT_FALSE(player.ObjectExists(alt[0]));
    EXPECT_FALSE(player.ObjectExists(alt[1]));
    float px, py, pz, ex, ey, ez, tanw;
    bool par;
    player.GetCamera(px, py, pz, ex, ey, ez, tanw, par);
    EXPECT_EQ((std::array<float, 7>{px, py, pz, ex, ey, ez, tanw}), (std::array<float, 7>{1, 2, 3, 4, -20, 6, 0.5f}));
}

// A catalogue that does not fit the division ends the build in the leaf step with a German
// message; the build is not complete.
TEST_F(FensterAufbauenTest, UnpassenderFluegelkatalogBrichtAb)
{
    struct Fall {
        std::string was;
        std::int32_t fluegelaufteilung;
        std::initializer_list<double> teilung;
        std::string meldung;
    };
    Connection(dir.str() + "stamm.mdb").execute("INSERT INTO G_Fluegelaufteilungen VALUES (4, 'links', NULL)");
    Connection(dir.str() + "stamm.mdb").execute("INSERT INTO G_Fluegelaufteilungen VALUES (5, 1e999, NULL)");
    Connection(dir.str() + "stamm.mdb").execute("INSERT INTO G_Fluegelaufteilungen VALUES (6, 1e12, NULL)");
    const Fall faelle[] = {{"Spalte fehlt", 1, {30, 30, 0}, "Die Spalte „Fluegel3“ fehlt"},
                           {"Text statt Flügelart", 4, {}, "Die Flügelart „links“ des Feldes 1 ist keine Zahl"},
                           {"Unendliche Flügelart", 5, {}, "Die Flügelart „inf“ des Feldes 1 ist keine endliche Zahl"},
                           {"Flügelart über 32 Bit", 6, {}, "Die Flügelart „1000000000000“ des Feldes 1 ist zu groß"}};
    std::int32_t id = 10;
    for (const Fall& fall : faelle) {
        position(++id, Value("stamm.mdb"), fall.fluegelaufteilung);
        if (fall.teilung.size()) breitenTeilung(id, fall.teilung);
        element->ID_Position = id;
        rechteck(1.5, 1.0);
        try {
            FeDiFunktionen::FensterAufbauen(id);
            ADD_FAILURE() << fall.was << ": nicht abgebrochen";
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find(fall.meldung), std::string::npos) << fall.was << ": " << e.description;
        }
        EXPECT_FALSE(T::FensterAufgebaut) << fall.was;
    }
}

// "Sonderformen", "BezeichnungZ1" and "Visualisierungsschluessel" may be missing or empty: the
// unit keeps its initial values and is built.
TEST_F(FensterAufbauenTest, TypangabenDuerfenFehlen)
{
    Connection a(T::PfadAuftragsdaten);
    a.execute("DROP TABLE An7Positionen");
    a.execute("CREATE TABLE An7Positionen (ID INTEGER PRIMARY KEY, Stammdatenbankname TEXT, Feldaufteilungid INTEGER, "
              "Fluegelaufteilungid INTEGER, BezeichnungZ1 TEXT, MinBreite REAL, MaxBreite REAL, MinHoehe REAL, "
              "MaxHoehe REAL, AussenmassRahmenBreite REAL, AussenmassRahmenHoehe REAL)");
    a.execute("INSERT INTO An7Positionen VALUES (5, 'stamm.mdb', 1, 1, NULL, 300, 3000, 400, 2500, NULL, NULL)");
    rechteck(1.0, 1.0);
    AktuellesFenster().Visualisierungsschluessel = 20000;

    FeDiFunktionen::FensterAufbauen(5);

    ASSERT_TRUE(T::FensterAufgebaut);
    const CFenster& f = AktuellesFenster();
    EXPECT_EQ(f.MoeglicheKonturenTabelle, "");
    EXPECT_EQ(f.BezeichnungZ1, "");
    EXPECT_EQ(f.Visualisierungsschluessel, 0);
    EXPECT_DOUBLE_EQ(f.maxhoehe, 2500);
}

// The build applies the accessory rows of its own position: a glazing-bar cross on the leaf "1"
// from the row's table in the order database; another position's row is left alone. It finds
// them through an index on the rows' window, also in an order database made without one (by an
// older release), so that opening a large offer does not read every window's rows for each.
TEST_F(FensterAufbauenTest, ZubehoerDerPositionKommtInDenBau)
{
    demoDatenbankBauen(dir / "Zubehoer.mdb", "Zubehoer");
    const std::string altZubehoer = T::PfadZubehoer;
    T::PfadZubehoer = (dir / "Zubehoer.mdb").string();
    Connection a(T::PfadAuftragsdaten);
    a.execute("DROP TABLE An7Zubehoer");
    a.execute("CREATE TABLE An7Zubehoer (ID INTEGER PRIMARY KEY, IDfenster TEXT, Visualisierungsschluessel INTEGER, "
              "Feld TEXT, FarbeAussen INTEGER, FarbeAussenHerstellerkennung TEXT, FarbeInnen INTEGER, "
              "FarbeInnenHerstellerkennung TEXT, M1 REAL, M2 REAL, M3 REAL, Lage TEXT, Einbaumass1 REAL, "
              "Einbaumass2 REAL, Einbaumass3 REAL, Objektname TEXT)");
    a.execute("INSERT INTO An7Zubehoer (ID, IDfenster, Visualisierungsschluessel, Feld) VALUES (1, '5', 200, '1'), "
              "(2, '6', 200, '1')");
    for (const char* tabelle : {"Sprossenbild_An7_1", "Sprossenbild_An7_2"}) {
        a.execute(std::string("CREATE TABLE ") + tabelle + " AS SELECT * FROM vorlagesprossenbilder WHERE 0 = 1");
        a.execute(std::string("INSERT INTO ") + tabelle + " VALUES (1, 0, 1, 50, 0, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0), "
                  "(2, 0, 1, 0, 50, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0)");
    }
    a.execute("INSERT INTO Sprossenbild_An7_2 VALUES (3, 0, 1, 25, 0, 25, 100, 0, 0, 0, 0, 0, 0, 0, 0)");
    position(5);
    rechteck(1.0, 1.0);

    FeDiFunktionen::FensterAufbauen(5);
    FeDiFunktionen::VerbindungsCacheLeeren();
    T::PfadZubehoer = altZubehoer;
    // Read as anyone reads the file now.
    const std::string plan =
        Connection(T::PfadAuftragsdaten)
            .query("EXPLAIN QUERY PLAN SELECT * FROM An7Zubehoer WHERE IDfenster = ? COLLATE NOCASE", {Value("5")})
            .value("detail")
            .toText();
    EXPECT_NE(plan.find("USING INDEX"), std::string::npos) << plan;

    ASSERT_TRUE(T::FensterAufgebaut);
    const auto blatt = AktuellesFenster().FeldByOrt("1");
    ASSERT_TRUE(blatt);
    ASSERT_EQ(blatt->Sprossen.Count(), 2);
    EXPECT_DOUBLE_EQ(blatt->Sprossen.Item(1)->x1, 50);
    EXPECT_DOUBLE_EQ(blatt->Sprossen.Item(2)->y1, 50);
}
