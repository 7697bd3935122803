// Templates of the releases 3.00 to 5.02 against fixtures written by hand from their layouts
// (Vorlage5x, Vorlage4x, Vorlage3x, Vorlage300 and the empty Leer… files). Each family is
// checked against the next newer one: the model of the newer fixture, changed only where the
// older family stores less, must be the model of the older one, member by member.
#include "VorlagenTestumgebung.h"

#include "platform/player/PlayerScene.h"
#include "support/Hexvorlage.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstring>

namespace {

std::string fixturText(const std::string& name) { return testsupport::HexText(testsupport::sourcePath("tests/templates/" + name)); }
std::string fixtur(const std::string& name) { return testsupport::HexBytes(fixturText(name)); }

// The text with the one line that carries anker replaced by neu.
std::string zeileErsetzt(std::string text, const std::string& anker, const std::string& neu)
{
    const auto pos = text.find(anker);
    EXPECT_NE(pos, std::string::npos) << anker;
    if (pos == std::string::npos) return text;
    const auto anfang = text.rfind('\n', pos) + 1;
    const auto ende = text.find('\n', pos);
    return text.replace(anfang, ende - anfang, neu);
}

std::string mitVersion(const std::string& text, const std::string& alt, const std::string& neu)
{
    return zeileErsetzt(text, "str \"" + alt + "\"", "str \"" + neu + "\"");
}

std::shared_ptr<CWintergarten> lesen(const std::string& text) { return Serialisierung::VorlageLesen(testsupport::HexBytes(text)); }

std::int32_t ganzBei(const std::string& bytes, std::size_t pos)
{
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + pos, 4);
    return v;
}

class Altvorlagen : public VorlagenTest {
protected:
    testsupport::TempDir ordner;

    std::string datei(const std::string& bytes, const std::string& name = "Alt.wiv")
    {
        const auto pfad = (ordner / name).string();
        testsupport::writeFile(pfad, bytes);
        return pfad;
    }
};

// --- sizes and offer ids ------------------------------------------------------------------------

// Each empty file states its hand-counted size (checked as it is assembled) and opens as an
// empty conservatory; the offer id stands where the layout puts it, and 3.x has none.
TEST_F(Altvorlagen, LeereVorlagenGroesseUndAngebot)
{
    struct Fall {
        const char* name;
        std::size_t groesse;
        std::size_t angebotBei; // 0: no offer id in the file
    };
    for (const Fall& f : {Fall{"Leer5x", 644, 70}, Fall{"Leer4x", 566, 8}, Fall{"Leer301", 448, 0},
                          Fall{"Leer300", 376, 0}}) {
        SCOPED_TRACE(f.name);
        const std::string bytes = fixtur(std::string(f.name) + ".wiv.hex");
        EXPECT_EQ(bytes.size(), f.groesse);
        TALVDeklarationen::Wintergarten->ID_Angebot = 5;
        ASSERT_TRUE(Serialisierung::VorlageLaden(datei(bytes))) << (meldungen.empty() ? "" : meldungen[0].text);
        const auto& wg = *TALVDeklarationen::Wintergarten;
        EXPECT_EQ(wg.Segmente.Count(), 0);
        EXPECT_EQ(wg.ID_Angebot, f.angebotBei ? ganzBei(bytes, f.angebotBei) : 0);
    }
    EXPECT_EQ(fixtur("Leer5x.wiv.hex").size(), 700u - 56u); // the same conservatory in 6.04 is 700
    // A 4.x file whose first twelve bytes are "4.03" and 17 opens with offer 17.
    const auto v403 = lesen(zeileErsetzt(fixturText("Vorlage4x.wiv.hex"), "# 4.6", "i32 17"));
    EXPECT_EQ(v403->ID_Angebot, 17);
    EXPECT_EQ(fixtur("Vorlage4x.wiv.hex").substr(0, 12), std::string("\x04\0\0\0" "4.03\x11\0\0\0", 12));
}

// --- each family against the next newer one -----------------------------------------------------

