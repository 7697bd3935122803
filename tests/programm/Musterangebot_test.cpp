// The demo template with an offer, as the program folder holds it: it opens with its customer,
// its four windows sit in the front facades, and the offer taken over lists them priced, with
// their accessories and the offer's total. Resized as the segment panel does it, its calculation
// prints amounts that add up. The program folder's databases are copied into the test's folder
// first, since opening a template writes a new working offer.
#include "../calculation/Berichtspruefung.h"
#include "KopflosesProgramm.h"

#include "calculation/Preiskalkulation.h"
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentParameter.h"
#include "offers/Feldaufteilungsbearbeitung.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"
#include "platform/db/Connection.h"
#include "platform/player/PlayerScene.h"
#include "scene/FunktionenBemassung.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace {

namespace T = TALVDeklarationen;
namespace fs = std::filesystem;
using platform::db::Value;

struct Musterangebot : ::testing::Test {
    testsupport::TempDir ordner;
    std::vector<std::string> meldungen;
    Meldung::Handler alt;
    std::string vorlage = testsupport::programmOrdner("Vorlagen/Musterangebot.wiv").string();

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(vorlage)) << vorlage;
        for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"})
            fs::copy_file(testsupport::programmOrdner("Data") / db, ordner / db);
        T::DatenPfad = ordner.str() + "/";
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (ordner / "Zubehoer.mdb").string();
        T::Vorgangsart = "Angebote";
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        alt = Meldung::SetzeHandler([this](const std::string& text, const std::string&, Meldung::Art) {
            meldungen.push_back(text);
        });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
    platform::db::Connection& auftrag() { return *FeDiFunktionen::Verbindung(T::PfadAuftragsdaten); }
};

TEST_F(Musterangebot, OpensWithItsCustomerAndPricedWindowsInTheFrontFacades)
{
    std::string fehler;
    const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
    ASSERT_TRUE(kopf) << fehler;
    ASSERT_TRUE(kopf->ID_Angebot && *kopf->ID_Angebot > 0);
    EXPECT_EQ(kopf->Kun_Name, "Beispielmann");
    EXPECT_EQ(kopf->Kun_Anrede, "Herr");
    EXPECT_EQ(kopf->Angebotsdatum, "01.12.2026") << "an offer the customer reads is dated";

    ASSERT_TRUE(Serialisierung::VorlageLaden(vorlage)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    // The working offer is a copy of the template's, which stays as it was.
    ASSERT_GT(T::IDAngebot, 0);
    EXPECT_NE(T::IDAngebot, *kopf->ID_Angebot);

    const std::string an = "An" + std::to_string(T::IDAngebot);
    std::set<std::int32_t> positionen;
    for (auto rs = auftrag().query("SELECT ID, PreisDerEinzelposition FROM " + an + "Positionen"); !rs.eof(); rs.moveNext()) {
        positionen.insert(std::int32_t(rs.value(0).toInt()));
        EXPECT_GT(rs.value(1).toDouble(), 0) << "Position " << rs.value(0).toInt();
    }
    EXPECT_EQ(positionen.size(), 4u);
    EXPECT_GT(auftrag().queryValue("SELECT COUNT(*) FROM " + an + "Zubehoer").toInt(), 0);
    // The template's own offer carries the total of what it lists.
    EXPECT_GT(auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(*kopf->ID_Angebot)}).toDouble(), 0);

    // Each window sits in an element of a front facade and is one of the offer's positions.
    std::set<std::int32_t> eingebaut;
    for (const auto& s : T::Wintergarten->Segmente) {
        const auto vorne = s->GetErsteFassade(false);
        ASSERT_TRUE(vorne);
        for (const auto& e : vorne->Fassadenelemente)
            if (e->ID_Position > 0) eingebaut.insert(e->ID_Position);
    }
    EXPECT_EQ(eingebaut, positionen);
}

