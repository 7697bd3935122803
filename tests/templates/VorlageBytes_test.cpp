// The writer against bytes derived by hand from the file layout (Klein.wiv.hex), and the sizes
// the layout fixes.
#include "VorlagenTestumgebung.h"

#include "support/Hexvorlage.h"
#include "support/TestSupport.h"

namespace {

// The conservatory the fixture describes.
std::shared_ptr<CWintergarten> kleinerWintergarten()
{
    auto wg = std::make_shared<CWintergarten>();
    wg->Kun_Name = "Müller";
    wg->Profil_Wandanschluss = "WA";
    wg->Szenenwerte.MasseVonLinks = wg->Szenenwerte.MasseVonOben = wg->Szenenwerte.MasseVonRechts = 0;
    wg->Szenenwerte.MasseVonVorne = 1;
    wg->Parallelperspektive = true;
    wg->ID_Angebot = 3; // the writer stores the id it is handed, not this one
    wg->Wandanschluss_b = 0.5;
    wg->MitFallrohrL = wg->MitRinne = true;

    auto s = wg->Segmente.Add();
    s->TALV = wg.get();
    s->AnschlussLVorhanden = true;
    s->Bezeichnung = "1. Grundmodell";
    s->Breite = 4;
    s->TeilungBreite = 2;
    s->Breitenteilungen.Add(1.5);
    s->Lueftungsklappen.Add(0);
    s->Lueftungsklappen.Add(3);
    s->Wandhoehe = 3;
    s->MitGratsparren = 1;
    s->wo = "links";
    auto f = s->Fassaden.Add();
    f->Segment = s;
    f->Breite = 4;
    f->MitZusatzTraufe = true;
    auto e = f->Fassadenelemente.Add();
    e->Breite = 4, e->breite_relativ = 1, e->ID_aco = 9;
    e->schraeg = e->MitMauer = e->MauerLinksinnen = true;
    e->MauerDicke = 0.25f;
    e->ID_Position = 12;
    f->Knoten = {std::int32_t{5}, std::int32_t{3}, std::int32_t{4}, SegmentRef(s), true, 1.0, 0.0, 0.0};
    auto k = s->Knoten.Add(0, 0, 0);
    k->Tag = SegmentHandle::AlsTag(s);
    k->V = 4;

    auto b = wg->Balkone.Add();
    b->Dicke = 0.25;
    auto p = b->Poly.Add(0, 0, 0);
    p->Tag = SegmentHandle::AlsTag(s);
    p->Tag2 = 2.5;

    auto& o = wg->ObjData.Add("/opt/talvenor/Objekte/Einrichtung/Tisch/rund.aco", 0);
    o.Kategorie = "Tisch";
    o.X = 1;

    wg->BauPunktLw = 180;
    wg->BauPunktRVorhanden = false;
    wg->Szenenwerte.EyeX = 0.1f;
    wg->LinksAussen = wg->RechtsAussen = s;
    wg->Hintergrundfarbe = 0xFFFFFF;
    return wg;
}

TEST(VorlageBytes, KleinerWintergartenNachDemFormat)
{
    const std::string erwartet = testsupport::HexDatei(testsupport::sourcePath("tests/templates/Klein.wiv.hex"));
    ASSERT_GT(erwartet.size(), 700u);
    const std::string geschrieben = Serialisierung::VorlageBytes(*kleinerWintergarten(), 7);
    ASSERT_EQ(geschrieben.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(geschrieben[i]), static_cast<unsigned char>(erwartet[i])) << "Byte " << i;
}

// An empty conservatory is 700 bytes: the version, 37 empty texts, the fixed groups, three zero
// counts and group 14 with an empty picture name. Two writes give the same bytes.
TEST(VorlageBytes, LeererWintergartenHatSiebenhundertBytes)
{
    CWintergarten wg;
    const auto bytes = Serialisierung::VorlageBytes(wg, 0);
    EXPECT_EQ(bytes.size(), 700u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x04\0\0\0" "6.04", 8));
    EXPECT_EQ(bytes, Serialisierung::VorlageBytes(wg, 0));
}

// A character Windows-1252 cannot hold is written as "?" and reported.
TEST(VorlageBytes, NichtDarstellbaresZeichenWirdFragezeichen)
{
    CWintergarten wg;
    wg.Kun_Ort = "Łódź €";
    bool ersetzt = false;
    const auto bytes = Serialisierung::VorlageBytes(wg, 0, &ersetzt);
    EXPECT_TRUE(ersetzt);
    EXPECT_NE(bytes.find(std::string("\x06\0\0\0?\xF3" "d?\x20\x80", 10)), std::string::npos);
}

} // namespace