// 5.x: the 6.04 layout without group 2, 4.1 to 4.4 and S.1, S.2. The fixture made a 6.04 file by
// inserting those fields reads into the same model, but for them; they keep a new model's values.
TEST_F(Altvorlagen, FuenferWieSechserOhneKopfBemassungUndGlas)
{
    const std::string fuenf = fixturText("Vorlage5x.wiv.hex");
    std::string sechs = mitVersion(fuenf, "5.02", "6.04");
    sechs = zeileErsetzt(sechs, "str \"6.04\"",
                         "str \"6.04\"\nstr \"F\"\nstr \"N\"\nstr \"V\"\nstr \"S\"\nstr \"O\"\nstr \"L\"\nstr \"A\"\n"
                         "str \"K\"\nstr \"AN\"\nstr \"AD\"");
    sechs = zeileErsetzt(sechs, "# 4.5", "i32 41\ni32 42\ni32 43\ni32 44\ni16 -1");
    sechs = zeileErsetzt(sechs, "# S.3 ", "str \"Glas\"\nf64 0.002\ni16 -1");
    sechs = zeileErsetzt(sechs, "abschnittsgroesse 789", "abschnittsgroesse 805");
    auto erwartet = lesen(sechs);
    const CWintergarten neu;
    const CSegment neuesSegment;

    std::shared_ptr<CWintergarten> gelesen[3];
    const char* versionen[] = {"5.00", "5.01", "5.02"};
    for (int i = 0; i < 3; ++i) gelesen[i] = lesen(mitVersion(fuenf, "5.02", versionen[i]));
    const CWintergarten& wg = *gelesen[2];
    EXPECT_EQ(erwartet->Kun_Name, "N");
    EXPECT_EQ(erwartet->Szenenwerte.MasseVonVorne, 44);
    for (std::string CWintergarten::*t : {&CWintergarten::Kun_Firma, &CWintergarten::Kun_Name, &CWintergarten::Kun_Vorname,
                    &CWintergarten::Kun_Strasse, &CWintergarten::Kun_Ort, &CWintergarten::Kun_Land,
                    &CWintergarten::Kun_Anrede, &CWintergarten::Kun_Nr, &CWintergarten::Angebotsnummer,
                    &CWintergarten::Angebotsdatum}) {
        EXPECT_EQ(wg.*t, neu.*t);
        (*erwartet).*t = wg.*t;
    }
    for (std::int32_t WintergartenSzenenwerte::*m : {&WintergartenSzenenwerte::MasseVonLinks, &WintergartenSzenenwerte::MasseVonOben,
                    &WintergartenSzenenwerte::MasseVonRechts, &WintergartenSzenenwerte::MasseVonVorne}) {
        EXPECT_EQ(wg.Szenenwerte.*m, neu.Szenenwerte.*m);
        erwartet->Szenenwerte.*m = wg.Szenenwerte.*m;
    }
    const CSegment& s = *wg.Segmente.Item(1);
    EXPECT_EQ(s.AbweichendeGlasTextur, neuesSegment.AbweichendeGlasTextur);
    EXPECT_EQ(s.AbweichendeGlasTransparenz, 0);
    erwartet->Segmente.Item(1)->AbweichendeGlasTextur = s.AbweichendeGlasTextur;
    erwartet->Segmente.Item(1)->AbweichendeGlasTransparenz = s.AbweichendeGlasTransparenz;

    // The three versions read alike; only the version differs.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(versionen[i]);
        ErwarteGleichGespeichert(*erwartet, *gelesen[i]);
        EXPECT_EQ(gelesen[i]->FileVersion, versionen[i]);
    }
    // A few fields by their item: the group-3 texts, the offer, the plate and the references.
    EXPECT_EQ(wg.Profilsystem, "System 3.1");
    EXPECT_EQ(wg.Profil_Wandanschluss, "P3.15");
    EXPECT_TRUE(wg.Parallelperspektive);
    EXPECT_EQ(wg.ID_Angebot, 46);
    EXPECT_EQ(wg.Fassaden_Sprossen_h, 0.0516);
    EXPECT_EQ(wg.Material_Balkon, "M6.9");
    EXPECT_EQ(wg.BalkonTexturSkalierung, 0.0916);
    ASSERT_EQ(wg.Balkone.Count(), 1);
    EXPECT_EQ(wg.Balkone.Item(1)->Poly.Count(), 3);
    EXPECT_EQ(s.UrsprungsWZ, 0.032);
    EXPECT_EQ(s.wz, 90);
    EXPECT_EQ(s.Fassaden.Item(1)->Knoten.size(), 24u);
    EXPECT_EQ(s.KlonPunkte.Count(), 1);
    EXPECT_EQ(s.Knoten.Count(), 1);
    EXPECT_TRUE(SegmentHandle::Gleich(wg.MarkiertesSegment, wg.Segmente.Item(1)));
}