// The demo offer opened as the main window opens it (the offer listed, then the conservatory
// built with its windows), on the program folder's settings and profile systems.
struct MusterangebotKalkulation : Musterangebot, KopflosesProgramm {
    void SetUp() override
    {
        Musterangebot::SetUp();
        Einrichten();
        T::ProgrammPfad = T::AppPfad = testsupport::programmOrdner().string() + "/";
        T::ObjektPfad = T::ProgrammPfad + "Objekte/";
        T::TexturPfad = T::ProgrammPfad + "Texturen/";
        T::IniDatei = T::ProgrammPfad + "Standards/talvenor.ini";
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
    }
    void TearDown() override
    {
        T::ConAuftragsdaten.reset();
        programm.reset();
        Musterangebot::TearDown();
    }
    CWintergarten& oeffnen()
    {
        EXPECT_TRUE(Serialisierung::VorlageLaden(vorlage)) << (meldungen.empty() ? "" : meldungen.front());
        T::ConAuftragsdaten = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        programm->Positionen().AngebotOeffnen(T::IDAngebot);
        programm->Positionen().InitPositionsbearbeitungsOberflaeche();
        T::Wintergarten->Aktualisieren();
        return *T::Wintergarten;
    }
    // A length typed into box nummer of the segment panel for the first segment, and the rebuild
    // that follows it.
    static void eingeben(CWintergarten& wg, int nummer, double mm)
    {
        const auto segment = wg.Segmente.Item(1);
        if (SegmentParameter::Anwenden(nummer, mm, *segment) == SegmentParameter::Neuaufbau::Ganz) wg.Aktualisieren();
        else segment->Aktualisieren();
    }
};

// Every glazing-bar row of the demo offer, as the template stores it, sits on a field, has the
// length of its bars and is charged for them.
TEST_F(Musterangebot, JedeSprossenzeileHatLaengeUndPreis)
{
    ASSERT_TRUE(Serialisierung::VorlageLaden(vorlage)) << (meldungen.empty() ? "" : meldungen.front());
    const std::string an = "An" + std::to_string(T::IDAngebot);
    int sprossen = 0;
    for (auto rs = auftrag().query("SELECT ID, Feld, M1, GP FROM " + an + "Zubehoer WHERE Visualisierungsschluessel IN (200, 220)");
         !rs.eof(); rs.moveNext(), ++sprossen) {
        SCOPED_TRACE("Zubehör " + rs.value("ID").toText());
        EXPECT_NE(rs.value("Feld").toText(), "1") << "the door has no field 1";
        EXPECT_GT(rs.value("M1").toDouble(), 0);
        EXPECT_GT(rs.value("GP").toDouble(), 0);
    }
    EXPECT_GT(sprossen, 0);
}

// The positions tab's type list with one type of the demo series chosen, as the user picks it.
struct Typliste : PositionsOberflaeche {
    int platz = 0;
    std::vector<std::string> meldungen;
    int GewaehlterTyp() const override { return platz; }
    std::string ComboHerstellerText() const override { return "Nordholz Fensterbau"; }
    std::string ComboProfilreihenText() const override { return "Nordholz IV 68"; }
    void Nachricht(const std::string& text) override { meldungen.push_back(text); }
};

// The demo offer opened, with a window type double-clicked into an element of a front facade.
struct MusterangebotZubehoer : MusterangebotKalkulation {
    std::shared_ptr<Typliste> typen = std::make_shared<Typliste>();

