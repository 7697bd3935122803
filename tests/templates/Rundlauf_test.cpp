// Saving and opening a conservatory of every segment kind keeps every member the file holds.
#include "VorlagenTestumgebung.h"

#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "platform/player/PlayerTestSupport.h"
#include "profiles/Querschnittstabellen.h"
#include "support/TestSupport.h"
#include "templates/VorlagenDatei.h"

#include <filesystem>

namespace {

std::int32_t position(const CWintergarten& wg, const SegmentZeiger& s) { return s ? wg.Segmente.PositionVon(s.get()) : 0; }

std::vector<double> werte(const ColZahl& liste) { return {liste.begin(), liste.end()}; }

// Node entries other than the segment (a handle has no equality of values).
bool gleich(const KnotenWert& a, const KnotenWert& b)
{
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<std::int32_t>(&a)) return *x == std::get<std::int32_t>(b);
    if (const auto* x = std::get_if<bool>(&a)) return *x == std::get<bool>(b);
    if (const auto* x = std::get_if<double>(&a)) return *x == std::get<double>(b);
    return std::holds_alternative<std::monostate>(a);
}

void segmentFuellen(CWintergarten& wg, CSegment& s, Wertequelle& w, std::size_t nr)
{
#define SETZE_TEXT(m) s.m = w.text();
#define SETZE_WAHR(m) s.m = w.wahr();
#define SETZE_GANZ(m) s.m = w.ganz();
#define SETZE_ZAHL(m) s.m = w.zahl();
    SEG_TEXTE(SETZE_TEXT) SEG_WAHR(SETZE_WAHR) SEG_GANZ(SETZE_GANZ) SEG_ZAHLEN(SETZE_ZAHL)
#define SETZE_LISTE(m) for (std::size_t i = 0; i <= nr % 3; ++i) s.m.Add(w.zahl());
    SEG_LISTEN(SETZE_LISTE)
    s.Lueftungsklappen.Leeren();
    for (std::size_t i = 0; i <= nr % 4; ++i) s.Lueftungsklappen.Add(static_cast<double>(i % 7));
    s.Bezeichnung = AlleSegmentarten()[nr];
    s.wo = nr % 2 ? "rechts" : "links";
    // A file is opened only with values the segment panel accepts for the model: the counts 1 to
    // 20, the overhang up to 10 m and the bevel short of the depth, each still distinct.
    std::int32_t CSegment::* const teilungen[] = {&CSegment::TeilungBreite,      &CSegment::TeilungTiefe,
                                                  &CSegment::TeilungTiefeRechts, &CSegment::TeilungBreiteRechts,
                                                  &CSegment::TeilungTiefeLinks,  &CSegment::TeilungBreiteLinks};
    for (std::size_t k = 0; k < std::size(teilungen); ++k) s.*teilungen[k] = static_cast<std::int32_t>((nr + k) % 20 + 1);
    s.Dachueberstand = 0.3 + static_cast<double>(nr) / 64;
    s.TiefeDerSchraege = s.Tiefe / 2;

    for (int fi = 0; fi < 2; ++fi) {
        auto f = s.Fassaden.Add();
        f->Segment = wg.Segmente.Item(static_cast<std::int32_t>(nr + 1));
        f->Breite = w.zahl(), f->MitZusatzTraufe = w.wahr(), f->ZusatzTraufeRiegelAbmessung = w.wahr();
        for (std::int32_t ei = 1; ei <= 2; ++ei) {
            auto e = f->Fassadenelemente.Add();
            e->Fassade = f.get(), e->indx = ei;
            e->ID_aco = 99; // a player id of the saving program: names nothing after opening
#define SETZE_E_GANZ(m) e->m = w.ganz();
#define SETZE_E_ZAHL(m) e->m = w.zahl();
#define SETZE_E_WAHR(m) e->m = w.wahr();
#define SETZE_E_EINFACH(m) e->m = w.einfach();
            EL_GANZ(SETZE_E_GANZ) EL_ZAHLEN(SETZE_E_ZAHL) EL_WAHR(SETZE_E_WAHR) EL_EINFACH(SETZE_E_EINFACH)
            // A share of the facade and a wall base its dialog takes, halved to stay exact and distinct.
            while (e->breite_relativ > 1) e->breite_relativ /= 2;
            while (e->MauerDicke > 0.5f) e->MauerDicke /= 2;
            for (float* h : {&e->MauerHoeheLinks, &e->MauerHoeheRechts})
                while (*h > 10) *h /= 2;
            for (double* h : {&e->Hoehe, &e->hoehe_links, &e->hoehe_rechts, &e->Niveau})
                while (*h > 100) *h /= 2;
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto p = s.KlonPunkte.Add(w.zahl(), w.zahl(), w.zahl());
        p->U = w.ganz();
    }
}

} // namespace