// 4.x against 5.x: the fixtures hold the same values where both store an item.
TEST_F(Altvorlagen, ViererWieFuenferMitFestenWertenUndGedrehtemWinkel)
{
    auto erwartet = lesen(fixturText("Vorlage5x.wiv.hex"));
    const std::string vier = fixturText("Vorlage4x.wiv.hex");
    const CWintergarten neu;
    std::vector<std::shared_ptr<CWintergarten>> gelesen;
    const char* versionen[] = {"4.00", "4.01", "4.02", "4.03", "4.04", "4.05"};
    for (const char* v : versionen) gelesen.push_back(lesen(mitVersion(vier, "4.03", v)));
    const CWintergarten& wg = *gelesen[3];

    // Not in a 4.x file: the profile names, the projection, the balcony material, scale and plates.
    EXPECT_EQ(wg.Profilsystem, neu.Profilsystem);
    EXPECT_EQ(wg.Profil_Wandanschluss, neu.Profil_Wandanschluss);
    EXPECT_EQ(wg.Parallelperspektive, neu.Parallelperspektive);
    EXPECT_EQ(wg.Material_Balkon, neu.Material_Balkon);
    EXPECT_EQ(wg.BalkonTexturSkalierung, neu.BalkonTexturSkalierung);
    EXPECT_EQ(wg.Balkone.Count(), 0);
    EXPECT_EQ(wg.ID_Angebot, 17);
    for (std::string CWintergarten::*t : {&CWintergarten::Profilsystem, &CWintergarten::Profil_DachRiegel, &CWintergarten::Profil_Fensterrahmen,
                    &CWintergarten::Profil_Fluegelrahmen, &CWintergarten::Profil_Gratsparren,
                    &CWintergarten::Profil_Kehlsparren, &CWintergarten::Profil_Pfosten, &CWintergarten::Profil_Randsparren,
                    &CWintergarten::Profil_Riegel, &CWintergarten::Profil_Schwelle, &CWintergarten::Profil_Sparren,
                    &CWintergarten::Profil_Sprosse, &CWintergarten::Profil_Stuetze, &CWintergarten::Profil_Traufe,
                    &CWintergarten::Profil_Wandanschluss, &CWintergarten::Material_Balkon})
        (*erwartet).*t = wg.*t;
    erwartet->Parallelperspektive = wg.Parallelperspektive;
    erwartet->BalkonTexturSkalierung = wg.BalkonTexturSkalierung;
    erwartet->ID_Angebot = 17;
    erwartet->Balkone = ColBalkonplatte{};

    // A segment's origin is 0, 0, 180, its glass switch 1 and its angle the stored one + 180; it
    // has no clone points, node points or facade nodes.
    const CSegment& s = *wg.Segmente.Item(1);
    EXPECT_EQ(std::vector<double>({s.UrsprungsX, s.UrsprungsY, s.UrsprungsWZ}), std::vector<double>({0, 0, 180}));
    EXPECT_EQ(s.MitGlas, 1);
    EXPECT_EQ(s.wz, 270);
    auto& es = *erwartet->Segmente.Item(1);
    es.UrsprungsX = 0, es.UrsprungsY = 0, es.UrsprungsWZ = 180, es.MitGlas = 1, es.wz = 270;
    es.KlonPunkte = ColPunkt{}, es.Knoten = ColPunkt{};
    es.Fassaden.Item(1)->Knoten.clear();

    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        SCOPED_TRACE(versionen[i]);
        ErwarteGleichGespeichert(*erwartet, *gelesen[i]);
        EXPECT_EQ(gelesen[i]->FileVersion, versionen[i]);
    }
    // The sum is not reduced: 200 gives 380.
    EXPECT_EQ(lesen(zeileErsetzt(vier, "# S.78", "f64 200"))->Segmente.Item(1)->wz, 380);
}