    void SetUp() override
    {
        MusterangebotKalkulation::SetUp();
        for (const char* ini : {"hersteller.ini", "ft.ini"}) fs::copy_file(testsupport::programmOrdner("Data") / ini, ordner / ini);
    }
    void TearDown() override
    {
        programm->Positionen().OberflaecheSetzen(nullptr);
        programm->Positionen().Katalog = Typenkatalog();
        MusterangebotKalkulation::TearDown();
    }
    static std::shared_ptr<CFassadenelement> element(CWintergarten& wg, int segment, int nummer)
    {
        return wg.Segmente.Item(segment)->GetErsteFassade(false)->Fassadenelemente.Item(nummer);
    }
    // The type named typ double-clicked into the element, marked as the user marks it.
    std::int32_t einsetzen(const std::shared_ptr<CFassadenelement>& e, const std::string& typ)
    {
        auto& pb = programm->Positionen();
        pb.OberflaecheSetzen(typen);
        pb.Katalog = Typenkatalog();
        pb.Katalog.HerstellerFuellen();
        pb.Katalog.ProfilreiheWaehlen("Nordholz IV 68");
        const auto& liste = pb.Katalog.Typen;
        const auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& t) { return t.BezeichnungZ1 == typ; });
        EXPECT_NE(it, liste.end()) << typ;
        typen->platz = int(it - liste.begin()) + 1;
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *e->Fassade);
        pb.ListViewTypenDblClick();
        return e->ID_Position;
    }
    std::string an() const { return "An" + std::to_string(T::IDAngebot); }
    // The position's accessory rows by ID: Feld, M1 and GP.
    struct Zubehoer {
        std::string feld;
        double m1 = 0, gp = 0;
        int schluessel = 0;
    };
    std::map<std::int32_t, Zubehoer> zubehoer(std::int32_t position)
    {
        std::map<std::int32_t, Zubehoer> z;
        for (auto rs = auftrag().query("SELECT ID, Feld, M1, GP, Visualisierungsschluessel FROM " + an() +
                                           "Zubehoer WHERE IDfenster = ?",
                                       {Value(std::to_string(position))});
             !rs.eof(); rs.moveNext())
            z[std::int32_t(rs.value(0).toInt())] = {rs.value(1).toText(), rs.value(2).toDouble(), rs.value(3).toDouble(),
                                                   int(rs.value(4).toInt())};
        return z;
    }
    double kalkulation(CWintergarten& wg) { return Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg)).Netto; }
    // The offer's stored total against its positions' totals and against the rows they come from.
    void summeStimmt()
    {
        const double gespeichert = auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}).toDouble();
        EXPECT_NEAR(gespeichert, auftrag().queryValue("SELECT SUM(GPinklZubehoer) FROM " + an() + "Positionen").toDouble(), 1e-6);
        const double zeilen =
            auftrag()
                .queryValue("SELECT SUM(p.Anzahl * p.PreisDerEinzelposition + p.Anzahl * IFNULL((SELECT SUM(z.Anzahl * "
                            "z.PreisDerEinzelUnterposition) FROM " + an() + "Zubehoer z WHERE z.IDfenster = CAST(p.ID AS TEXT)), 0)) FROM " +
                            an() + "Positionen p")
                .toDouble();
        EXPECT_NEAR(gespeichert, zeilen, 1e-6);
    }
};

// "Terrassentür" with its package (sill, glazing bars "Kreuz" on the first leaf) into the
// element of a one-field window and onto the demo's door: the bars sit on a leaf of the door,
// have their length and are charged at once.
TEST_F(MusterangebotZubehoer, TerrassentuerBringtIhreSprossenAufEinFeldDerTuer)
{
    for (const auto& [segment, nummer] : {std::pair{1, 1}, std::pair{2, 1}}) {
        SCOPED_TRACE("Segment " + std::to_string(segment) + ", Element " + std::to_string(nummer));
        CWintergarten& wg = oeffnen();
        const std::int32_t id = einsetzen(element(wg, segment, nummer), "Terrassentür");
        ASSERT_GT(id, 0);
        EXPECT_TRUE(typen->meldungen.empty()) << typen->meldungen.front();
        int sprossen = 0;
        for (const auto& [zid, z] : zubehoer(id)) {
            if (z.schluessel != 200) continue;
            ++sprossen;
            const auto feld = AktuellesFenster().FeldByOrt(z.feld);
            ASSERT_TRUE(feld) << "Feld " << z.feld;
            EXPECT_FALSE(feld->HatChilds) << "Feld " << z.feld;
            EXPECT_GT(z.m1, 0);
            EXPECT_GT(z.gp, 0);
        }
        EXPECT_EQ(sprossen, 1);
        summeStimmt();
    }
}