std::shared_ptr<CWintergarten> ReicherWintergarten()
{
    auto wg = std::make_shared<CWintergarten>();
    Wertequelle w;
#define WG_SETZE_TEXT(m) wg->m = w.text();
#define WG_SETZE_SZ_TEXT(m) wg->Szenenwerte.m = w.text();
#define WG_SETZE_GANZ(m) wg->m = w.ganz();
#define WG_SETZE_SZ_GANZ(m) wg->Szenenwerte.m = w.ganz();
#define WG_SETZE_WAHR(m) wg->m = w.wahr();
#define WG_SETZE_ZAHL(m) wg->m = w.zahl();
#define WG_SETZE_SZ_ZAHL(m) wg->Szenenwerte.m = w.zahl();
#define WG_SETZE_KAMERA(m) wg->Szenenwerte.m = w.einfach() / 3; // not exact in single: widened and back
    WG_TEXTE(WG_SETZE_TEXT) WG_SZENE_TEXTE(WG_SETZE_SZ_TEXT) WG_GANZ(WG_SETZE_GANZ) WG_SZENE_GANZ(WG_SETZE_SZ_GANZ)
    WG_WAHR(WG_SETZE_WAHR) WG_ZAHLEN(WG_SETZE_ZAHL) WG_SZENE_ZAHLEN(WG_SETZE_SZ_ZAHL) WG_KAMERA(WG_SETZE_KAMERA)
    wg->Szenenwerte.par = true;
    // A file is opened only with values the cross-section dialog takes: halving keeps them exact
    // and distinct.
    for (const auto& box : Querschnitte::Boxen()) {
        const double faktor = box.einheit == Querschnitte::Einheit::Millimeter ? 1000 : 1;
        for (double& v = box.Feld(*wg); v * faktor > box.MaxWeiter;) v /= 2;
    }
    // The sill's cross-section and the outer shares no dialog edits keep the ranges of their
    // siblings in that dialog.
    for (double* v : {&wg->Schwellen_b, &wg->Schwellen_h})
        while (*v > 100) *v /= 2;
    for (double* v : {&wg->Aussen_Riegel, &wg->Aussen_Schwelle, &wg->Aussen_Sprosse})
        while (*v > 1) *v /= 2;

    // The chain in creation order, each segment right of the one before.
    SegmentZeiger links;
    for (std::size_t nr = 0; nr < AlleSegmentarten().size(); ++nr) {
        auto s = wg->Segmente.Add();
        s->TALV = wg.get();
        segmentFuellen(*wg, *s, w, nr);
        if (links) s->Linksdaneben = links, links->Rechtsdaneben = s;
        links = s;
    }
    wg->LinksAussen = wg->Segmente.Item(1);
    wg->RechtsAussen = links;

    // The free facade picks three nodes on other segments in each of its facades; the free part
    // stands on three points.
    const auto segment = [&](std::int32_t i) { return wg->Segmente.Item(i); };
    const auto fassade = segment(9);
    std::int32_t knoten = 0;
    for (const auto& f : fassade->Fassaden) {
        f->Knoten.clear();
        for (std::int32_t n = 1; n <= 3; ++n) {
            ++knoten;
            f->Knoten.insert(f->Knoten.end(), {std::int32_t{100 + knoten}, std::int32_t{n + 4}, std::int32_t{n + knoten % 2},
                                                SegmentRef(segment(n + knoten % 2)), knoten % 2 == 0, w.zahl(), w.zahl(), w.zahl()});
        }
    }
    for (std::int32_t n = 1; n <= 3; ++n) {
        auto p = segment(8)->Knoten.Add(0, 0, 0);
        p->Tag = SegmentHandle::AlsTag(segment(n));
        p->V = n + 4;
    }

    for (int bi = 0; bi < 2; ++bi) {
        auto b = wg->Balkone.Add();
        // Sizes of a plate (at most 100 m), sixteenths keep them exact and distinct.
        b->Dicke = w.zahl() / 16, b->dU = -w.zahl() / 16, b->Hoehe = w.zahl() / 16;
        for (std::int32_t n = 1; n <= 3 + bi; ++n) {
            auto p = b->Poly.Add(0, 0, 0);
            p->Tag = SegmentHandle::AlsTag(segment(n + bi));
            p->V = n + bi;
            p->Tag2 = std::int32_t{5 + n};
        }
    }

    for (const char* name : {"Tisch rund.aco", "Sessel.aco"}) {
        auto& o = wg->ObjData.Add(TALVDeklarationen::ObjektPfad + "Einrichtung/Möbel/" + name, 0);
        o.Kategorie = "Möbel";
#define SETZE_O_ZAHL(m) o.m = w.zahl();
        OBJ_ZAHLEN(SETZE_O_ZAHL)
    }
    return wg;
}