// 3.01 to 3.05 against 4.x: fixed values and copies where 3.x stores less, the angle unchanged.
TEST_F(Altvorlagen, DreierWieViererMitKopienUndFestenWerten)
{
    auto erwartet = lesen(fixturText("Vorlage4x.wiv.hex"));
    const std::string drei = fixturText("Vorlage3x.wiv.hex");
    std::vector<std::shared_ptr<CWintergarten>> gelesen;
    const char* versionen[] = {"3.01", "3.02", "3.03", "3.04", "3.05"};
    for (const char* v : versionen) gelesen.push_back(lesen(mitVersion(drei, "3.01", v)));
    const CWintergarten& wg = *gelesen[0];

    EXPECT_EQ(wg.ID_Angebot, 0);
    EXPECT_EQ(wg.Fassaden_Pfosten_b, wg.Fassaden_Riegel_b);
    EXPECT_EQ(wg.Fassaden_Pfosten_h, wg.Fassaden_Riegel_h);
    EXPECT_EQ(wg.Fassaden_Rahmen_b, 0.0515);
    EXPECT_EQ(wg.Fassaden_Fluegelrahmen_b, 0.0515);
    EXPECT_EQ(wg.Fassaden_Rahmen_d, 0.0516);
    EXPECT_EQ(wg.Fassaden_Fluegelrahmen_d, 0.0516);
    for (const double d : {wg.RandSparren_b, wg.GratSparren_b, wg.KehlSparren_b}) EXPECT_EQ(d, wg.DachSparren_b);
    for (const double d : {wg.RandSparren_h, wg.GratSparren_h, wg.KehlSparren_h}) EXPECT_EQ(d, wg.DachSparren_h);
    for (const double d : {wg.Aussen_Randsparren, wg.Aussen_Gratsparren, wg.Aussen_Kehlsparren}) EXPECT_EQ(d, 0.02);
    EXPECT_EQ(wg.Aussen_Traufe, 0.0711);
    EXPECT_FALSE(wg.SymboleVersteckt);
    auto& e = *erwartet;
    e.ID_Angebot = 0;
    e.Fassaden_Pfosten_b = e.Fassaden_Riegel_b, e.Fassaden_Pfosten_h = e.Fassaden_Riegel_h;
    e.Fassaden_Rahmen_b = e.Fassaden_Fluegelrahmen_b = e.Fassaden_Sprossen_b;
    e.Fassaden_Rahmen_d = e.Fassaden_Fluegelrahmen_d = e.Fassaden_Sprossen_h;
    e.RandSparren_b = e.GratSparren_b = e.KehlSparren_b = e.DachSparren_b;
    e.RandSparren_h = e.GratSparren_h = e.KehlSparren_h = e.DachSparren_h;
    e.Aussen_Randsparren = e.Aussen_Gratsparren = e.Aussen_Kehlsparren = 0.02;
    e.SymboleVersteckt = false;

    // Segments: no plate or extra angle, bends, origin, lists, flaps or overhangs; all nine
    // switches 1; walls as high on the right as on the left; no base height or position.
    const CSegment& s = *wg.Segmente.Item(1);
    for (const auto* sw : {&s.MitTraufe, &s.MitGlas, &s.MitRegenrinne, &s.MitWandanschluss, &s.MitRandsparrenLinks,
                           &s.MitRandsparrenRechts, &s.MitFussboden, &s.MitGratsparren, &s.MitZwischenStuetzen})
        EXPECT_EQ(*sw, 1);
    EXPECT_EQ(s.TeilungTiefeRechts, 4);
    EXPECT_EQ(s.TiefenteilungenRechts.Count(), 0);
    EXPECT_EQ(s.Lueftungsklappen.Count(), 0);
    const auto& el = *s.Fassaden.Item(1)->Fassadenelemente.Item(1);
    EXPECT_EQ(el.MauerHoeheRechts, 0.5f);
    EXPECT_EQ(el.ID_Position, 0);
    EXPECT_EQ(el.ID_aco, 0);
    auto& es = *e.Segmente.Item(1);
    es.Tellerwinkel = es.Zusatzwinkel = 0;
    es.TiefeKnickVorne = es.TiefeKnickHinten = es.HoeheKnickVorne = es.HoeheKnickHinten = 0;
    es.UrsprungsX = es.UrsprungsY = es.UrsprungsWZ = 0;
    for (ColZahl* l : {&es.Breitenteilungen, &es.Tiefenteilungen, &es.TiefenteilungenRechts,
                       &es.BreitenteilungenRechts, &es.TiefenteilungenLinks, &es.BreitenteilungenLinks,
                       &es.Lueftungsklappen})
        l->Leeren();
    es.Dachueberstand = es.DachueberstandLi = es.DachueberstandRe = 0;
    es.MitGlas = es.MitRegenrinne = es.MitWandanschluss = es.MitRandsparrenRechts = es.MitGratsparren = 1;
    es.wz = 0;
    auto& ee = *es.Fassaden.Item(1)->Fassadenelemente.Item(1);
    ee.Niveau = 0, ee.MauerHoeheRechts = ee.MauerHoeheLinks, ee.ID_Position = 0;

    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        SCOPED_TRACE(versionen[i]);
        ErwarteGleichGespeichert(e, *gelesen[i]);
        EXPECT_EQ(gelesen[i]->FileVersion, versionen[i]);
    }
    // The stored angle is taken as it stands: 90 stays 90.
    EXPECT_EQ(lesen(zeileErsetzt(drei, "# S.78", "f64 90"))->Segmente.Item(1)->wz, 90);
}