// Size changes of the demo's door: the sill follows the frame's width (plus its 60 mm) and the
// bars their field, each priced at once, so the calculation is the same before and after the
// accessory list is filled anew (what opening "Zubehör" does), and the offer's stored total is
// its positions' sum.
TEST_F(MusterangebotZubehoer, ZubehoerFolgtJederGroessenaenderungSofort)
{
    const struct {
        const char* was;
        bool laengen; // false: the door's bars sit in its upper part of fixed height, the sill follows its width
        std::function<void(CWintergarten&, CFassadenelement&)> aendern;
    } faelle[] = {
        {"Fensterbreite ++", true, [](CWintergarten&, CFassadenelement& e) { FassadenFunktionen::BreiteAendern(e, 0.1); }},
        {"Segmentbreite", true,
         [](CWintergarten& wg, CFassadenelement&) {
             if (SegmentParameter::Anwenden(8, 4321, *wg.Segmente.Item(2)) == SegmentParameter::Neuaufbau::Ganz) wg.Aktualisieren();
             else wg.Segmente.Item(2)->Aktualisieren();
         }},
        {"Elementhöhe", false,
         [](CWintergarten&, CFassadenelement& e) { EXPECT_EQ(FassadenFunktionen::NiveauSetzen(e, 150), ""); }},
        // The upper part of the door 600 mm instead of 400 mm, built as the division dialog builds it.
        {"Feldaufteilung", true,
         [](CWintergarten&, CFassadenelement& e) {
             FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
                 ->execute("UPDATE G_Feldaufteilungen SET TeilungHoeheFeld11Abs = 0.6 WHERE Bezeichnung = ?",
                           {Value(Angebotstabellen::Positionsname(e.ID_Position))});
             Feldaufteilungsbearbeitung().Aufbauen(e.ID_Position);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        CWintergarten& wg = oeffnen();
        const auto tuer = element(wg, 2, 1);
        const std::int32_t id = tuer->ID_Position;
        ASSERT_GT(id, 0);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuer;
        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuer->Fassade);
        const auto vorher = zubehoer(id);
        f.aendern(wg, *tuer);
        const auto nachher = zubehoer(id);
        const double breite = auftrag()
                                  .queryValue("SELECT Aussenmassrahmenbreite FROM " + an() + "Positionen WHERE ID = ?", {Value(id)})
                                  .toDouble();
        bool geaendert = false;
        for (const auto& [zid, z] : nachher) {
            if (z.schluessel == 205) {
                EXPECT_NEAR(z.m1, breite + 60, 0.5) << "Fensterbank";
            }
            geaendert |= z.m1 != vorher.at(zid).m1;
        }
        EXPECT_EQ(geaendert, f.laengen);
        summeStimmt();
        const double kalkuliert = kalkulation(wg);
        programm->Positionen().ListeFuellenZubehoer(id, false);
        EXPECT_EQ(zubehoer(id).size(), nachher.size());
        for (const auto& [zid, z] : zubehoer(id)) {
            EXPECT_EQ(z.m1, nachher.at(zid).m1) << zid;
            EXPECT_NEAR(z.gp, nachher.at(zid).gp, 1e-9) << zid;
        }
        EXPECT_NEAR(kalkulation(wg), kalkuliert, 1e-9);
        summeStimmt();
    }
}

// The printed amount of a report line in cents, none for a line without one.
std::optional<std::int64_t> cent(const std::string& zeile)
{
    static const std::regex betrag(R"((-?)(\d+)\.(\d\d) \xE2\x82\xAC$)");
    std::smatch m;
    if (!std::regex_search(zeile, m, betrag)) return std::nullopt;
    const std::int64_t c = std::stoll(m[2]) * 100 + std::stoll(m[3]);
    return m[1].length() ? -c : c;
}
// Half a cent and more rounds up, on whole cents times a percentage.
std::int64_t prozentVon(std::int64_t cent, std::int64_t prozent) { return (cent * prozent + 50) / 100; }

// The printed report added up line by line, as a customer with a calculator does: the lines give
// the net, the demo's one surcharge (8 %) is that of the lines above it, the VAT (19 %) that of
// the net, and the gross is net plus VAT. The sizes include one whose segment line is beyond what
// a single-precision number holds to the cent.
TEST_F(MusterangebotKalkulation, GedruckteBetraegeErgebenDieGedrucktenSummen)
{
    const struct {
        double breite, tiefe; // mm, 0: as saved
    } faelle[] = {{0, 0}, {3333, 0}, {2750, 0}, {4125, 0}, {5555, 2345}, {33333, 12345}};
    std::int64_t groesster = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.tiefe));
        CWintergarten& wg = oeffnen();
        if (f.breite > 0) eingeben(wg, 8, f.breite);
        if (f.tiefe > 0) eingeben(wg, 9, f.tiefe);
        const auto bericht = Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg));
        std::int64_t zeilen = 0, vorAufschlag = 0, netto = -1, mwst = -1, brutto = -1;
        bool aufschlaege = false, summen = false;
        for (const auto& z : kalktest::zeilen(bericht.Text())) {
            if (z == "Aufschläge:") aufschlaege = true, vorAufschlag = zeilen;
            if (z.find("__________") != std::string::npos) summen = true;
            const auto c = cent(z);
            if (!c) continue;
            if (summen) {
                (z.find("Summe (netto)") != std::string::npos ? netto : z.find("MwSt:") != std::string::npos ? mwst : brutto) = *c;
                continue;
            }
            if (aufschlaege) {
                EXPECT_EQ(*c, prozentVon(vorAufschlag, 8)) << z;
            }
            zeilen += *c;
            groesster = std::max(groesster, *c);
        }
        EXPECT_TRUE(aufschlaege);
        EXPECT_EQ(zeilen, netto) << bericht.Text();
        EXPECT_EQ(mwst, prozentVon(netto, 19));
        EXPECT_EQ(brutto, netto + mwst);
        EXPECT_EQ(std::llround(bericht.Netto * 100), netto);
        EXPECT_EQ(std::llround(bericht.Brutto * 100), brutto);
        // Each amount follows from the figures printed with it, as the customer reckons it.
        const auto probe = kalktest::nachrechnen(bericht.Text());
        EXPECT_TRUE(probe.Fehler.empty()) << probe.Fehler.front();
    }
    EXPECT_GT(groesster, 131072 * 100);
}

