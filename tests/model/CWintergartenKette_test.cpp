// Adding and removing segments at the chain ends, and removing what stands on a segment.
#include "CWintergartenTestumgebung.h"

#include "model/SegmentParameter.h"
#include "platform/player/PlayerScene.h"
#include "scene/ColEinzelteil.h"

#include <algorithm>

// --- values a further segment takes from its neighbour --------------------------------------------

TEST(WerteVomNachbarn, SideValuesAreMirroredAndBevelsLimited)
{
    struct Fall {
        const char* name;
        std::function<void(CSegment&)> nachbar;
        std::string wo, was;
        std::function<void(const CSegment&)> pruefen;
    };
    const std::vector<Fall> faelle = {
        {"mirrored side depths", [](CSegment& o) { o.TiefeLinks = 2.5, o.TiefeRechts = 3.5; }, "links", "Modell 2",
         [](const CSegment& s) {
             EXPECT_EQ(s.TiefeRechts, 2.5);
             EXPECT_EQ(s.TiefeLinks, 3.5);
         }},
        {"bevel not 1 cm shorter than the depth", [](CSegment& o) { o.TiefeDerSchraege = 2.995; }, "rechts", "Modell 2",
         [](const CSegment& s) { EXPECT_EQ(s.TiefeDerSchraege, 1.5); }},
        {"bevel 2 cm shorter stays", [](CSegment& o) { o.TiefeDerSchraege = 2.98; }, "rechts", "Modell 2",
         [](const CSegment& s) { EXPECT_EQ(s.TiefeDerSchraege, 2.98); }},
        {"plate angle below 1", [](CSegment& o) { o.Tellerwinkel = 0.5; }, "rechts", "FreieEcke",
         [](const CSegment& s) { EXPECT_EQ(s.Tellerwinkel, 30); }},
        {"corner neighbour gives its facing depth",
         [](CSegment& o) { o.Bezeichnung = "Modell 4 halb", o.TiefeRechts = 2.4, o.DachueberstandRe = 0.3; }, "rechts",
         "Modell 5 halb",
         [](const CSegment& s) {
             EXPECT_EQ(s.Tiefe, 2.4);
             EXPECT_EQ(s.TiefeLinks, 2.4);
             EXPECT_EQ(s.Dachueberstand, 0.3);
         }},
        {"kinked roof beside a segment without kinks", [](CSegment&) {}, "rechts", "Solarknickabschluss rechts",
         [](const CSegment& s) {
             EXPECT_DOUBLE_EQ(s.TiefeKnickVorne, 1);
             EXPECT_DOUBLE_EQ(s.TiefeKnickHinten, 2);
             EXPECT_DOUBLE_EQ(s.HoeheKnickVorne, 2.5);
             EXPECT_DOUBLE_EQ(s.HoeheKnickHinten, 2 + 5.0 / 6);
         }},
        {"inner overhang from the neighbour's outer one, else the front one",
         [](CSegment& o) { o.Dachueberstand = 0.2, o.DachueberstandLi = 0; }, "links", "Modell 2",
         [](const CSegment& s) {
             EXPECT_EQ(s.DachueberstandRe, 0.2);
             EXPECT_EQ(s.DachueberstandLi, 0);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CSegment o, s;
        o.Breite = 2, o.Tiefe = 3, o.Wandhoehe = 3, o.Fronthoehe = 2, o.Tellerwinkel = 30, o.Bezeichnung = "Modell 1";
        o.wo = "rechts";
        fall.nachbar(o);
        CWintergarten::WerteVomNachbarn(s, o, fall.wo, fall.was);
        EXPECT_TRUE(s.EndstuetzeL && s.EndstuetzeR);
        EXPECT_EQ(s.MitGlas, 1);
        fall.pruefen(s);
    }
}

// The joint's table is the copy and the message at once: a row of the new segment at the joint
// follows from exactly the rows of its neighbour that the table names, for every kind of
// neighbour, both ends and a corner or plain new segment. Each length row of the neighbour is
// moved in turn; the joint rows that name it must change, the others must not.
TEST(WerteVomNachbarn, JointRowsFollowExactlyTheNamedRows)
{
    const char* nachbarn[] = {"1. Grundmodell", "Modell 2", "Modell 2a", "Modell 3", "Modell 3a",
                              "Modell 4 halb", "Modell 5 halb", "Innenecke", "Modell 11"};
    const auto basis = [](const char* name, const std::string& seite, bool aussenUeberstand) {
        CSegment o;
        o.Bezeichnung = name, o.wo = seite;
        o.Breite = 2, o.Tiefe = 3, o.Wandhoehe = 3, o.Fronthoehe = 2, o.Tellerwinkel = 30, o.TiefeDerSchraege = 1.2;
        o.TiefeLinks = 2.5, o.TiefeRechts = 3.5, o.Dachueberstand = 0.2;
        o.DachueberstandLi = o.DachueberstandRe = aussenUeberstand ? 0.3 : 0;
        return o;
    };
    for (const char* name : nachbarn)
        for (const std::string seite : {"links", "rechts"})
            for (const std::string wo : {"links", "rechts"})
                for (const std::string was : {"Modell 2", "Innenecke"})
                    for (const bool aussenUeberstand : {false, true}) {
                        SCOPED_TRACE(std::string(name) + " an " + seite + ", neu " + was + " " + wo +
                                     (aussenUeberstand ? ", mit Seitenüberstand" : ""));
                        const CSegment o = basis(name, seite, aussenUeberstand);
                        CSegment vorher;
                        CWintergarten::WerteVomNachbarn(vorher, o, wo, was);
                        const auto anschluss = CWintergarten::Anschluesse(o, wo, was);
                        ASSERT_EQ(anschluss.size(), 6u);
                        for (const auto& a : anschluss)
                            EXPECT_EQ(vorher.*(SegmentParameter::ZeileVon(a.zeile)->laenge), a.wert) << a.zeile;
                        for (const auto& quelle : SegmentParameter::Zeilen()) {
                            if (quelle.art != SegmentParameter::Art::Laenge) continue;
                            CSegment verschoben = o, nachher;
                            verschoben.*(quelle.laenge) += 0.125;
                            // A side overhang of 0 means "none" and is not a value to move.
                            if ((quelle.nummer == 41 || quelle.nummer == 42) && !aussenUeberstand) continue;
                            CWintergarten::WerteVomNachbarn(nachher, verschoben, wo, was);
                            for (const auto& a : anschluss) {
                                double CSegment::*glied = SegmentParameter::ZeileVon(a.zeile)->laenge;
                                const bool genannt =
                                    std::find(a.quellen.begin(), a.quellen.end(), quelle.nummer) != a.quellen.end();
                                EXPECT_EQ(nachher.*glied != vorher.*glied, genannt)
                                    << "Zeile " << a.zeile << " nach Zeile " << quelle.nummer;
                            }
                        }
                    }
}

// A "Modell 2a" neighbour on the side the new segment is added to hands on the part behind its
// bevel: the depth there, the height its roof has at that depth as the front height, and its wall
// height; on the other side its whole depth and front height. Worked out by hand for a neighbour 3 m
// deep with a bevel of 1,2 m whose roof falls from 3 m to 2 m: 3 - 1,2 = 1,8 m deep, and the roof
// falls 1 m over 3 m, 0,4 m over the bevel, so it stands 2 + 0,4 = 2,4 m high there.
TEST(WerteVomNachbarn, Modell2aHandsOnThePartBehindItsBevel)
{
    const struct {
        const char *seite, *wo, *was;
        double tiefe, fronthoehe, wandhoehe;
    } faelle[] = {
        {"links", "links", "Modell 2", 1.8, 2.4, 3},   {"rechts", "rechts", "Modell 2", 1.8, 2.4, 3},
        {"links", "links", "Innenecke", 1.8, 2.4, 3},  {"rechts", "links", "Modell 2", 3, 2, 3},
        {"links", "rechts", "Innenecke", 3, 2, 3},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string("Nachbar an ") + f.seite + ", neu " + f.was + " " + f.wo);
        CSegment o, neu;
        o.Bezeichnung = "Modell 2a", o.wo = f.seite;
        o.Breite = 2, o.Tiefe = 3, o.Wandhoehe = 3, o.Fronthoehe = 2, o.TiefeDerSchraege = 1.2;
        o.TiefeLinks = 2.5, o.TiefeRechts = 3.5, o.Dachueberstand = 0.2;
        CWintergarten::WerteVomNachbarn(neu, o, f.wo, f.was);
        EXPECT_NEAR(neu.Tiefe, f.tiefe, 1e-12);
        EXPECT_NEAR(neu.Fronthoehe, f.fronthoehe, 1e-12);
        EXPECT_NEAR(neu.Wandhoehe, f.wandhoehe, 1e-12);
    }
}

// --- adding ------------------------------------------------------------------------------------------

TEST_F(WintergartenKette, AClosedEndRefusesAllButFreeElements)
{
    const auto a = segment(Kettentest::Name, "links");
    wg->BauPunktRVorhanden = false;
    wg->SegmentHinzufuegen("rechts", "Modell 2");
    EXPECT_EQ(wg->Segmente.Count(), 1);
    ASSERT_EQ(umgebung->Nachrichten.size(), 1u);
    EXPECT_EQ(umgebung->Nachrichten[0], "Rechts nicht mehr möglich");
    EXPECT_TRUE(a->Rechtsdaneben.expired());
}

// A failure while the new segment is built leaves the chain as it was: no half-built segment in
// the collection or in the links, no parts of it in the view, the building points and the
// neighbour's offset untouched.
TEST_F(WintergartenKette, AFailedAddLeavesTheChainAsItWas)
{
    const auto a = segment(Kettentest::Name, "links");
    a->VersatzNachVorneVonLinksAus = 0.25;
    wg->BauPunktLx = -2, wg->BauPunktLy = 0.5, wg->FileVersion = "6.04";
    const auto objekteVorher = player.objects().size();

    // The construction reports its failure once; the segment that is not whole is not added.
    EXPECT_NO_THROW(wg->SegmentHinzufuegen("links", Kettentest::Abbruch, 10, 0.5));
    ASSERT_EQ(umgebung->Nachrichten.size(), 1u);
    EXPECT_NE(umgebung->Nachrichten[0].find("Fehler in"), std::string::npos) << umgebung->Nachrichten[0];

    ASSERT_EQ(Kettentest::Reihenfolge(), std::vector<std::string>{"Kettentest Abbruch/links"}); // it did start
    EXPECT_EQ(wg->Segmente.Count(), 1);
    EXPECT_TRUE(a->Linksdaneben.expired());
    EXPECT_TRUE(SegmentHandle::Gleich(wg->LinksAussen, a));
    EXPECT_TRUE(SegmentHandle::Gleich(wg->RechtsAussen, a));
    EXPECT_EQ(a->VersatzNachVorneVonLinksAus, 0.25);
    EXPECT_EQ(wg->BauPunktLx, -2);
    EXPECT_EQ(wg->BauPunktLy, 0.5);
    EXPECT_EQ(wg->FileVersion, "6.04");
    std::size_t sichtbar = 0;
    for (const auto& [id, objekt] : player.objects()) sichtbar += objekt->visible ? 1 : 0;
    EXPECT_EQ(sichtbar, objekteVorher);
}

TEST_F(WintergartenKette, AFurtherSegmentIsLinkedAtItsEndWithItsOffsets)
{
    wg->SegmentHinzufuegen("links", Kettentest::Name);
    const auto a = wg->Segmente.Item(1);
    EXPECT_EQ(a->Breite, 2);
    EXPECT_EQ(a->Tiefe, 3);
    wg->SegmentHinzufuegen("links", Kettentest::Name, 0, 0.5, "Glas.bmp", 0.3);
    const auto b = wg->Segmente.Item(2);
    EXPECT_TRUE(SegmentHandle::Gleich(wg->LinksAussen, b));
    EXPECT_TRUE(SegmentHandle::Gleich(wg->RechtsAussen, a));
    EXPECT_TRUE(SegmentHandle::Ist(b->Rechtsdaneben, a.get()));
    EXPECT_TRUE(SegmentHandle::Ist(a->Linksdaneben, b.get()));
    EXPECT_EQ(b->VersatzNachVorneVonLinksAus, 0);
    EXPECT_EQ(a->VersatzNachVorneVonLinksAus, -0.5);
    EXPECT_EQ(b->AbweichendeGlasTextur, "Glas.bmp");
    EXPECT_FALSE(umgebung->SpeichernNichtNachfragen);
}

// --- a new conservatory --------------------------------------------------------------------------

// A version left from an opened old template would place the new segments by the old rule.
TEST_F(WintergartenKette, ANewConservatoryForgetsTheOldTemplatesVersion)
{
    segment(Kettentest::Name, "links");
    wg->FileVersion = "3.05";
    wg->Kun_Name = "Muster";
    wg->ID_Rinne = 17;
    wg->Szenenwerte.MasseVonLinks = 1;
    wg->BauPunktRVorhanden = false;
    wg->NeuerWintergarten();
    ASSERT_EQ(Kettentest::Reihenfolge(), std::vector<std::string>{"1. Grundmodell/links"});
    EXPECT_EQ(Kettentest::Stand().protokoll[0].FileVersion, "");
    EXPECT_EQ(Kettentest::Stand().protokoll[0].ID_Rinne, 0);
    EXPECT_NE(wg->FileVersion, "3.05");
    EXPECT_EQ(wg->Kun_Name, "");
    EXPECT_EQ(wg->Szenenwerte.MasseVonLinks, 0);
    EXPECT_EQ(wg->Szenenwerte.MasseVonVorne, 1);
    EXPECT_TRUE(wg->BauPunktRVorhanden);
}

// --- removing ------------------------------------------------------------------------------------

TEST_F(WintergartenKette, RemovingTheLastSegmentCleansItUpLikeAnyOther)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto fassade = a->Fassaden.Add();
    const auto element = fassade->Fassadenelemente.Add();
    element->Fassade = fassade.get();
    element->O2Cids = {41, 42};
    const auto platte = wg->Balkone.Add();
    platte->ID = 43;
    wg->SegmentLoeschen("links");
    EXPECT_EQ(wg->Balkone.Count(), 1);
    EXPECT_EQ(platte->ID, 0); // its object went with the scene
    EXPECT_EQ(wg->Segmente.Count(), 0);
    EXPECT_TRUE(element->O2Cids.empty()); // the window objects went through the clean-up
    EXPECT_TRUE(wg->LinksAussen.expired());
    EXPECT_EQ(wg->BauPunktLw, 180);
    EXPECT_TRUE(umgebung->Nachrichten.empty());
}

