// The segment collection: creation, positions, and the removal with its clean-up of window
// objects, window positions, accessories and the marked element.
#include "TestModell.h"
#include "support/TestSupport.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/ColSegment.h"
#include "model/ModellUmgebung.h"
#include "platform/db/Connection.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace T = TALVDeklarationen;

// Collection positions are 1-based: after the first Add, Item(Count()) is that segment. Removing
// position 2 of three moves c from 3 to 2 and leaves Count at 2. A null player is accepted by
// Remove here.
TEST(SegmentSammlung, AddUndPositionen)
{
    ColSegment col;
    const auto a = col.Add();
    EXPECT_EQ(col.Item(col.Count()), a);
    const auto b = col.Add(), c = col.Add();
    // Taken before the removal. Locking it afterwards still yields b because the test's own b
    // keeps the segment alive after the collection lets go of it.
    SegmentRef weg = b;
    col.Remove(2, nullptr);
    EXPECT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(2), c); // the later ones move down
    EXPECT_EQ(SegmentHandle::Sperren(weg), b); // the test still holds it
    // With two segments left, position 3 is out of range, and Remove throws rather than ignoring
    // it.
    EXPECT_THROW(col.Remove(3, nullptr), TalvError);
}

// Before the removal a is at 1 and b at 2. Removing position 1 takes a out, so a reports 0 and b
// moves down to 1. GetIndex follows the segment's current position.
TEST(SegmentSammlung, GetIndexNachDemEntfernen)
{
    CWintergarten wg;
    auto a = TestModell::NeuesSegment(wg), b = TestModell::NeuesSegment(wg);
    EXPECT_EQ(b->GetIndex(), 2);
    wg.Segmente.Remove(1, nullptr);
    EXPECT_EQ(a->GetIndex(), 0);
    EXPECT_EQ(b->GetIndex(), 1);
}

// The removal tests need a player and constructor in the scene so that segments build real
// objects, the test models registered, a plain model environment and captured messages. They also
// need an offer database whose rows the removal must delete.
class SegmentEntfernen : public ::testing::Test {
protected:
    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        Szene().Preview1 = &player;
        Szene().O2cConst = &konstruktor;
        SegmentModelle::Zuruecksetzen();
        TestModell::Registrieren();
        liste = std::make_shared<ModellUmgebung>();
        ModellUmgebung::Setzen(liste);
        T::ProgrammVersion = "6.04";
        wg.BauPunktLw = 180;
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });

        T::PfadAuftragsdaten = (tmp / "Auftragsdaten.mdb").string();
        T::ConAuftragsdaten = platform::db::Connection::open(T::PfadAuftragsdaten, platform::db::OpenMode::Create);
        // The offer id 7 matches the An7 prefix of the tables created below, which the removal is
        // expected to change.
        T::IDAngebot = 7;
        db().execute("CREATE TABLE An7Positionen (ID INTEGER PRIMARY KEY, Bezeichnung TEXT)");
        db().execute("CREATE TABLE An7Zubehoer (ID INTEGER PRIMARY KEY, Idfenster TEXT)");
        // Positions 11, 12 and 13 each get two accessory rows with Idfenster holding the id as
        // text. Removing the segment with position 11 should therefore leave 2 positions and 4
        // accessory rows.
        for (const int id : {11, 12, 13}) {
            db().execute("INSERT INTO An7Positionen (ID) VALUES (?)", {platform::db::Value(std::int64_t(id))});
            db().execute("INSERT INTO An7Zubehoer (Idfenster) VALUES (?)", {platform::db::Value(std::to_string(id))});
            db().execute("INSERT INTO An7Zubehoer (Idfenster) VALUES (?)", {platform::db::Value(std::to_string(id))});
        }
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        ModellUmgebung::Setzen(nullptr);
        SegmentModelle::Zuruecksetzen();
        T::ConAuftragsdaten.reset();
        SzenenZustandZuruecksetzen();
    }
    platform::db::Connection& db() { return *T::ConAuftragsdaten; }
    // Returns the first column of the first row as an integer. It is used only with COUNT(*)
    // queries.
    std::int64_t anzahl(const std::string& sql)
    {
        auto rs = db().query(sql);
        return rs.value(0).toInt();
    }
    // One object in the view standing for a window unit.
    std::int32_t fensterobjekt()
    {
        // The local collection goes out of scope, but the object stays in the player. Only its id
        // is kept.
        ColEinzelteil teile;
        return teile.Erzeugen(0, 0, 0, 1, 0, 0, 0.1, 0.1, 0, 1, 1, 1, 1, 0, 0, "", "", 1, konstruktor, player, "Fenster",
                              0, 1, 0, 0, 0, 0, 0, 0);
    }
    // Builds a test segment and gives its first facade element a position id plus three player
    // objects: one in ID_aco and two in O2Cids. Removing the segment must delete all three.
    SegmentZeiger segmentMitFenster(std::int32_t positionsId)
    {
        auto s = TestModell::NeuesSegment(wg);
        s->Konstruieren("rechts");
        auto& e = *s->Fassaden.Item(1)->Fassadenelemente.Item(1);
        e.ID_Position = positionsId;
        e.ID_aco = fensterobjekt();
        e.O2Cids = {fensterobjekt(), fensterobjekt()};
        return s;
    }

    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    testsupport::TempDir tmp;
    CWintergarten wg;
    std::shared_ptr<ModellUmgebung> liste; // the model's own: no offers wired
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
};