// 3.00 against 3.01: 72 bytes shorter in group 7 and 2 per facade; every cover strip 0.02, no
// gutter shift, no F.4.
TEST_F(Altvorlagen, DreiNullNullOhneLeistenUndZusatztraufenriegel)
{
    const std::string nullnull = fixtur("Vorlage300.wiv.hex"), nulleins = fixtur("Vorlage3x.wiv.hex");
    EXPECT_EQ(nulleins.size() - nullnull.size(), 72u + 2u * 1u);
    auto e = Serialisierung::VorlageLesen(nulleins);
    const auto wg = Serialisierung::VorlageLesen(nullnull);
    EXPECT_TRUE(e->Segmente.Item(1)->Fassaden.Item(1)->ZusatzTraufeRiegelAbmessung);
    EXPECT_FALSE(wg->Segmente.Item(1)->Fassaden.Item(1)->ZusatzTraufeRiegelAbmessung);
    for (double CWintergarten::*d : {&CWintergarten::Aussen_DachRiegel, &CWintergarten::Aussen_Wandanschluss,
                                     &CWintergarten::Aussen_Stuetzen, &CWintergarten::Aussen_Riegel,
                                     &CWintergarten::Aussen_Schwelle, &CWintergarten::Aussen_Sparren,
                                     &CWintergarten::Aussen_Randsparren, &CWintergarten::Aussen_Gratsparren,
                                     &CWintergarten::Aussen_Kehlsparren, &CWintergarten::Aussen_Sprosse,
                                     &CWintergarten::Aussen_Traufe}) {
        EXPECT_EQ((*wg).*d, 0.02);
        (*e).*d = 0.02;
    }
    EXPECT_EQ(wg->Szenenwerte.RinnenVerschiebungNachUnten, 0);
    EXPECT_EQ(wg->Rinnenbreite, 0.0712);
    e->Szenenwerte.RinnenVerschiebungNachUnten = 0;
    e->Segmente.Item(1)->Fassaden.Item(1)->ZusatzTraufeRiegelAbmessung = false;
    ErwarteGleichGespeichert(*e, *wg);
    EXPECT_EQ(wg->FileVersion, "3.00");
}

// --- what the previous conservatory held ----------------------------------------------------------