TEST_F(WintergartenKette, AMarkedEndSegmentIsNotRemovedAsCurrent)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto b = segment(Kettentest::Name, "rechts", a);
    wg->MarkiertesSegment = b;
    wg->SegmentLoeschen("aktuell");
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_EQ(umgebung->Fehlermeldungen, std::vector<std::string>{"Fehler in Segmentlöschen"});
    EXPECT_TRUE(umgebung->Nachrichten.empty());
}

TEST_F(WintergartenKette, RemovingAnEndMovesTheEndAndReopensItsBuildingPoint)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto b = segment(Kettentest::Name, "rechts", a);
    const auto c = segment(Kettentest::Name, "rechts", b);
    b->AnschlussRX = 4, b->AnschlussRY = 0.5, b->AnschlussRWz = 10;
    wg->BauPunktRVorhanden = false;
    wg->SegmentLoeschen("rechts");
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_TRUE(SegmentHandle::Gleich(wg->RechtsAussen, b));
    EXPECT_TRUE(b->Rechtsdaneben.expired());
    EXPECT_EQ(wg->BauPunktRx, 4);
    EXPECT_EQ(wg->BauPunktRw, 10);
    EXPECT_TRUE(wg->BauPunktRVorhanden);
    EXPECT_TRUE(SegmentHandle::Gleich(wg->MarkiertesSegment, b));
}