TEST_F(SegmentEntfernen, FensterPositionenUndZubehoerGehenMit)
{
    const auto bleibt = segmentMitFenster(12);
    const auto s = segmentMitFenster(11);
    T::MarkierteZeilePositionen = 2;
    T::MarkierteZeileZubehoer = 3;
    const auto& e = *s->Fassaden.Item(1)->Fassadenelemente.Item(1);
    const auto fenster = std::vector<std::int32_t>{e.ID_aco, e.O2Cids[0], e.O2Cids[1]};
    // The segment's own first part. ASSERT_GT makes sure a real object was built, so the
    // hidden-not-deleted check below means something.
    const auto teil = s->Einzelteile.Item(1)->ID;
    ASSERT_GT(teil, 0);

    wg.Segmente.Remove(2, &player);

    EXPECT_EQ(wg.Segmente.Count(), 1);
    for (const auto id : fenster) EXPECT_FALSE(player.ObjectExists(id)) << id;
    // e still refers into s, which the test holds, so the cleared O2Cids can be read after the
    // removal.
    EXPECT_TRUE(e.O2Cids.empty());
    // The segment's own parts are hidden, not deleted: the segment may still be rebuilt.
    EXPECT_TRUE(player.ObjectExists(teil));
    EXPECT_FALSE(player.ObjectVisible(teil));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Positionen WHERE ID = 11"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Positionen"), 2);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Zubehoer WHERE Idfenster = '11'"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Zubehoer"), 4);
    // The removal resets both marked row indexes that the test set to 2 and 3.
    EXPECT_EQ(T::MarkierteZeilePositionen, 0);
    EXPECT_EQ(T::MarkierteZeileZubehoer, 0);
    // The other segment's window stays.
    EXPECT_TRUE(player.ObjectExists(bleibt->Fassaden.Item(1)->Fassadenelemente.Item(1)->ID_aco));
    // Both tables exist, so nothing is reported. Compare the missing-table test below.
    EXPECT_TRUE(meldungen.empty());
}

// With no list of positions at all the rows go just the same: rows left behind would still be
// priced and printed with the offer. (The list and the totals follow where the offers are wired:
// tests/programm.)
TEST_F(SegmentEntfernen, OhneListeGehenDieZeilenTrotzdem)
{
    const auto s = segmentMitFenster(11);
    const auto fenster = s->Fassaden.Item(1)->Fassadenelemente.Item(1)->ID_aco;
    // Only the accessory row mark is set here; the check at the end shows the removal still resets
    // it.
    T::MarkierteZeileZubehoer = 3;
    wg.Segmente.Remove(1, &player);
    EXPECT_FALSE(player.ObjectExists(fenster));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Positionen WHERE ID = 11"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Positionen"), 2);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Zubehoer"), 4);
    EXPECT_EQ(T::MarkierteZeileZubehoer, 0);
    EXPECT_TRUE(meldungen.empty());
}

// An offer without accessory table: the user is told which table is missing, and the removal
// goes on.
TEST_F(SegmentEntfernen, FehlendeZubehoertabelleWirdGemeldet)
{
    // The table is dropped before the segment exists. The removal must then report exactly one
    // message naming the table, still delete position 11 (3 rows to 2) and still remove the
    // segment.
    db().execute("DROP TABLE An7Zubehoer");
    segmentMitFenster(11);
    wg.Segmente.Remove(1, &player);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("An7Zubehoer"), std::string::npos);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM An7Positionen"), 2);
    EXPECT_EQ(wg.Segmente.Count(), 0);
}

TEST_F(SegmentEntfernen, MarkiertesElementUndSeineMarkierungGehenMit)
{
    const auto andere = segmentMitFenster(12);
    // Position 0, so no offer rows are involved; only the marking is under test.
    const auto s = segmentMitFenster(0);
    const auto element = s->Fassaden.Item(1)->Fassadenelemente.Item(1);
    const auto markierung = fensterobjekt();
    // The marking is set directly on the environment. Its id is a real player object, so the
    // removal can be seen deleting it.
    liste->MarkiertesFassadenelement = element;
    liste->ID_MarkiertesFassadenelement = markierung;
    wg.Segmente.Remove(2, &player);
    EXPECT_EQ(liste->MarkiertesFassadenelement.lock(), nullptr);
    EXPECT_EQ(liste->ID_MarkiertesFassadenelement, 0);
    EXPECT_FALSE(player.ObjectExists(markierung));

    // An element of another segment stays marked.
    const auto anderesElement = andere->Fassaden.Item(1)->Fassadenelemente.Item(1);
    liste->MarkiertesFassadenelement = anderesElement;
    // After the first removal only andere is left, so this new segment sits at position 2 again
    // and is the one removed.
    segmentMitFenster(0);
    wg.Segmente.Remove(2, &player);
    EXPECT_EQ(liste->MarkiertesFassadenelement.lock(), anderesElement);
}

} // namespace
