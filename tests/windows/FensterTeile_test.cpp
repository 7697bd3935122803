/*
 * Tests for the window parts: how mullions and transoms derive their neighbouring fields, length
 * and sizes from their own fields, how a field finds its parent in the current window, how the
 * 1-based part collections index and reject entries, and how the window answers queries by field
 * address. Sash frame profiles are read from an ini file in the data path. The fixture points that
 * path at a temporary directory, and each test writes the file before reading from it.
 */
#include "FensterTestumgebung.h"

#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/TalvError.h"
#include "support/TestSupport.h"
#include "windows/CFluegelRahmenProfil.h"

#include <gtest/gtest.h>

using namespace fenstertest;
using platform::db::Value;

// One bar address and the two field addresses expected on either side of its underscore.
struct AdressFall {
    const char* ort;
    const char* links;
    const char* rechts;
};

TEST(FensterTeile, NachbarfelderAusDerStabadresse)
{
    // Without an underscore, as in "1", "12" or the empty address, both neighbours come out empty.
    const AdressFall faelle[] = {{"1_2", "1", "2"},       {"121_122", "121", "122"}, {"11_12", "11", "12"},
                                 {"", "", ""},            {"1", "", ""},             {"12", "", ""},
                                 {"1111_1112", "1111", "1112"}};
    // Mullion and transom must split an address the same way.
    for (const auto& f : faelle) {
        CPfosten p;
        p.Ort = f.ort;
        CRiegel r;
        r.Ort = f.ort;
        EXPECT_EQ(p.GetFeldLinks(), f.links) << f.ort;
        EXPECT_EQ(p.GetFeldRechts(), f.rechts) << f.ort;
        EXPECT_EQ(r.GetFeldLinks(), f.links) << f.ort;
        EXPECT_EQ(r.GetFeldRechts(), f.rechts) << f.ort;
    }
}

TEST(FensterTeile, StablaengeAusDenEndpunkten)
{
    CRiegel r;
    // Default endpoints give length 0; the 3-4 legs give a hypotenuse of 5.
    EXPECT_EQ(r.GetLaenge(), 0);
    r.x1 = 0;
    r.y1 = 0;
    r.x2 = 3;
    r.y2 = 4;
    EXPECT_DOUBLE_EQ(r.GetLaenge(), 5);
}

// A mullion keeps its profile sizes as text at full precision, a transom as numbers; both read
// back the same metres.
TEST(FensterTeile, StabmasseAlsTextOderZahl)
{
    CPfosten p;
    CRiegel r;
    // 1/3 shows that the mullion's text keeps every digit, since it must read back exactly equal.
    for (double b : {0.068, 1.0 / 3.0, 0.1}) {
        p.MasseSetzen(b, b / 2);
        r.MasseSetzen(b, b / 2);
        EXPECT_DOUBLE_EQ(p.BreiteWert(), b);
        EXPECT_DOUBLE_EQ(p.TiefeWert(), b / 2);
        // The transom stores the number itself, so plain equality holds.
        EXPECT_EQ(r.Breite, b);
        EXPECT_DOUBLE_EQ(Stringoperationen::TextZuZahl(p.Breite), r.Breite);
    }
}