// A file of any family opens into a new conservatory: the header, profiles, switches, balcony
// material and plates of the one on screen are gone, so the next save mixes no customers.
TEST_F(Altvorlagen, NichtsVomVorigenWintergartenBleibt)
{
    for (const char* name : {"Vorlage5x", "Vorlage4x", "Vorlage3x", "Vorlage300"}) {
        SCOPED_TRACE(name);
        auto& alt = *TALVDeklarationen::Wintergarten;
        alt.Kun_Name = "Vorheriger Kunde", alt.Angebotsnummer = "A-99", alt.Profilsystem = "Alt 68";
        alt.Profil_Sparren = "Alt-Sparren";
        alt.Szenenwerte.MasseVonVorne = 1;
        alt.Parallelperspektive = true;
        alt.Material_Balkon = "Altholz", alt.BalkonTexturSkalierung = 7;
        alt.ID_Angebot = 99;
        alt.Balkone.Add()->Poly.Add(0, 0, 0);
        alt.Segmente.Add()->TALV = &alt;
        ASSERT_TRUE(Serialisierung::VorlageLaden(datei(fixtur(std::string(name) + ".wiv.hex"))));
        const auto& wg = *TALVDeklarationen::Wintergarten;
        ASSERT_NE(&wg, &alt);
        EXPECT_EQ(wg.Kun_Name, "");
        EXPECT_EQ(wg.Angebotsnummer, "");
        EXPECT_EQ(wg.Szenenwerte.MasseVonVorne, CWintergarten{}.Szenenwerte.MasseVonVorne);
        EXPECT_NE(wg.ID_Angebot, 99);
        EXPECT_EQ(wg.Segmente.Count(), 1);
        if (std::string(name) != "Vorlage5x") {
            EXPECT_EQ(wg.Profilsystem, "");
            EXPECT_EQ(wg.Profil_Sparren, "");
            EXPECT_FALSE(wg.Parallelperspektive);
            EXPECT_EQ(wg.Material_Balkon, "");
            EXPECT_EQ(wg.BalkonTexturSkalierung, 0);
            EXPECT_EQ(wg.Balkone.Count(), 0); // no plates pointing at segments that are gone
        }
    }
}

// --- damaged files ------------------------------------------------------------------------------------

// Every cut of every fixture is refused by the reader; every 23rd through the file keeps the
// conservatory on screen with the file's message.
TEST_F(Altvorlagen, JedeKuerzungWirdAbgelehnt)
{
    for (const char* name : {"Vorlage5x", "Vorlage4x", "Vorlage3x", "Vorlage300", "Leer5x", "Leer4x", "Leer301",
                             "Leer300"}) {
        SCOPED_TRACE(name);
        const std::string bytes = fixtur(std::string(name) + ".wiv.hex");
        const auto vorher = TALVDeklarationen::Wintergarten;
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            EXPECT_THROW(Serialisierung::VorlageLesen(bytes.substr(0, n)), TalvError) << n;
            if (n % 23 == 0) {
                meldungen.clear();
                ASSERT_FALSE(Serialisierung::VorlageLaden(datei(bytes.substr(0, n), "Kurz.wiv"))) << n;
                ASSERT_EQ(meldungen.size(), 1u);
                EXPECT_NE(meldungen[0].text.find("\"Kurz.wiv\""), std::string::npos);
            }
            if (HasFailure()) return;
        }
        EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
    }
}