// --- what stands on a segment ----------------------------------------------------------------------

namespace {

// A free facade whose nodes were picked on the given segments, one record each.
void freieFassadeAuf(const SegmentZeiger& f, std::initializer_list<SegmentZeiger> traeger)
{
    const auto fassade = f->Fassaden.Add();
    fassade->Segment = f;
    for (const auto& t : traeger) {
        const KnotenWert record[8] = {std::int32_t{0}, std::int32_t{1}, std::int32_t{1}, SegmentRef(t), false, 0.0, 0.0, 0.0};
        fassade->Knoten.insert(fassade->Knoten.end(), std::begin(record), std::end(record));
    }
}

void freiesBauteilAuf(const SegmentZeiger& p, const SegmentZeiger& traeger)
{
    const auto punkt = p->Knoten.Add(0, 0, 0, "");
    punkt->Tag = SegmentHandle::AlsTag(traeger);
    punkt->V = 1;
}

} // namespace

TEST_F(WintergartenKette, AFreeFacadeIsFoundByAnyOfItsNodeRecords)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto b = segment(Kettentest::Name, "rechts", a);
    const auto f = segment("FreieFassade", "rechts", b);
    freieFassadeAuf(f, {b, a}); // a only in the second record (entry 12)
    EXPECT_TRUE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*f, false)); // nothing stands on the facade
    EXPECT_TRUE(umgebung->Fragen.empty());
    umgebung->Antworten = {true};
    EXPECT_TRUE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*a, false));
    EXPECT_EQ(umgebung->Fragen.size(), 1u);
    EXPECT_EQ(wg->Segmente.Count(), 2);
}