TEST(FensterTeile, ElternfeldImAktuellenFenster)
{
    // Adds a width division of field 12 into two parts without sizes, creating fields 121 and 122.
    Spalten s = beispielZeile();
    s.emplace_back("AnzTeilungBreite12", Value(2));
    for (const char* spalte : {"TeilungBreiteFeld121Proz", "TeilungBreiteFeld121Abs", "TeilungBreiteFeld122Proz",
                               "TeilungBreiteFeld122Abs"})
        s.emplace_back(spalte, Value());
    CFenster& f = rechteckFenster(1.2, 1.4);
    breiteTeilen(f, s);

    // The parent's address is the child's minus its last digit; "1" and the root "" have none
    // here.
    const std::pair<const char*, const char*> faelle[] = {{"121", "12"}, {"11", "1"}, {"1", nullptr}, {"", nullptr}};
    for (const auto& [ort, eltern] : faelle) {
        const auto feld = f.FeldByOrt(ort);
        ASSERT_TRUE(feld) << ort;
        const auto p = feld->GetParentFeld();
        if (eltern) {
            ASSERT_TRUE(p) << ort;
            EXPECT_EQ(p->Ort, eltern);
        } else {
            EXPECT_FALSE(p) << ort;
        }
    }
    // Nothing at address 3 exists in the current window, so field 31 has no parent.
    CFeld fremd;
    fremd.Ort = "31";
    EXPECT_FALSE(fremd.GetParentFeld());
    // A root that took "1" is the parent of 11.
    CFenster& g = rechteckFenster(1.0, 2.0);
    breiteTeilen(g, {{"AnzTeilungHoehe1", Value(2)}, {"TeilungHoeheFeld11Proz", Value()},
                     {"TeilungHoeheFeld11Abs", Value()}, {"TeilungHoeheFeld12Proz", Value()},
                     {"TeilungHoeheFeld12Abs", Value()}});
    EXPECT_EQ(g.FeldByOrt("11")->GetParentFeld(), g.Felder.Item(1));
}

TEST(FensterTeile, SammlungenZaehlenAbEinsUndHaengenHintenAn)
{
    // Parts with an empty key may repeat; only a non-empty key must be unique.
    ColPfosten p;
    EXPECT_EQ(p.Count(), 0);
    p.Add("1_2", "");
    p.Add("2_3", "b");
    p.Add("3_4", "");
    EXPECT_EQ(p.Count(), 3);
    // Item(Count()) is the last part, so new parts are appended at the end.
    EXPECT_EQ(p.Item(p.Count())->Ort, "3_4");
    EXPECT_EQ(p.Item("b")->Ort, "2_3");
    // After removing the first part, the remaining ones move up one index.
    p.Remove(1);
    EXPECT_EQ(p.Item(1)->Ort, "2_3");
    EXPECT_THROW(p.Item(0), TalvError);
    EXPECT_THROW(p.Item("fehlt"), TalvError);
    EXPECT_THROW(p.Add("x", "b"), TalvError);
    ColSprossen sp;
    // Add without arguments returns the new bar for filling in.
    sp.Add()->GehoertZuZubID = 7;
    EXPECT_EQ(sp.Item(1)->GehoertZuZubID, 7);
}

TEST(FensterTeile, AktuellesFensterEntstehtLeerUndWirdErsetzt)
{
    // The new window becomes the current one and starts with no fields and no outline.
    CFenster& alt = NeuesAktuellesFenster();
    EXPECT_EQ(&AktuellesFenster(), &alt);
    EXPECT_EQ(alt.Felder.Count(), 0);
    EXPECT_EQ(alt.Poly->Count(), 0);
    EXPECT_EQ(alt.Visualisierungsschluessel, 0);
    EXPECT_EQ(alt.BezeichnungZ1, "");
    EXPECT_EQ(alt.GetOrtErstesFeldOhneChilds(), "");
    alt.Felder.Add("1", "");
    // The next call replaces the window, so the field added to the old one is not carried over.
    CFenster& neu = NeuesAktuellesFenster();
    EXPECT_EQ(neu.Felder.Count(), 0);
}

TEST(FensterTeile, FeldabfragenNachAdresse)
{
    CFenster& f = rechteckFenster(1.2, 1.4);
    breiteTeilen(f, beispielZeile());
    // Three, matching the childless fields 11, 12 and 2.
    EXPECT_EQ(f.GetAnzFelder(), 3);
    EXPECT_EQ(f.GetOrtErstesFeldOhneChilds(), "11");
    f.FeldByOrt("11")->FluegelRahmenOeffnungsrichtung = "KEINE";
    // Both spellings count as no sash, so the first childless field with a sash is 2.
    f.FeldByOrt("12")->FluegelRahmenOeffnungsrichtung = "keine";
    f.FeldByOrt("2")->FluegelRahmenOeffnungsrichtung = "INNEN";
    EXPECT_EQ(f.GetOrtErstesFeldOhneChildsMitFluegel(), "2");
    // 30 % of 1.4 m is 0.42; field 2 takes the 0.6 m left of 1.2 after 50 %.
    EXPECT_NEAR(f.GetFeldHoeheByOrt("11"), 0.42, 1e-12);
    EXPECT_NEAR(f.GetFeldBreiteByOrt("2"), 0.6, 1e-12);
    // Unknown addresses give size 0; appending "x" builds addresses that do not exist.
    for (const char* ort : {"", " ", "9"}) {
        EXPECT_EQ(f.GetFeldBreiteByOrt(ort), 0) << ort;
        EXPECT_EQ(f.GetFeldHoeheByOrt(ort), 0) << ort;
        EXPECT_FALSE(f.Feldexistiert(std::string(ort) + "x"));
    }
    EXPECT_TRUE(f.Feldexistiert("12"));
}

