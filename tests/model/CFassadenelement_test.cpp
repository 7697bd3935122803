// Facade elements: the masonry wall base, its texture, the red marking and the kept ids.
#include "FassadenTestumgebung.h"

#include "model/CFassadenelement.h"

#include <gtest/gtest.h>

namespace {

// Fixture: a facade of two elements, and the tests work on the second one, which is 2 wide; the
// conservatory has wall material "Klinker" and a texture scaling of 2.
class Mauersockel : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        // The texture table is shared state, indexed from 1, and a lookup reaches only the first
        // AnzMauerwerkTexturen rows.
        auto& tabelle = TALVDeklarationen::MauerwerkTexturen;
        tabelle[1] = {"Klinker", "klinker_gelb"};
        tabelle[2] = {"Putz", "putz"};
        tabelle[3] = {"Klinker", "klinker_rot"}; // a later row of the same name wins
        tabelle[4] = {"Naturstein", "stein"};    // beyond the count
        TALVDeklarationen::AnzahlMauerwerkTexturen = 3;
        wg.Material_Wand = "Klinker";
        wg.MauerTexturSkalierung = 2;
        f = fassade({1.0, 2.0});
        e = f->Fassadenelemente.Item(2); // from x = 1 (left) to x = 3 (right)
    }
    std::shared_ptr<CFassade> f;
    std::shared_ptr<CFassadenelement> e;
};

TEST_F(Mauersockel, ZweiHaelftenVonRechtsNachLinksAufHoeheNull)
{
    // The thickness 0.24 is split into two parts of 0.12 each; the left height 0.3 and the right
    // height 0.4 land in Hoehe and HoeheRechts of both parts.
    e->MauerEinbauen(0.24f, 0.3f, 0.4f, false, false);
    EXPECT_FLOAT_EQ(e->MauerDicke, 0.24f);
    ASSERT_EQ(e->Einzelteile.Count(), 2);
    for (std::int32_t i = 1; i <= 2; ++i) {
        const auto& t = *e->Einzelteile.Item(i);
        EXPECT_EQ(t.Art, "Mauer");
        EXPECT_TRUE(player.ObjectExists(t.ID));
        EXPECT_NEAR(t.Breite, 0.12, 1e-6);
        EXPECT_NEAR(t.Hoehe, 0.3, 1e-6);
        EXPECT_NEAR(t.HoeheRechts, 0.4, 1e-6);
        EXPECT_FLOAT_EQ(t.VerlaengerungAnfang, 0.03f);
        EXPECT_FLOAT_EQ(t.VerlaengerungEnde, 0.03f);
        EXPECT_FLOAT_EQ(t.TexturSkalFaktor, 2.0f);
        EXPECT_EQ(t.z1, 0);
        EXPECT_GT(t.x1, t.x2); // the axis runs from the bottom right to the bottom left
        // Row 3's "klinker_rot" wins over row 1's "klinker_gelb", and the file name gets ".BMP"
        // appended.
        EXPECT_EQ(t.TexturDatei, "klinker_rot.BMP");
        EXPECT_EQ(t.TexturPfad, "/texturen/Mauerwerk/");
    }
    // Only the two outer ends are checked: the start of the first part and the end of the second.
    EXPECT_EQ(e->Einzelteile.Item(1)->ReLiAusrichtungAnfang, 2);
    EXPECT_EQ(e->Einzelteile.Item(2)->ReLiAusrichtungEnde, 0);
}

TEST_F(Mauersockel, InnenSchalterWirkenGekreuztAufAnfangUndEnde)
{
    // The axis starts at the element's right end: "linksinnen" keeps the start short.
    struct Fall {
        bool linksinnen, rechtsinnen;
        float anfang, ende;
    };
    for (const Fall& fall : {Fall{true, true, 0, 0}, Fall{true, false, 0, 0.03f}, Fall{false, true, 0.03f, 0}}) {
        // Removing the wall first makes each round start from an element without wall parts, so
        // item 1 is the part of this round.
        e->MauerAusbauen();
        e->MauerEinbauen(0.24f, 0.3f, 0.3f, fall.linksinnen, fall.rechtsinnen);
        const auto& t = *e->Einzelteile.Item(1);
        // With both switches off both extensions are 0.03, as in the first test; linksinnen sets
        // only the start to 0, rechtsinnen only the end, and both together set both.
        EXPECT_FLOAT_EQ(t.VerlaengerungAnfang, fall.anfang) << fall.linksinnen << fall.rechtsinnen;
        EXPECT_FLOAT_EQ(t.VerlaengerungEnde, fall.ende) << fall.linksinnen << fall.rechtsinnen;
    }
}

TEST_F(Mauersockel, OhneDickeOhneHoeheOderOhneMaterial)
{
    e->MauerEinbauen(0.24f, 0.3f, 0.3f, false, false);
    e->MauerAusbauen();
    e->MauerEinbauen(0, 0.5f, 0.5f, false, false); // keeps the old settings
    EXPECT_FLOAT_EQ(e->MauerDicke, 0.24f);
    EXPECT_FLOAT_EQ(e->MauerHoeheLinks, 0.3f);
    // A height of zero on the element is refused too: the thickness 0.3 asked for below is not
    // taken.
    e->Hoehe = 0;
    e->MauerEinbauen(0.3f, 0.5f, 0.5f, false, false);
    EXPECT_FLOAT_EQ(e->MauerDicke, 0.24f);
    e->Hoehe = 2;
    wg.Material_Wand.clear(); // settings stored, nothing built
    e->MauerEinbauen(0.3f, 0.5f, 0.6f, false, false);
    // Unlike the two refusals above, a missing material still stores thickness and heights; only
    // the parts are left out.
    EXPECT_FLOAT_EQ(e->MauerDicke, 0.3f);
    EXPECT_FLOAT_EQ(e->MauerHoeheRechts, 0.6f);
    EXPECT_EQ(e->Einzelteile.Count(), 0);
}