// The demo offer resized at random and priced with random settings within the dialog's bounds:
// every amount, the net, the VAT and the gross follow from the printed figures alone.
TEST_F(MusterangebotKalkulation, ZufaelligeEinstellungenUndMasseRechnenSichNach)
{
    const std::string einstellungen = (ordner / "Kalkulationsgrundlage.ini").string();
    for (unsigned saat = 7000; saat < 7012; ++saat) {
        SCOPED_TRACE("Saat " + std::to_string(saat));
        kalktest::Zufallsangebot z(saat);
        CWintergarten& wg = oeffnen();
        eingeben(wg, 8, z.ganz(1500, 9000));
        eingeben(wg, 9, z.ganz(1500, 5000));
        auto quellen = Preiskalkulation::Programmquellen(wg);
        quellen.Einstellungsdatei = einstellungen;
        testsupport::writeFile(einstellungen, z.Einstellungen());
        const auto bericht = Preiskalkulation::Berechnen(wg, quellen);
        const auto probe = kalktest::nachrechnen(bericht.Text());
        EXPECT_TRUE(probe.Fehler.empty()) << probe.Fehler.front() << "\n" << bericht.Text();
        EXPECT_TRUE(bericht.Luecken.empty()) << bericht.Text();
    }
}

// What the offer stores of its windows is what the customer reads: every size to the tenth of a
// millimetre and every price to the cent, never the noise of single-precision geometry (a height
// of 1850.00000357628) or of a product (976.720003461906), in the demo offer as it opens and after
// its width was changed and shared out among the windows; and no rate on the calculation shows more
// decimals than an amount has, while every line still reckons to its amount.
TEST_F(MusterangebotKalkulation, GespeicherteMasseUndPreiseHabenNurIhreStellen)
{
    static const std::regex zehntel(R"(^-?\d+(\.\d)?$)"), cent(R"(^-?\d+(\.\d\d?)?$)");
    // Each column's stored numbers, as texts of up to 15 significant digits.
    const auto pruefen = [&](const std::string& tabelle, std::initializer_list<const char*> spalten, const std::regex& raster) {
        for (auto rs = auftrag().query("SELECT * FROM " + tabelle); !rs.eof(); rs.moveNext())
            for (const char* spalte : spalten) {
                const Value v = rs.value(spalte);
                if (v.kind() != Value::Kind::Double) continue;
                const std::string text = Zahlen::ZahlAlsText(v.toDouble());
                EXPECT_TRUE(std::regex_match(text, raster)) << tabelle << "." << spalte << " = " << text;
            }
    };
    const auto alles = [&](const std::string& wann) {
        SCOPED_TRACE(wann);
        const std::string an = "An" + std::to_string(T::IDAngebot);
        pruefen(an + "Positionen", {"Aussenmassrahmenbreite", "Aussenmassrahmenhoehe"}, zehntel);
        pruefen(an + "Positionen", {"Rasterpreis", "AutoEP", "PreisDerEinzelposition", "Einkaufspreis", "GP", "EinkaufspreisGP",
                                    "GPinklZubehoer", "EinkaufsGPinklZubehoer"}, cent);
        pruefen(an + "Zubehoer", {"PreisDerEinzelUnterposition", "Einkaufspreis", "GP", "EinkaufspreisGP"}, cent);
        pruefen("Angebote", {"GP", "Einkaufspreis"}, cent);
    };
    CWintergarten& wg = oeffnen();
    alles("geöffnet");
    eingeben(wg, 8, 3333);
    alles("Breite 3333 mm");
    const std::string text = Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg)).Text();
    static const std::regex langerSatz(R"(\d+\.\d{3,} \xE2\x82\xAC)");
    for (const auto& z : kalktest::alleZeilen(text)) EXPECT_FALSE(std::regex_search(z, langerSatz)) << z;
    const auto probe = kalktest::nachrechnen(text);
    EXPECT_TRUE(probe.Fehler.empty()) << probe.Fehler.front();
}