// Every question comes before any removal: a "no" to the second leaves the free facade that the
// first question already agreed to remove.
TEST_F(WintergartenKette, ANoToALaterQuestionRemovesNothing)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto f = segment("FreieFassade", "rechts", a);
    const auto p = segment("FreiesBauteil_Sparren", "rechts", f);
    freieFassadeAuf(f, {a});
    freiesBauteilAuf(p, a);
    umgebung->Antworten = {true, false};

    EXPECT_FALSE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*a, false));
    EXPECT_EQ(umgebung->Fragen.size(), 2u);
    EXPECT_EQ(wg->Segmente.Count(), 3);
    EXPECT_TRUE(SegmentHandle::Ist(a->Rechtsdaneben, f.get()));
}

// What stands on a removed dependant goes too: a free part picked on a free facade that stands
// on the deleted segment.
TEST_F(WintergartenKette, DependantsOfDependantsAreRemovedToo)
{
    const auto a = segment(Kettentest::Name, "links");
    const auto b = segment(Kettentest::Name, "rechts", a);
    const auto f = segment("FreieFassade", "rechts", b);
    const auto p = segment("FreiesBauteil_Glas", "rechts", f);
    freieFassadeAuf(f, {a});
    freiesBauteilAuf(p, f);
    umgebung->Antworten = {true, true};

    EXPECT_TRUE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*a, false));
    EXPECT_EQ(umgebung->Fragen.size(), 2u);
    ASSERT_EQ(wg->Segmente.Count(), 2);
    EXPECT_TRUE(f.use_count() == 1 || wg->Segmente.Item(2) == b);
    EXPECT_TRUE(SegmentHandle::Gleich(wg->RechtsAussen, b));
    EXPECT_TRUE(b->Rechtsdaneben.expired());
}