void ErwarteGleichGespeichert(const CWintergarten& a, const CWintergarten& b)
{
#define GLEICH(m) EXPECT_EQ(a.m, b.m) << #m;
#define SZ_GLEICH(m) EXPECT_EQ(a.Szenenwerte.m, b.Szenenwerte.m) << #m;
    WG_TEXTE(GLEICH) WG_GANZ(GLEICH) WG_WAHR(GLEICH) WG_ZAHLEN(GLEICH)
    WG_SZENE_TEXTE(SZ_GLEICH) WG_SZENE_GANZ(SZ_GLEICH) WG_SZENE_ZAHLEN(SZ_GLEICH) WG_KAMERA(SZ_GLEICH) SZ_GLEICH(par)
    EXPECT_EQ(position(a, a.LinksAussen.lock()), position(b, b.LinksAussen.lock()));
    EXPECT_EQ(position(a, a.RechtsAussen.lock()), position(b, b.RechtsAussen.lock()));

    ASSERT_EQ(a.Segmente.Count(), b.Segmente.Count());
    for (std::int32_t i = 1; i <= a.Segmente.Count(); ++i) {
        const auto &sa = *a.Segmente.Item(i), &sb = *b.Segmente.Item(i);
        SCOPED_TRACE(sa.Bezeichnung);
        EXPECT_EQ(sb.TALV, &b);
#define S_GLEICH(m) EXPECT_EQ(sa.m, sb.m) << #m;
#define S_LISTE_GLEICH(m) EXPECT_EQ(werte(sa.m), werte(sb.m)) << #m;
        SEG_TEXTE(S_GLEICH) SEG_WAHR(S_GLEICH) SEG_GANZ(S_GLEICH) SEG_ZAHLEN(S_GLEICH) SEG_LISTEN(S_LISTE_GLEICH)
        EXPECT_EQ(position(a, sa.Linksdaneben.lock()), position(b, sb.Linksdaneben.lock()));
        EXPECT_EQ(position(a, sa.Rechtsdaneben.lock()), position(b, sb.Rechtsdaneben.lock()));

        ASSERT_EQ(sa.Fassaden.Count(), sb.Fassaden.Count());
        for (std::int32_t fi = 1; fi <= sa.Fassaden.Count(); ++fi) {
            const auto &fa = *sa.Fassaden.Item(fi), &fb = *sb.Fassaden.Item(fi);
            EXPECT_EQ(fb.Index, fi);
            EXPECT_TRUE(SegmentHandle::Ist(fb.Segment, &sb));
            EXPECT_EQ(fa.Breite, fb.Breite);
            EXPECT_EQ(fa.MitZusatzTraufe, fb.MitZusatzTraufe);
            EXPECT_EQ(fa.ZusatzTraufeRiegelAbmessung, fb.ZusatzTraufeRiegelAbmessung);
            ASSERT_EQ(fa.Fassadenelemente.Count(), fb.Fassadenelemente.Count());
            for (std::int32_t ei = 1; ei <= fa.Fassadenelemente.Count(); ++ei) {
                const auto &ea = *fa.Fassadenelemente.Item(ei), &eb = *fb.Fassadenelemente.Item(ei);
#define E_GLEICH(m) EXPECT_EQ(ea.m, eb.m) << #m;
                EL_GANZ(E_GLEICH) EL_ZAHLEN(E_GLEICH) EL_WAHR(E_GLEICH) EL_EINFACH(E_GLEICH)
                EXPECT_EQ(eb.ID_aco, 0);
                EXPECT_EQ(eb.indx, ei);
                EXPECT_EQ(eb.Fassade, &fb);
            }
            // Every node of every facade: entry 3 the segment's position, entry 4 that segment.
            ASSERT_EQ(fa.Knoten.size(), fb.Knoten.size());
            for (std::size_t k = 0; k < fa.Knoten.size(); ++k) {
                if (k % 8 == 3) {
                    const auto seg = std::get<SegmentRef>(fb.Knoten[k]).lock();
                    EXPECT_EQ(position(b, seg), position(a, std::get<SegmentRef>(fa.Knoten[k]).lock())) << k;
                    EXPECT_EQ(std::get<std::int32_t>(fb.Knoten[k - 1]), position(b, seg));
                } else {
                    EXPECT_TRUE(gleich(fa.Knoten[k], fb.Knoten[k])) << "Knoteneintrag " << k;
                }
            }
        }
        ASSERT_EQ(sa.KlonPunkte.Count(), sb.KlonPunkte.Count());
        for (std::int32_t k = 1; k <= sa.KlonPunkte.Count(); ++k) {
            const auto &pa = *sa.KlonPunkte.Item(k), &pb = *sb.KlonPunkte.Item(k);
            EXPECT_EQ(std::vector<double>({pa.X, pa.Y, pa.Z, pa.U}), std::vector<double>({pb.X, pb.Y, pb.Z, pb.U}));
        }
        ASSERT_EQ(sa.Knoten.Count(), sb.Knoten.Count());
        for (std::int32_t k = 1; k <= sa.Knoten.Count(); ++k) {
            const auto &pa = *sa.Knoten.Item(k), &pb = *sb.Knoten.Item(k);
            EXPECT_EQ(position(a, SegmentHandle::AusTag(pa.Tag)), position(b, SegmentHandle::AusTag(pb.Tag)));
            EXPECT_EQ(pa.V, pb.V);
        }
    }

    ASSERT_EQ(a.Balkone.Count(), b.Balkone.Count());
    for (std::int32_t i = 1; i <= a.Balkone.Count(); ++i) {
        const auto &ba = *a.Balkone.Item(i), &bb = *b.Balkone.Item(i);
        EXPECT_EQ(std::vector<double>({ba.Dicke, ba.dU, ba.Hoehe}), std::vector<double>({bb.Dicke, bb.dU, bb.Hoehe}));
        ASSERT_EQ(ba.Poly.Count(), bb.Poly.Count());
        for (int k = 1; k <= ba.Poly.Count(); ++k) {
            const auto &pa = *ba.Poly.Item(k), &pb = *bb.Poly.Item(k);
            EXPECT_EQ(position(a, SegmentHandle::AusTag(pa.Tag)), position(b, SegmentHandle::AusTag(pb.Tag)));
            EXPECT_EQ(std::any_cast<std::int32_t>(pa.Tag2), std::any_cast<std::int32_t>(pb.Tag2));
        }
    }

    ASSERT_EQ(a.ObjData.Count(), b.ObjData.Count());
    for (auto oa = a.ObjData.begin(), ob = b.ObjData.begin(); oa != a.ObjData.end(); ++oa, ++ob) {
        EXPECT_EQ(oa->Kategorie, ob->Kategorie);
        EXPECT_EQ(oa->Dateiname, ob->Dateiname);
        EXPECT_EQ(ob->ID, 0);
#define O_GLEICH(m) EXPECT_EQ(oa->m, ob->m) << #m;
        OBJ_ZAHLEN(O_GLEICH)
    }
}