// The top view's dimension plates of the hip demo, as the scene builds them, stand apart: none
// covers another or comes closer than a few centimetres to it (before, the width chain's last two,
// 402 | 150, ran together as "402150").
TEST_F(MusterangebotKalkulation, MasstexteDerWalmvorlageStehenFrei)
{
    vorlage = testsupport::programmOrdner("Vorlagen/Walm-Wintergarten.wiv").string();
    oeffnen();
    Funktionen::BemassungLoeschen();
    Funktionen::BemassungAktualisieren(true, false, true, false, false);
    // Each line is a bar, two ticks and its plate.
    std::vector<o2c::Box> platten;
    for (std::int32_t i = 3; i < Szene().AnzahlBemassungsObjekte; i += 4) {
        const auto* objekt = player.object(Szene().BemassungsObjekte[std::size_t(i)]);
        ASSERT_TRUE(objekt && objekt->mesh);
        o2c::Box b;
        for (const auto& p : objekt->mesh->primitives)
            for (const auto& v : p.vertices) b.add(objekt->transform.point(o2c::Vec3{v.px, v.py, v.pz}));
        platten.push_back(b);
    }
    ASSERT_GE(platten.size(), 6u);
    constexpr double luft = 0.03;
    for (std::size_t i = 0; i < platten.size(); ++i)
        for (std::size_t j = i + 1; j < platten.size(); ++j) {
            const auto &a = platten[i], &b = platten[j];
            const bool getrennt = a.max.x + luft <= b.min.x || b.max.x + luft <= a.min.x || a.max.y + luft <= b.min.y ||
                                  b.max.y + luft <= a.min.y;
            EXPECT_TRUE(getrennt) << "Schild " << i << " [" << a.min.x << ", " << a.max.x << "] x [" << a.min.y << ", "
                                  << a.max.y << "] und " << j << " [" << b.min.x << ", " << b.max.x << "] x [" << b.min.y
                                  << ", " << b.max.y << "]";
        }
    Funktionen::BemassungLoeschen();
}