TEST_F(WintergartenKette, WithoutDependantsNothingIsAsked)
{
    const auto a = segment(Kettentest::Name, "links");
    segment(Kettentest::Name, "rechts", a);
    EXPECT_TRUE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*a, true));
    EXPECT_TRUE(umgebung->Fragen.empty());
    EXPECT_EQ(wg->Segmente.Count(), 2);
}

// Segment a carries a free facade f, a free part p and a balcony plate (two of its outline points
// on a): the chain a b f p. b beside a carries nothing.
class WasAufEinemSegmentSteht : public WintergartenKette {
protected:
    void SetUp() override
    {
        WintergartenKette::SetUp();
        a = segment(Kettentest::Name, "links");
        b = segment(Kettentest::Name, "rechts", a);
        f = segment("FreieFassade", "rechts", b);
        p = segment("FreiesBauteil_Sparren", "rechts", f);
        freieFassadeAuf(f, {a});
        freiesBauteilAuf(p, a);
        const auto platte = wg->Balkone.Add();
        for (int i = 0; i < 2; ++i) platte->Poly.Add(i, 0, 0, "")->Tag = SegmentHandle::AlsTag(a);
        platte->ID = plattenObjekt = player.addSceneObject(std::make_unique<o2c::SceneObject>());
    }

    // Each case of a table on a conservatory of its own, as a test of its own would be.
    void vonVorn()
    {
        TearDown();
        SetUp();
    }

    std::vector<SegmentZeiger> kette() const
    {
        std::vector<SegmentZeiger> k;
        for (const auto& s : wg->Segmente) k.push_back(s);
        return k;
    }

    SegmentZeiger a, b, f, p;
    std::int32_t plattenObjekt = 0;
};