// Counts of 2^31 - 1, a text length of -1, references beyond the chain and numbers outside their
// bounds in any record are refused with the file's message; a number outside its bounds is named
// with its record and member, while a count, length or reference the bytes happened to hold says
// nothing to the user, so the file is called damaged and no more. The conservatory on screen stays.
TEST_F(Altvorlagen, UngueltigeAnzahlenLaengenUndVerweise)
{
    struct Fall {
        const char *fixtur, *anker, *neu, *grund;
    };
    const char* const beschaedigt = "ist keine Wintergarten-Vorlage oder ist beschädigt.";
    const Fall faelle[] = {
        {"Vorlage3x", "# 12.1", "i32 2147483647", beschaedigt},
        {"Vorlage4x", "# S.79", "i32 2147483647", beschaedigt},
        {"Vorlage4x", "# S.55", "i32 2147483647", beschaedigt},
        {"Vorlage300", "# F.1", "i32 2147483647", beschaedigt},
        {"Vorlage5x", "# 11.1", "i32 2147483647", beschaedigt},
        {"Vorlage3x", "# S.11", "i32 -1", beschaedigt},
        {"Vorlage4x", "# 6.1 to", "i32 -1", beschaedigt},
        {"Vorlage3x", "# S.33", "i32 2", beschaedigt},
        {"Vorlage4x", "# S.34", "i32 2", beschaedigt},
        {"Vorlage300", "# 14.12", "i32 2", beschaedigt},
        {"Vorlage4x", "# 14.17", "i32 -1", beschaedigt},
        {"Vorlage5x", "# 14.12", "i32 2", beschaedigt},
        {"Vorlage300", "f64 0.0712", "f64 nan", "Wintergarten: Rinnenbreite = NaN"},
        {"Vorlage3x", "f64 0.0501", "f64 -0.5", "Wintergarten: Wandanschluss_b = -"},
        {"Vorlage3x", "f64 0.0712", "f64 1e300", "Wintergarten: Rinnenbreite = 1e+300 m"},
        {"Vorlage3x", "# 14.2 BauPunktLw", "f64 inf", "Wintergarten: BauPunktLw = unendlich"},
        {"Vorlage3x", "# 14.14 Px", "f64 1e300", "Ansicht: Px = unendlich"},
        {"Vorlage3x", "# F.2 Breite", "f64 -1", "Segment 1 (\"1. Grundmodell\"), Fassade 1: Breite = -1 m"},
        {"Vorlage3x", "# E.3 Hoehe", "f64 1e300", "Fassade 1, Element 1: Hoehe = 1e+300 m"},
        {"Vorlage3x", "# E.2 breite_relativ", "f64 nan", "Element 1: breite_relativ = NaN"},
        {"Vorlage3x", "# E.19 MauerDicke", "f32 -0.25", "Element 1: MauerDicke = -"},
        {"Vorlage4x", "f64 0.0712", "f64 nan", "Wintergarten: Rinnenbreite = NaN"},
        {"Vorlage5x", "# B.1 Dicke", "f64 nan", "Balkonplatte 1: Dicke = NaN"},
        {"Vorlage5x", "# B.1 Dicke", "f64 1e300", "Balkonplatte 1: Dicke = 1e+300 m"},
        {"Vorlage5x", "# O.3 X", "f64 1e300", "Einrichtungsobjekt 1 "},
        {"Vorlage5x", "# E.14 Niveau", "f64 inf", "Element 1: Niveau = unendlich"},
        {"Vorlage5x", "# 14.18 tanw", "f64 nan", "Ansicht: tanw = NaN"},
    };
    const auto vorher = TALVDeklarationen::Wintergarten;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fixtur) + " " + f.anker);
        std::string text = zeileErsetzt(fixturText(std::string(f.fixtur) + ".wiv.hex"), f.anker, f.neu);
        // Sizes stated inside the file no longer hold for a changed field.
        for (auto pos = text.find("abschnittsgroesse"); pos != std::string::npos;
             pos = text.find("abschnittsgroesse", pos + 3))
            text.insert(pos, "# ");
        meldungen.clear();
        EXPECT_FALSE(Serialisierung::VorlageLaden(datei(testsupport::HexBytes(text))));
        EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find(f.grund), std::string::npos) << meldungen[0].text;
        if (std::string_view(f.grund) == beschaedigt) {
            EXPECT_TRUE(meldungen[0].text.ends_with(f.grund)) << meldungen[0].text;
        }
    }
}

// --- rebuilding what was opened ------------------------------------------------------------------------

class AltvorlagenAufbau : public Altvorlagen, protected KopflosesProgramm {
protected:
    std::string programmVersion;

    void SetUp() override
    {
        Altvorlagen::SetUp();
        Einrichten();
        programmVersion = TALVDeklarationen::ProgrammVersion;
        TALVDeklarationen::ProgrammVersion = "6.04";
    }
    void TearDown() override
    {
        TALVDeklarationen::ProgrammVersion = programmVersion;
        programm.reset();
        Altvorlagen::TearDown();
    }

    CWintergarten& oeffnenUndAufbauen(const std::string& text)
    {
        EXPECT_TRUE(Serialisierung::VorlageLaden(datei(testsupport::HexBytes(text))));
        auto& wg = *TALVDeklarationen::Wintergarten;
        wg.Aktualisieren();
        return wg;
    }