// The offer a saved template keeps (Speichern, Speichern unter: a copy of the working offer) and
// the working offer an opened template gives carry the offer's sales and purchase totals in
// their header rows, read back from the database as stored: the totals its positions add up to.
TEST_F(MusterangebotKalkulation, GespeicherteKopieTraegtGesamtUndEinkaufspreis)
{
    const auto kopf = [&](std::int32_t id) {
        auto rs = auftrag().query("SELECT GP, Einkaufspreis FROM Angebote WHERE ID = ?", {Value(id)});
        EXPECT_FALSE(rs.eof()) << id;
        return rs.eof() ? std::pair<Value, Value>() : std::pair(rs.value(0), rs.value(1));
    };
    oeffnen();
    const std::int32_t arbeit = T::IDAngebot;
    const auto [gp, einkauf] = kopf(arbeit);
    ASSERT_TRUE(gp.isNumber() && einkauf.isNumber());
    EXPECT_GT(gp.toDouble(), 0);
    EXPECT_GT(einkauf.toDouble(), 0);
    const std::int32_t kopie = VorlagenAngebote::Aktuell().KopieFuerVorlage(arbeit);
    ASSERT_GT(kopie, arbeit);
    const auto wieGespeichert = [&](std::int32_t id) {
        SCOPED_TRACE(id);
        const auto [kopieGp, kopieEinkauf] = kopf(id);
        ASSERT_TRUE(kopieGp.isNumber() && kopieEinkauf.isNumber());
        EXPECT_EQ(kopieGp.toDouble(), gp.toDouble());
        EXPECT_EQ(kopieEinkauf.toDouble(), einkauf.toDouble());
        const std::string an = "An" + std::to_string(id);
        EXPECT_NEAR(kopieGp.toDouble(), auftrag().queryValue("SELECT SUM(GPinklZubehoer) FROM " + an + "Positionen").toDouble(),
                    1e-6);
    };
    wieGespeichert(kopie);
    // The saved template opened again: its offer copied into a new working offer.
    VorlagenAngebote::Aktuell().VorlagenangebotUebernehmen(kopie);
    ASSERT_GT(T::IDAngebot, kopie);
    wieGespeichert(T::IDAngebot);
}

// Every demo template prices whole with the program folder's settings: no line without a price,
// no note that the sums are incomplete.
TEST_F(MusterangebotKalkulation, DemovorlagenSindVollstaendigBepreist)
{
    int vorlagen = 0;
    for (const auto& e : fs::directory_iterator(testsupport::programmOrdner("Vorlagen"))) {
        if (e.path().extension() != ".wiv") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++vorlagen;
        vorlage = e.path().string();
        CWintergarten& wg = oeffnen();
        const auto bericht = Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg));
        EXPECT_TRUE(bericht.Luecken.empty()) << bericht.Text();
        EXPECT_FALSE(bericht.Preise.empty());
    }
    EXPECT_GE(vorlagen, 6);
}

} // namespace
