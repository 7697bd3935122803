// The model's collections and segment handles: 1-based access, keys, and handles that end with
// the removal of their segment.
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

namespace {

// Collections count from 1: both Item(0) and Item(Count() + 1) fail as out of range, a missing key
// fails as an invalid argument, and a second Add with a key already present is refused.
TEST(ModellSammlungen, EinsBasiertMitSchluesselnUndFehlernummern)
{
    ColFassade fassaden;
    const auto erste = fassaden.Add();
    const auto zweite = fassaden.Add("Front");
    EXPECT_EQ(fassaden.Count(), 2);
    EXPECT_EQ(erste->Index, 1);
    EXPECT_EQ(zweite->Index, 2);
    EXPECT_EQ(fassaden.Item(1), erste);
    EXPECT_EQ(fassaden.Item("Front"), zweite);

    // Each case pairs a call with the error number its TalvError must carry; a call that throws
    // nothing is reported as a failure instead of passing silently.
    struct Fall { std::function<void()> aufruf; long nummer; };
    const Fall faelle[] = {
        {[&] { fassaden.Item(0); }, ColPunktFehler::IndexAusserhalb},
        {[&] { fassaden.Item(3); }, ColPunktFehler::IndexAusserhalb},
        {[&] { fassaden.Item("Fehlt"); }, ColPunktFehler::UngueltigesArgument},
        {[&] { fassaden.Add("Front"); }, ColPunktFehler::SchluesselVorhanden},
    };
    for (const auto& fall : faelle) {
        try {
            fall.aufruf();
            ADD_FAILURE() << "kein Fehler, erwartet " << fall.nummer;
        } catch (const TalvError& e) {
            EXPECT_EQ(e.number, fall.nummer);
        }
    }
    EXPECT_EQ(fassaden.Count(), 2); // the refused key added nothing

    // Removing position 1 moves the second facade down to position 1, while its key still finds
    // it, so keys stay with the item and not with its place.
    fassaden.Remove(1);
    EXPECT_EQ(fassaden.Item(1), zweite);
    EXPECT_EQ(fassaden.Item("Front"), zweite);
}

TEST(ModellSammlungen, ElementeUndBalkonplattenStartenLeer)
{
    ColBalkonplatte balkone;
    const auto platte = balkone.Add();
    // Item(Count()) is the item just added, so Add appends at the end.
    EXPECT_EQ(balkone.Item(balkone.Count()), platte);
    EXPECT_EQ(platte->Poly.Count(), 0);
    EXPECT_EQ(platte->ID, 0);

    CFassade fassade;
    const auto element = fassade.Fassadenelemente.Add("E");
    EXPECT_EQ(element->indx, 0);           // the caller sets place and owner
    EXPECT_EQ(element->Fassade, nullptr);
    fassade.Fassadenelemente.Remove("E");
    EXPECT_EQ(fassade.Fassadenelemente.Count(), 0);
}

TEST(ModellSammlungen, AddMitLeeremSchluesselUndItemCountSindDasselbeSegment)
{
    CWintergarten wg;
    // An empty key still appends at the end, the same as Add() without a key.
    const auto s = wg.Segmente.Add("");
    EXPECT_EQ(wg.Segmente.Item(wg.Segmente.Count()), s);
}

TEST(SegmentHandles, EntfernenBeendetJedenVerweis)
{
    CWintergarten wg;
    const auto links = wg.Segmente.Add();
    auto rechts = wg.Segmente.Add();
    // Each segment points back to the model, which GetIndex needs in order to find it in the
    // collection.
    links->TALV = rechts->TALV = &wg;
    links->Rechtsdaneben = rechts;
    rechts->Linksdaneben = links;
    wg.LinksAussen = links;
    wg.RechtsAussen = rechts;
    wg.MarkiertesSegment = rechts;
    const auto fassade = links->Fassaden.Add();
    // The record's first node refers to the right segment with point index 3; only one node is
    // stored.
    fassade->Knoten = {std::int32_t{11}, std::int32_t{3}, std::int32_t{2}, SegmentRef(rechts), true, 1.0, 2.0, 3.0};
    const auto knoten = links->Knoten.Add(0, 0, 0);
    knoten->Tag = SegmentHandle::AlsTag(rechts);

    EXPECT_EQ(rechts->GetIndex(), 2);
    EXPECT_TRUE(SegmentHandle::Ist(wg.MarkiertesSegment, rechts.get()));
    EXPECT_EQ(fassade->KnotenSegment(1), rechts);
    EXPECT_EQ(fassade->KnotenPunktIndex(1), 3);

    // A raw pointer and a weak_ptr are kept so identity and expiry can be checked later without
    // holding the segment alive.
    CSegment* const entfernt = rechts.get();
    std::weak_ptr<CSegment> beobachter = rechts;
    // Chain links, ends, mark, node record and tag hold no ownership, so once the test's reference
    // goes, each of them resolves to null.
    wg.Segmente.Entfernen(2);
    // The test's own reference is the last one; dropping it ends the segment everywhere.
    rechts.reset();

    EXPECT_TRUE(beobachter.expired());
    EXPECT_EQ(SegmentHandle::Sperren(wg.RechtsAussen), nullptr);
    EXPECT_EQ(SegmentHandle::Sperren(links->Rechtsdaneben), nullptr);
    EXPECT_FALSE(SegmentHandle::Ist(wg.MarkiertesSegment, entfernt));
    EXPECT_EQ(fassade->KnotenSegment(1), nullptr);
    EXPECT_EQ(SegmentHandle::AusTag(knoten->Tag), nullptr);
    EXPECT_THROW(fassade->KnotenSegment(2), TalvError); // no second node in the record
}

TEST(SegmentHandles, GetIndexEinesEntferntenSegmentsIstNull)
{
    CWintergarten wg;
    const auto s = wg.Segmente.Add();
    s->TALV = &wg;
    // Once removed, a segment reports index 0 instead of its former position.
    wg.Segmente.Entfernen(1);
    EXPECT_EQ(s->GetIndex(), 0);
}

// Facades on a later segment count too, not just those on the first.
TEST(HatFassaden, LeereKetteUndFassadenNurAmLetztenSegment)
{
    CWintergarten wg;
    EXPECT_FALSE(wg.HatFassaden());
    wg.Segmente.Add();
    wg.Segmente.Add();
    EXPECT_FALSE(wg.HatFassaden());
    wg.Segmente.Item(2)->Fassaden.Add();
    EXPECT_TRUE(wg.HatFassaden());
}

// A new model starts with both building points present, an empty chain and no left end.
TEST(CWintergartenNeu, BeideEndenOffenUndBauPunktLwNull)
{
    const CWintergarten wg;
    EXPECT_TRUE(wg.BauPunktLVorhanden);
    EXPECT_TRUE(wg.BauPunktRVorhanden);
    EXPECT_EQ(wg.BauPunktLw, 0);
    EXPECT_EQ(wg.Segmente.Count(), 0);
    EXPECT_EQ(wg.Balkone.Count(), 0);
    EXPECT_EQ(SegmentHandle::Sperren(wg.LinksAussen), nullptr);
}

} // namespace