    // Every point of every segment's stores and connections.
    static std::vector<double> punkte(const CWintergarten& wg)
    {
        std::vector<double> p;
        for (const auto& s : wg.Segmente) {
            for (std::int32_t i = 1; i <= s->anzSegmentPunkte; ++i)
                p.insert(p.end(), {s->SegmentPunkte[static_cast<std::size_t>(i)].X,
                                   s->SegmentPunkte[static_cast<std::size_t>(i)].Y,
                                   s->SegmentPunkte[static_cast<std::size_t>(i)].Z});
            p.insert(p.end(), {s->AnschlussLX, s->AnschlussLY, s->AnschlussRX, s->AnschlussRY, s->wz});
        }
        return p;
    }

    // Nothing drawn holds a value that is not finite.
    void erwarteEndlicheSzene() const
    {
        for (const auto& [id, objekt] : player.objects()) {
            for (const auto& zeile : objekt->transform.m)
                for (const double d : zeile) ASSERT_TRUE(std::isfinite(d)) << id;
            if (!objekt->mesh) continue;
            for (const auto& prim : objekt->mesh->primitives)
                for (const auto& v : prim.vertices)
                    ASSERT_TRUE(std::isfinite(v.px) && std::isfinite(v.py) && std::isfinite(v.pz)) << id;
        }
    }
};

// A 3.05 template keeps each stored angle; once the rebuild has placed every segment the model
// carries today's version, so a second rebuild gives the same points and a segment added later
// keeps its extra angle. A 4.00 template derives the angle from the chain and keeps its version.
TEST_F(AltvorlagenAufbau, NachDemAufbauHeutigeVersion)
{
    const std::string drei = zeileErsetzt(mitVersion(fixturText("Vorlage3x.wiv.hex"), "3.01", "3.05"), "# S.78", "f64 90");
    auto& wg = oeffnenUndAufbauen(drei);
    ASSERT_GT(player.objects().size(), 0u);
    EXPECT_EQ(wg.Segmente.Item(1)->wz, 90);
    EXPECT_EQ(wg.FileVersion, "6.04");
    const auto vorher = punkte(wg);
    wg.Aktualisieren();
    EXPECT_EQ(punkte(wg), vorher);
    wg.SegmentHinzufuegen("links", "1. Grundmodell", 30);
    ASSERT_EQ(wg.Segmente.Count(), 2);
    EXPECT_EQ(wg.Segmente.Item(2)->Zusatzwinkel, 30);
    erwarteEndlicheSzene();

    auto& vier = oeffnenUndAufbauen(mitVersion(fixturText("Vorlage4x.wiv.hex"), "4.03", "4.00"));
    const CSegment& s = *vier.Segmente.Item(1);
    EXPECT_EQ(s.wz, s.UrsprungsWZ - 180 - s.Zusatzwinkel);
    EXPECT_NE(s.wz, 270);
    EXPECT_EQ(vier.FileVersion, "4.00");
}

// A "3.01" body under the version "3.00" is read in the shorter layout: it is refused, or what it
// gives is rebuilt with nothing but finite values in the view. Even the empty one, whose
// shifted fields are all zero, leaves bytes after the end.
TEST_F(AltvorlagenAufbau, DreiNullEinsUnterDreiNullNull)
{
    const auto vorher = TALVDeklarationen::Wintergarten;
    const std::string voll = mitVersion(fixturText("Vorlage3x.wiv.hex"), "3.01", "3.00");
    const std::string leer = mitVersion(fixturText("Leer301.wiv.hex"), "3.01", "3.00");
    EXPECT_THROW(lesen(leer), TalvError);
    for (const auto& text : {voll, zeileErsetzt(voll, "# S.78", "f64 90"), leer}) {
        meldungen.clear();
        if (!Serialisierung::VorlageLaden(datei(testsupport::HexBytes(text)))) {
            EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_NE(meldungen[0].text.find("\"Alt.wiv\""), std::string::npos);
            continue;
        }
        TALVDeklarationen::Wintergarten->Aktualisieren();
        erwarteEndlicheSzene();
        CWintergarten::ModellEinsetzen(vorher);
    }
}

} // namespace