namespace {

class Rundlauf : public VorlagenTest {
protected:
    testsupport::TempDir ordner;
    void SetUp() override
    {
        VorlagenTest::SetUp();
        TALVDeklarationen::ObjektPfad = "/opt/talvenor/Objekte/";
    }
    void TearDown() override
    {
        TALVDeklarationen::ObjektPfad.clear();
        VorlagenTest::TearDown();
    }
};

// Save, open: the opened model holds every stored member, is the program's model, and is
// marked on its first segment; the names of the template are set.
TEST_F(Rundlauf, ReicherWintergartenBleibtErhalten)
{
    const auto original = ReicherWintergarten();
    CWintergarten::ModellEinsetzen(original);
    const auto pfad = (ordner / "Reich.wiv").string();
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(pfad)) << (meldungen.empty() ? "" : meldungen.front().text);
    CWintergarten::NeuesModell();

    ASSERT_TRUE(Serialisierung::VorlageLaden(pfad)) << (meldungen.empty() ? "" : meldungen.front().text);
    EXPECT_TRUE(meldungen.empty());
    const auto& geladen = *TALVDeklarationen::Wintergarten;
    ASSERT_NE(&geladen, original.get());
    ErwarteGleichGespeichert(*original, geladen);
    EXPECT_EQ(geladen.FileVersion, "6.04");
    EXPECT_TRUE(SegmentHandle::Gleich(geladen.MarkiertesSegment, geladen.Segmente.Item(1)));
    EXPECT_EQ(TALVDeklarationen::VorlageDateiname, "Reich.wiv");
    EXPECT_EQ(TALVDeklarationen::VorlagePfad, pfad);