// ---- sash frame profiles ------------------------------------------------------------------------

class Profildatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GetData reads RahmenProfileInnen.ini from this directory.
        TALVDeklarationen::DatenPfad = dir_.str();
    }
    void schreiben(const std::string& text) { testsupport::writeFile(dir_ / "RahmenProfileInnen.ini", text); }

    testsupport::TempDir dir_;
};

struct ProfilFall {
    const char* index;
    const char* welche;
    bool numerisch;
    Value erwartet;
};

TEST_F(Profildatei, GetDataNachIndex)
{
    // Profile 4 lies beyond AnzProfile=3; "0,068" checks that a decimal comma is read.
    schreiben("[Allgemein]\nAnzProfile=3\n"
              "[Profil1]\nIndex=IV68\nBreite=0.078\nTiefe=0,068\nFarbe=weiss\n"
              "[Profil2]\nIndex=IV68\nBreite=0.09\n"
              "[Profil3]\nIndex=IV78\nBreite=0,088\n"
              "[Profil4]\nIndex=IV92\nBreite=0.1\n");
    // A missing key gives "?" as text and 0.0 as a number; an index not found gives an empty
    // value.
    const ProfilFall faelle[] = {
        {"IV68", "Breite", true, Value(0.078)}, // the first of two equal keys wins
        {"IV68", "Tiefe", true, Value(0.068)},
        {"IV68", "Farbe", false, Value("weiss")},
        {"IV68", "Glas", false, Value("?")},
        {"IV68", "Glas", true, Value(0.0)},
        {"IV78", "Breite", true, Value(0.088)},
        {"IV92", "Breite", true, Value()}, // beyond AnzProfile
        {"iv68", "Breite", true, Value()}, // keys compare exactly
    };
    for (const auto& f : faelle) {
        CFluegelRahmenProfil p;
        p.Index = f.index;
        EXPECT_EQ(p.GetData(f.welche, f.numerisch), f.erwartet) << f.index << "/" << f.welche;
    }
    CFluegelRahmenProfil p;
    p.Index = "IV78";
    EXPECT_DOUBLE_EQ(p.GetData("Breite", true).toDouble(), 0.088);
    p.Index = "IV92";
    EXPECT_TRUE(p.GetData("Breite", true).isEmpty());
    EXPECT_TRUE(p.GetData("Tiefe", true).isEmpty());
}

TEST_F(Profildatei, OhneProfileLeerUndKaputteWerteMitMeldung)
{
    CFluegelRahmenProfil p;
    p.Index = "IV68";
    // No file has been written yet.
    EXPECT_TRUE(p.GetData("Breite", true).isEmpty()); // no file at all
    schreiben("[Allgemein]\nAnzProfile=0\n[Profil1]\nIndex=IV68\nBreite=0.078\n");
    EXPECT_TRUE(p.GetData("Breite", true).isEmpty());
    // A numeric read of a non-number is rejected with a message naming the problem.
    schreiben("[Allgemein]\nAnzProfile=1\n[Profil1]\nIndex=IV68\nBreite=breit\n");
    try {
        p.GetData("Breite", true);
        FAIL() << "keine Ablehnung";
    } catch (const TalvError& e) {
        EXPECT_NE(e.description.find("ist keine Zahl"), std::string::npos) << e.description;
    }
    // A non-numeric profile count is rejected as well.
    schreiben("[Allgemein]\nAnzProfile=viele\n");
    EXPECT_THROW(p.GetData("Breite", true), TalvError);
}