// Each query finds its kind on a and nothing on b; each removal takes exactly its kind off a,
// without a question, and closes the chain over a removed segment; on b it changes nothing.
TEST_F(WasAufEinemSegmentSteht, EachQueryAndRemovalTakesItsOwnKind)
{
    struct Fall {
        const char* art;
        bool (*abfrage)(const CSegment&);
        void (*entfernen)(const CSegment&);
        std::function<void()> pruefen;
    };
    const Fall faelle[] = {
        {"free facade", Funktionen::SegmentIstFassadenKnoten, Funktionen::AbhaengigeFassadenSegmenteLoeschen,
         [this] {
             EXPECT_EQ(kette(), (std::vector<SegmentZeiger>{a, b, p}));
             EXPECT_TRUE(SegmentHandle::Ist(b->Rechtsdaneben, p.get()));
             EXPECT_TRUE(SegmentHandle::Ist(p->Linksdaneben, b.get()));
             EXPECT_EQ(wg->Balkone.Count(), 1);
         }},
        {"free part", Funktionen::SegmentIstKnotenTag, Funktionen::AbhaengigeKnotenSegmenteLoeschen,
         [this] {
             EXPECT_EQ(kette(), (std::vector<SegmentZeiger>{a, b, f}));
             EXPECT_TRUE(f->Rechtsdaneben.expired());
             EXPECT_TRUE(SegmentHandle::Gleich(wg->RechtsAussen, f));
             EXPECT_EQ(wg->Balkone.Count(), 1);
         }},
        {"balcony plate", Funktionen::SegmentIstBalkonPunkt, Funktionen::AbhaengigeBalkoneLoeschen,
         [this] {
             EXPECT_EQ(kette(), (std::vector<SegmentZeiger>{a, b, f, p}));
             EXPECT_EQ(wg->Balkone.Count(), 0);
             EXPECT_FALSE(player.ObjectExists(plattenObjekt)); // hidden before it went
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        vonVorn();
        EXPECT_TRUE(fall.abfrage(*a));
        EXPECT_FALSE(fall.abfrage(*b));
        fall.entfernen(*b);
        EXPECT_EQ(kette(), (std::vector<SegmentZeiger>{a, b, f, p}));
        EXPECT_EQ(wg->Balkone.Count(), 1);
        fall.entfernen(*a);
        fall.pruefen();
        EXPECT_FALSE(fall.abfrage(*a));
        EXPECT_TRUE(umgebung->Fragen.empty());
    }
}

// The delete command's road: one question per kind, all of them before anything is removed, so
// a "no" to any leaves the conservatory as it was; three yeses remove all three kinds.
TEST_F(WasAufEinemSegmentSteht, EveryQuestionComesBeforeAnyRemoval)
{
    const std::vector<std::string> fragen = {
        "Wenn Sie dieses Segment löschen, werden freie Fassaden mitgelöscht. Fortfahren?",
        "Wenn Sie dieses Segment löschen, werden freie Bauteile mitgelöscht. Fortfahren?",
        "Wenn Sie dieses Segment löschen, wird der Balkon mitgelöscht. Fortfahren?"};
    for (const std::deque<bool>& antworten : {std::deque<bool>{false}, {true, false}, {true, true, false}}) {
        SCOPED_TRACE(antworten.size());
        vonVorn();
        umgebung->Antworten = antworten;
        EXPECT_FALSE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*a, false));
        EXPECT_EQ(umgebung->Fragen, std::vector<std::string>(fragen.begin(), fragen.begin() + std::ptrdiff_t(antworten.size())));
        EXPECT_EQ(kette(), (std::vector<SegmentZeiger>{a, b, f, p}));
        EXPECT_EQ(wg->Balkone.Count(), 1);
        EXPECT_TRUE(player.ObjectExists(plattenObjekt));
    }
    umgebung->Fragen.clear();
    umgebung->Antworten = {true, true, true};
    EXPECT_TRUE(Funktionen::AbhaengigeNachRueckfrageLoeschen(*a, false));
    EXPECT_EQ(umgebung->Fragen, fragen);
    EXPECT_EQ(kette(), (std::vector<SegmentZeiger>{a, b}));
    EXPECT_TRUE(SegmentHandle::Gleich(wg->RechtsAussen, b));
    EXPECT_EQ(wg->Balkone.Count(), 0);
    EXPECT_FALSE(player.ObjectExists(plattenObjekt));
}