    // Saved again, the opened model gives the same bytes, but for the player ids it does not keep.
    for (const auto& s : original->Segmente)
        for (const auto& f : s->Fassaden)
            for (const auto& e : f->Fassadenelemente) e->ID_aco = 0;
    EXPECT_EQ(Serialisierung::VorlageBytes(geladen, geladen.ID_Angebot),
              Serialisierung::VorlageBytes(*original, original->ID_Angebot));
}

// The template stores the offer the offers give it, which learns the template's identity before
// the file is written, and hands the stored one over on opening with the identity of the bytes
// read: the same one.
TEST_F(Rundlauf, AngebotWirdKopiertUndUebernommen)
{
    struct Angebote : VorlagenAngebote {
        std::vector<std::pair<std::int32_t, std::string>> geschrieben, uebernommen;
        std::string pfad;
        bool dateiDaBeimVermerk = true;
        std::int32_t KopieFuerVorlage(std::int32_t id) override { return id + 1000; }
        void VorlageGeschrieben(std::int32_t id, const std::string& kennung) override
        {
            dateiDaBeimVermerk = std::filesystem::exists(pfad);
            geschrieben.emplace_back(id, kennung);
        }
        std::int32_t VorlagenangebotUebernehmen(std::int32_t id, const std::string& kennung) override
        {
            uebernommen.emplace_back(id, kennung);
            return 0;
        }
    };
    auto angebote = std::make_shared<Angebote>();
    VorlagenAngebote::Setzen(angebote);
    TALVDeklarationen::Wintergarten->ID_Angebot = 5;
    const auto pfad = angebote->pfad = (ordner / "Angebot.wiv").string();
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(pfad));
    EXPECT_EQ(TALVDeklarationen::Wintergarten->ID_Angebot, 5);
    EXPECT_FALSE(angebote->dateiDaBeimVermerk) << "the offer is told before the template names it";
    ASSERT_TRUE(Serialisierung::VorlageLaden(pfad));
    EXPECT_EQ(TALVDeklarationen::Wintergarten->ID_Angebot, 1005);
    ASSERT_EQ(angebote->geschrieben.size(), 1u);
    EXPECT_EQ(angebote->geschrieben[0].first, 1005);
    EXPECT_EQ(angebote->geschrieben[0].second, Vorlagenformat::Kennung(testsupport::readFile(pfad)));
    EXPECT_EQ(angebote->uebernommen, angebote->geschrieben);
}

} // namespace