TEST_F(Mauersockel, TexturAusDerMauerwerkstabelle)
{
    struct Fall {
        const char* material;
        const char* datei;
    };
    // Names match case-sensitively, so "putz" misses "Putz"; a miss, a row beyond the count and an
    // empty name all give an empty file name.
    for (const Fall& fall : {Fall{"Klinker", "klinker_rot.BMP"}, Fall{"Putz", "putz.BMP"}, Fall{"putz", ""},
                             Fall{"Naturstein", ""}, Fall{"", ""}})
        EXPECT_EQ(CFassadenelement::MauerwerkTexturDatei(fall.material), fall.datei) << fall.material;
    EXPECT_EQ(CFassadenelement::MauerwerkTexturPfad(), "/texturen/Mauerwerk/");
}

TEST_F(Mauersockel, AusbauenNimmtNurDieMauer)
{
    e->Einzelteile.Add()->Art = "Stuetze";
    e->MauerEinbauen(0.24f, 0.3f, 0.3f, false, false);
    // The support added first keeps index 1, so the wall's parts follow it and item 2 is a wall
    // part.
    const auto id = e->Einzelteile.Item(2)->ID;
    e->MauerAusbauen();
    EXPECT_FALSE(player.ObjectExists(id));
    ASSERT_EQ(e->Einzelteile.Count(), 1);
    // A second removal, with no wall parts left, changes nothing.
    e->MauerAusbauen();
    EXPECT_EQ(e->Einzelteile.Count(), 1);
}

TEST_F(Mauersockel, VerweigerteErzeugungWirdEinmalGemeldetUndBehaeltIdNull)
{
    const auto objekte = player.ObjectIds();
    erzeugungVerweigern();
    // With creation refused, both parts are still kept with ID 0, and the refusal is reported once
    // for the whole wall, not once per part.
    e->MauerEinbauen(0.24f, 0.3f, 0.3f, false, false);
    ASSERT_EQ(e->Einzelteile.Count(), 2);
    EXPECT_EQ(e->Einzelteile.Item(1)->ID, 0);
    EXPECT_EQ(e->Einzelteile.Item(2)->ID, 0);
    EXPECT_EQ(meldungen.size(), 1u);
    // Removal drops parts with ID 0 without touching the scene, so the object list equals the
    // snapshot from before.
    e->MauerAusbauen();
    EXPECT_EQ(e->Einzelteile.Count(), 0);
    EXPECT_EQ(player.ObjectIds(), objekte);
}

TEST_F(Mauersockel, OhneUmrissKeinSockelUndKeineAenderung)
{
    e->Polypunkte = ColPunkt{};
    // The outline is checked before any setting is stored, so MauerDicke stays 0 after the throw.
    EXPECT_THROW(e->MauerEinbauen(0.24f, 0.3f, 0.3f, false, false), TalvError);
    EXPECT_FLOAT_EQ(e->MauerDicke, 0);
}

using Elementmarkierung = FassadenTest;

TEST_F(Elementmarkierung, UmrissDesElements)
{
    auto e = fassade({1.5})->Fassadenelemente.Item(1);
    umgebung->MarkierungVersteckt = true;
    // Drawing the marking clears the hidden flag, and the returned id names a scene object.
    const auto id = e->MarkierungDarstellen();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(player.ObjectExists(id));
    EXPECT_FALSE(umgebung->MarkierungVersteckt);
    // The marking covers the element's outline: 1.5 wide, 2 high.
    player.CurrentObject(id);
    EXPECT_NEAR(player.ObjectGetExtendX(false), 1.5, 1e-5);
    EXPECT_NEAR(player.ObjectGetExtendZ(false), 2.0, 1e-5);

    // When creation is refused the method returns 0, yet it still clears the flag.
    erzeugungVerweigern();
    umgebung->MarkierungVersteckt = true;
    EXPECT_EQ(e->MarkierungDarstellen(), 0);
    EXPECT_FALSE(umgebung->MarkierungVersteckt);
}

TEST_F(Elementmarkierung, IdsVergessenOhneLoeschen)
{
    auto e = fassade({1.0})->Fassadenelemente.Item(1);
    wg.Material_Wand = "Klinker";
    e->MauerEinbauen(0.24f, 0.3f, 0.3f, false, false);
    e->O2Cids = {e->MarkierungDarstellen()};
    e->ID_aco = 4;
    // The snapshot is taken once every object exists, so an equal list at the end shows that
    // nothing was deleted.
    const auto objekte = player.ObjectIds();

    // Forgetting clears the kept ids and ID_aco without deleting the objects they named.
    e->IdsVergessen();
    EXPECT_TRUE(e->O2Cids.empty());
    EXPECT_EQ(e->ID_aco, 0);
    e->MauerAusbauen(); // the wall parts name no object any more
    e->FensterObjekteLoeschen(&player);
    EXPECT_EQ(player.ObjectIds(), objekte);
}

} // namespace