// Furniture comes back from its catalogue: name, ground rule, texture exchange and the
// permissions, and shown again it stands where it was saved with its size and turn. An object
// the catalogue no longer has keeps its record.
TEST_F(Rundlauf, EinrichtungKommtAusDemKatalogAnIhrenPlatz)
{
    TALVDeklarationen::ObjektPfad = ordner.str() + "Objekte/";
    const auto moebel = ordner / "Objekte/Einrichtung/Moebel";
    std::filesystem::create_directories(moebel);
    {
        O2CPlayer p;
        O2cAreaConstructor k;
        k.SetPlayer(p);
        playertest::addBox(k, playertest::boxAt({-0.8, -0.45, -0.375}, {0.8, 0.45, 0.375}));
        ASSERT_TRUE(p.SaveScene((moebel / "tisch.aco").string(), "Tisch", ""));
    }
    testsupport::writeFile(moebel / "ObjektDaten.ini", "[tisch.aco]\nName=Tisch\nAufErdeFallen=1\nTexturAutoTausch=Rinne\n");
    auto& wg = *TALVDeklarationen::Wintergarten;
    auto& t = wg.ObjData.Add("C:\\Talvenor\\Objekte\\Einrichtung\\Moebel\\tisch.aco", 17);
    t.Kategorie = "Moebel";
    t.X = 1.5, t.Y = -2, t.Z = 0.5;
    t.dx = 3.2, t.dy = 0.9, t.dz = 1;
    t.wz = 90;
    wg.ObjData.Add("weg.aco", 18).Kategorie = "Moebel";
    const auto pfad = (ordner / "Moebel.wiv").string();
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(pfad));
    CWintergarten::NeuesModell();
    ASSERT_TRUE(Serialisierung::VorlageLaden(pfad));

    auto& objekte = TALVDeklarationen::Wintergarten->ObjData;
    ASSERT_EQ(objekte.Count(), 2);
    const CObjData& g = *objekte.Item(1);
    EXPECT_EQ(g.name, "Tisch");
    EXPECT_TRUE(g.AufErdeFallen);
    EXPECT_EQ(g.TexturAutoTausch, "Rinne");
    EXPECT_TRUE(g.Selektierbar && g.Drehbar && g.Skalierbar && g.Loeschbar);
    EXPECT_EQ(objekte.Item(2)->name, "?");

    O2CPlayer ansicht;
    objekte.Anzeigen(&ansicht);
    ASSERT_GT(g.ID, 0);
    EXPECT_EQ(objekte.Item(2)->ID, -1);
    EXPECT_NEAR(ansicht.GetObjectX(g.ID), 1.5, 1e-5);
    EXPECT_NEAR(ansicht.GetObjectY(g.ID), -2, 1e-5);
    EXPECT_NEAR(ansicht.GetObjectZ(g.ID), 0.5, 1e-5);
    float sx = 0, sy = 0, sz = 0;
    ansicht.GetSceneExtent(false, sx, sy, sz);
    EXPECT_NEAR(sx, 0.9, 1e-4); // turned by 90°: its length lies along Y
    EXPECT_NEAR(sy, 3.2, 1e-4);
    EXPECT_NEAR(sz, 1, 1e-4);

    // A catalogue number outside its bounds does not refuse the template: it reads as 0 and is told.
    testsupport::writeFile(moebel / "ObjektDaten.ini", "[tisch.aco]\nName=Tisch\nPreis=-5\nEinbauhoeheFix=1e300\n");
    meldungen.clear();
    ASSERT_TRUE(Serialisierung::VorlageLaden(pfad));
    const CObjData& b = *TALVDeklarationen::Wintergarten->ObjData.Item(1);
    EXPECT_EQ(b.Preis, 0);
    EXPECT_EQ(b.EinbauhoeheFix, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("[tisch.aco]"), std::string::npos) << meldungen[0].text;
    for (const char* schluessel : {"Preis=-5 ", "EinbauhoeheFix=1e300 "})
        EXPECT_NE(meldungen[0].text.find(schluessel), std::string::npos) << meldungen[0].text;
}
