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
#include "offers/Angebotsbetraege.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Feldaufteilungsbearbeitung.h"
#include "offers/Zubehoerbearbeitung.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/common/Runden.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/player/PlayerScene.h"
#include "scene/FunktionenBemassung.h"
#include "scene/SzenenZustand.h"
#include "support/AnderesProgramm.h"
#include "support/Kindprozess.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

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
        datenordner(ordner);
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
    // The databases are copies of the program folder's in o, which the program uses from now on.
    static void datenordner(const testsupport::TempDir& o)
    {
        for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"})
            fs::copy_file(testsupport::programmOrdner("Data") / db, o / db);
        datenordnerWaehlen(o);
    }
    // The program uses the databases in o, copied there before.
    static void datenordnerWaehlen(const testsupport::TempDir& o)
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::DatenPfad = o.str() + "/";
        T::PfadAuftragsdaten = (o / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (o / "talv-unterbau.mdb").string();
        T::PfadZubehoer = (o / "Zubehoer.mdb").string();
    }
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
    // The offer was taken over while there was no current offer: no tables of an offer 0.
    for (const auto& tabelle : auftrag().tableNames())
        EXPECT_FALSE(Angebotstabellen::IstTabelleDesAngebots(tabelle, 0)) << tabelle;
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
    CWintergarten& oeffnen() { return oeffnen(vorlage); }
    CWintergarten& oeffnen(const std::string& pfad)
    {
        EXPECT_TRUE(Serialisierung::VorlageLaden(pfad)) << (meldungen.empty() ? "" : meldungen.front());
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
    // The current offer's position of the type named typ; 0 when it has none.
    std::int32_t positionMit(const char* typ)
    {
        return std::int32_t(auftrag().queryValue("SELECT ID FROM " + an() + "Positionen WHERE BezeichnungZ1 = ?", {Value(typ)}).toInt());
    }
    // The position's frame sizes as stored.
    double rahmenbreite(std::int32_t position)
    {
        return auftrag().queryValue("SELECT Aussenmassrahmenbreite FROM " + an() + "Positionen WHERE ID = ?", {Value(position)}).toDouble();
    }
    double rahmenhoehe(std::int32_t position)
    {
        return auftrag().queryValue("SELECT Aussenmassrahmenhoehe FROM " + an() + "Positionen WHERE ID = ?", {Value(position)}).toDouble();
    }
    // The facade element that holds the position.
    static std::shared_ptr<CFassadenelement> elementMit(CWintergarten& wg, std::int32_t position)
    {
        for (const auto& s : wg.Segmente)
            for (const auto& f : s->Fassaden)
                for (const auto& e : f->Fassadenelemente)
                    if (e->ID_Position == position) return e;
        return nullptr;
    }
    // The element of the demo's 940 mm "Dreh-Kipp links", marked as the user marks it; null (a
    // failure) when the offer has none.
    std::shared_ptr<CFassadenelement> dreheKippLinksMarkieren(CWintergarten& wg)
    {
        const auto e = elementMit(wg, positionMit("Dreh-Kipp links"));
        if (!e) {
            ADD_FAILURE() << "the offer has no Dreh-Kipp links";
            return nullptr;
        }
        EXPECT_EQ(rahmenbreite(e->ID_Position), 940);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *e->Fassade);
        return e;
    }
    // The sills of the demo template's stored offer changed by `setzen` (an SQL SET list) before
    // it is opened.
    void gespeicherteFensterbankAendern(const std::string& setzen)
    {
        std::string fehler;
        const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
        ASSERT_TRUE(kopf && kopf->ID_Angebot) << fehler;
        auftrag().execute("UPDATE An" + std::to_string(*kopf->ID_Angebot) + "Zubehoer SET " + setzen +
                          " WHERE Visualisierungsschluessel = 205");
    }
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
    // The ids of the current offer's positions, and those the facade elements name.
    std::multiset<std::int32_t> angebotsPositionen()
    {
        std::multiset<std::int32_t> ids;
        for (auto rs = auftrag().query("SELECT ID FROM " + an() + "Positionen"); !rs.eof(); rs.moveNext())
            ids.insert(std::int32_t(rs.value(0).toInt()));
        return ids;
    }
    static std::multiset<std::int32_t> elementPositionen(const CWintergarten& wg)
    {
        const auto ids = Preiskalkulation::PositionsIds(wg);
        return std::multiset<std::int32_t>(ids.begin(), ids.end());
    }
    // The calculation, which has no gap and no line without a price.
    static Kalkulationsbericht ohneLuecken(const CWintergarten& wg)
    {
        const auto bericht = Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg));
        EXPECT_TRUE(bericht.Luecken.empty()) << bericht.Text();
        EXPECT_EQ(bericht.Text().find("ohne Preis"), std::string::npos) << bericht.Text();
        return bericht;
    }
    // How often the calculation prices the position id.
    static long preisposten(const Kalkulationsbericht& bericht, std::int32_t id)
    {
        const std::string quelle = " ID " + std::to_string(id) + " GPinklZubehoer";
        return std::count_if(bericht.Preise.begin(), bericht.Preise.end(), [&](const Preisposten& p) {
            return std::any_of(p.Quellen.begin(), p.Quellen.end(), [&](const std::string& q) { return q.ends_with(quelle); });
        });
    }
    // The ID of the position's (last) row of that display key; 0 when it has none.
    std::int32_t zeileMitSchluessel(std::int32_t position, int schluessel)
    {
        std::int32_t id = 0;
        for (const auto& [zid, z] : zubehoer(position))
            if (z.schluessel == schluessel) id = zid;
        return id;
    }
    // The ID of the position's glazing-bar row; 0 when it has none.
    std::int32_t sprossenzeile(std::int32_t position) { return zeileMitSchluessel(position, 200); }
    // Text typed into the cell of accessory row zid in column spalte, as the user types it: the
    // position shown in the positions list, its accessories in theirs. The list row.
    int eintippen(std::int32_t position, std::int32_t zid, const char* spalte, const std::string& text)
    {
        auto& positionen = programm->Positionen().GridPositionen;
        EXPECT_GT(positionen.ZeileMit("ID", position), 0);
        positionen.SetRow(positionen.ZeileMit("ID", position));
        auto& liste = programm->Positionen().GridZubehoer;
        programm->Positionen().ListeFuellenZubehoer(position, false);
        const int zeile = liste.ZeileMit("ID", zid);
        EXPECT_GT(zeile, 0);
        liste.SetRow(zeile);
        liste.SetCol(liste.Spalte(spalte));
        liste.SetTextMatrix(zeile, liste.Spalte(spalte), text);
        meldungen.clear(), typen->meldungen.clear();
        Zubehoerbearbeitung::AenderungenGridZubehoerInDB();
        return zeile;
    }
    // True when a message the user was shown holds `was`.
    bool gesagt(const std::string& was) const
    {
        std::vector<std::string> alle = meldungen;
        alle.insert(alle.end(), typen->meldungen.begin(), typen->meldungen.end());
        return std::any_of(alle.begin(), alle.end(), [&](const std::string& m) { return m.find(was) != std::string::npos; });
    }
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

// Size changes of the demo's door: the sill (as long as its package gives it) moves with the
// frame's width by the change and the bars follow their field, each priced at once, so the
// calculation is the same before and after the accessory list is filled anew (what opening
// "Zubehör" does), and the offer's stored total is its positions' sum.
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
        const auto breite = [&] {
            return auftrag().queryValue("SELECT Aussenmassrahmenbreite FROM " + an() + "Positionen WHERE ID = ?", {Value(id)}).toDouble();
        };
        const auto vorher = zubehoer(id);
        const double breiteVorher = breite();
        f.aendern(wg, *tuer);
        const auto nachher = zubehoer(id);
        bool geaendert = false;
        for (const auto& [zid, z] : nachher) {
            if (z.schluessel == 205) {
                EXPECT_NEAR(z.m1, vorher.at(zid).m1 + breite() - breiteVorher, 1e-6) << "Fensterbank";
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

// The figures an offer stores of its accessories, by window position and sub-position number
// (copying an offer keeps both), and of its positions.
struct Angebotsstand {
    std::map<std::pair<std::string, std::string>, std::vector<double>> zubehoer; // M1, M2, M3, EP, GP, korr M1
    std::map<std::int32_t, double> positionen;                                    // GPinklZubehoer
    double gesamt = 0;
};

Angebotsstand stand(platform::db::Connection& con, std::int32_t angebot)
{
    Angebotsstand s;
    const std::string an = "An" + std::to_string(angebot);
    for (auto rs = con.query("SELECT IDfenster, UnterPositionsnummer, M1, M2, M3, PreisDerEinzelUnterposition, GP, "
                             "UebernahmeKorrM1 FROM " + an + "Zubehoer");
         !rs.eof(); rs.moveNext())
        s.zubehoer[{rs.value(0).toText(), rs.value(1).toText()}] = {rs.value(2).toDouble(), rs.value(3).toDouble(),
                                                                    rs.value(4).toDouble(), rs.value(5).toDouble(),
                                                                    rs.value(6).toDouble(), rs.value(7).toDouble()};
    for (auto rs = con.query("SELECT ID, GPinklZubehoer FROM " + an + "Positionen"); !rs.eof(); rs.moveNext())
        s.positionen[std::int32_t(rs.value(0).toInt())] = rs.value(1).toDouble();
    s.gesamt = con.queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(angebot)}).toDouble();
    return s;
}

void gleich(const Angebotsstand& a, const Angebotsstand& b)
{
    EXPECT_EQ(a.zubehoer, b.zubehoer);
    EXPECT_EQ(a.positionen, b.positionen);
    EXPECT_NEAR(a.gesamt, b.gesamt, 1e-9);
}

// The demo offer as it opens and as stored: every accessory measure and amount, the positions'
// totals and the offer's.
TEST_F(MusterangebotZubehoer, OeffnetMitDenGespeichertenZahlen)
{
    std::string fehler;
    const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
    ASSERT_TRUE(kopf && kopf->ID_Angebot) << fehler;
    const Angebotsstand gespeichert = stand(auftrag(), *kopf->ID_Angebot);
    CWintergarten& wg = oeffnen();
    gleich(stand(auftrag(), T::IDAngebot), gespeichert);
    // The sills of the window and door packages are 1300 mm long, as the packages give them.
    EXPECT_NEAR(gespeichert.gesamt, 3091.84, 1e-9);
    // The net of the calculation the offer prints.
    EXPECT_NEAR(kalkulation(wg), 20544.11, 1e-9);
}

// An offer stored with typed accessory measures, as every offer stored before a typed length
// became its row's correction holds them: the door's sill typed 200 mm past its takeover with its
// correction still 60, the first window's sill half a millimetre past it, and a strip measured from
// the door's field 12 typed to 640.5 mm. Opened, every measure and amount is as stored, also after
// the door was built again; then the door 100 mm wider moves each measure by the change of what
// it is measured from, and a half millimetre typed into the list stays through every rebuild.
TEST_F(MusterangebotZubehoer, GetippteMasseBleibenBeimOeffnenUndFolgenDerAenderung)
{
    std::string fehler;
    const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
    ASSERT_TRUE(kopf && kopf->ID_Angebot) << fehler;
    const std::int32_t vorlagenangebot = *kopf->ID_Angebot;
    const std::string vz = "An" + std::to_string(vorlagenangebot) + "Zubehoer";
    const std::string vp = "An" + std::to_string(vorlagenangebot) + "Positionen";
    const auto positionMit = [&](const char* typ) {
        return std::int32_t(auftrag().queryValue("SELECT ID FROM " + vp + " WHERE BezeichnungZ1 = ?", {Value(typ)}).toInt());
    };
    const std::int32_t tuer = positionMit("Terrassentür"), fenster = positionMit("Dreh-Kipp links");
    ASSERT_GT(tuer, 0);
    ASSERT_GT(fenster, 0);
    const auto bank = [&](std::int32_t position) {
        return std::int32_t(auftrag()
                                .queryValue("SELECT ID FROM " + vz + " WHERE Visualisierungsschluessel = 205 AND IDfenster = ?",
                                            {Value(std::to_string(position))})
                                .toInt());
    };
    ASSERT_GT(bank(tuer), 0);
    ASSERT_GT(bank(fenster), 0);
    auftrag().execute("UPDATE " + vz + " SET M1 = M1 + 200 WHERE ID = ?", {Value(bank(tuer))});
    auftrag().execute("UPDATE " + vz + " SET M1 = M1 + 0.5 WHERE ID = ?", {Value(bank(fenster))});
    auftrag().execute("INSERT INTO " + vz + " (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, Anzahl, "
                      "M1, M1UebernehmenVon, UebernahmeKorrM1, M1Min, M1Max, LfdmPreisM1, Visualisierungsschluessel) "
                      "VALUES (?, ?, '90', 'Leiste', '12', 1, 640.5, 'FELDBREITE', -10, 0, 6000, 20, 0)",
                      {Value(std::to_string(tuer)), Value(vorlagenangebot)});
    // The stored offer priced as it was stored.
    T::IDAngebot = vorlagenangebot;
    for (auto rs = auftrag().query("SELECT ID FROM " + vz); !rs.eof(); rs.moveNext())
        FeDiFunktionen::ZubehoerpreisBerechnen(std::int32_t(rs.value(0).toInt()));
    T::IDAngebot = 0;
    const Angebotsstand gespeichert = stand(auftrag(), vorlagenangebot);
    ASSERT_EQ(gespeichert.zubehoer.at({std::to_string(tuer), "90"})[4], 12.81); // 640.5 mm at 20 €/m

    CWintergarten& wg = oeffnen();
    gleich(stand(auftrag(), T::IDAngebot), gespeichert);
    const auto tuerElement = element(wg, 2, 1);
    ASSERT_EQ(tuerElement->ID_Position, tuer);
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuerElement;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuerElement->Fassade);
    FeDiFunktionen::FensterAufbauen(tuer);
    gleich(stand(auftrag(), T::IDAngebot), gespeichert);
    const auto rahmen = [&](std::int32_t position) {
        return auftrag().queryValue("SELECT Aussenmassrahmenbreite FROM " + an() + "Positionen WHERE ID = ?", {Value(position)}).toDouble();
    };
    {
        // The list states how far the sill stands from the frame, whatever correction is stored.
        const auto id = std::int32_t(
            auftrag()
                .queryValue("SELECT ID FROM " + an() + "Zubehoer WHERE Visualisierungsschluessel = 205 AND IDfenster = ?",
                            {Value(std::to_string(tuer))})
                .toInt());
        auto& liste = programm->Positionen().GridZubehoer;
        programm->Positionen().ListeFuellenZubehoer(tuer, false);
        EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", id), "UebernahmeKorrM1"), zubehoer(tuer).at(id).m1 - rahmen(tuer));
    }

    // The door wider: each measure by the change of its frame or field.
    const auto feld12 = [] { return *Zubehoermasse::Feldmass(AktuellesFenster(), Zubehoermasse::Quelle::Feldbreite, "12"); };
    const double tuerVorher = rahmen(tuer), fensterVorher = rahmen(fenster), feldVorher = feld12();
    FassadenFunktionen::BreiteAendern(*tuerElement, 0.1);
    FeDiFunktionen::FensterAufbauen(tuer);
    ASSERT_NE(rahmen(tuer), tuerVorher);
    const Angebotsstand breiter = stand(auftrag(), T::IDAngebot);
    const auto m1 = [](const Angebotsstand& s, std::int32_t position, const std::string& nummer) {
        return s.zubehoer.at({std::to_string(position), nummer})[0];
    };
    const auto nummer = [&](std::int32_t id) {
        return auftrag().queryValue("SELECT UnterPositionsnummer FROM " + vz + " WHERE ID = ?", {Value(id)}).toText();
    };
    EXPECT_NEAR(m1(breiter, tuer, nummer(bank(tuer))), m1(gespeichert, tuer, nummer(bank(tuer))) + rahmen(tuer) - tuerVorher, 1e-6);
    EXPECT_NEAR(m1(breiter, fenster, nummer(bank(fenster))),
                m1(gespeichert, fenster, nummer(bank(fenster))) + rahmen(fenster) - fensterVorher, 1e-6);
    EXPECT_NEAR(m1(breiter, tuer, "90"), 640.5 + feld12() - feldVorher, 1e-6);
    EXPECT_NE(feld12(), feldVorher);
    summeStimmt();

    // A length typed into the list stands as typed, half millimetre and all, its distance to the
    // frame shown as the row's correction; built again it stays, and it follows the next change.
    const std::int32_t tuerbank = std::int32_t(auftrag()
                                                   .queryValue("SELECT ID FROM " + an() +
                                                                   "Zubehoer WHERE Visualisierungsschluessel = 205 AND IDfenster = ?",
                                                               {Value(std::to_string(tuer))})
                                                   .toInt());
    const int zeile = eintippen(tuer, tuerbank, "M1", Zahlen::ZahlAlsText(rahmen(tuer) + 60.5));
    const auto& liste = programm->Positionen().GridZubehoer;
    const auto zubehoerwert = [&](const char* spalte) {
        return auftrag().queryValue(std::string("SELECT ") + spalte + " FROM " + an() + "Zubehoer WHERE ID = ?", {Value(tuerbank)}).toDouble();
    };
    EXPECT_EQ(zubehoerwert("M1"), rahmen(tuer) + 60.5);
    EXPECT_EQ(zubehoerwert("UebernahmeKorrM1"), 60.5);
    EXPECT_EQ(liste.Zahl(zeile, "UebernahmeKorrM1"), 60.5);
    EXPECT_GT(liste.ColWidth(liste.Spalte("UebernahmeKorrM1")), 0) << "the correction is shown in the list";
    FeDiFunktionen::FensterAufbauen(tuer);
    EXPECT_EQ(zubehoerwert("M1"), rahmen(tuer) + 60.5);
    // The door's element narrower and the door built: the build that takes the measures over
    // builds the door with them, its sill as long as its row now says.
    tuerElement->Breite -= 0.05;
    FeDiFunktionen::FensterAufbauen(tuer);
    EXPECT_NEAR(zubehoerwert("M1"), rahmen(tuer) + 60.5, 1e-6);
    EXPECT_EQ(AktuellesFenster().Fensterbankbreite, zubehoerwert("M1"));
    summeStimmt();
}

// A row on a field its window does not have charges nothing, and the user is told: a package row
// on field 2 (the window package as a user saved it for a three-field window) in a window of one
// field; a field typed that the door lacks, refused naming the fields it has; and the door's bars
// and a strip measured from its field on field 1, which is divided into 11 and 12 (an offer stored
// so). No bars are drawn or booked for F8's parts list, and the window's price holds none.
TEST_F(MusterangebotZubehoer, ZubehoerAufEinemFehlendenFeldKostetNichts)
{
    const auto felder = [](std::int32_t position) {
        std::string text;
        for (const auto& f : Zubehoermasse::FelderDerPosition(position).value_or(std::vector<std::string>{}))
            text += (text.empty() ? "" : ", ") + f;
        return text;
    };
    const auto sprossenGebucht = [](const CFassadenelement& e) {
        if (!e.KostenBauteile) return false;
        for (const auto& t : *e.KostenBauteile)
            if (t->Art == "Sprosse") return true;
        return false;
    };
    const auto nichtsBerechnet = [&](std::int32_t position, const std::string& feld) {
        int zeilen = 0;
        for (const auto& [zid, z] : zubehoer(position)) {
            if (z.feld != feld) continue;
            ++zeilen;
            EXPECT_EQ(z.gp, 0) << zid;
            EXPECT_EQ(auftrag().queryValue("SELECT PreisDerEinzelUnterposition FROM " + an() + "Zubehoer WHERE ID = ?", {Value(zid)})
                          .toDouble(),
                      0)
                << zid;
            auto& liste = programm->Positionen().GridZubehoer;
            programm->Positionen().ListeFuellenZubehoer(position, false);
            EXPECT_EQ(liste.Text(liste.ZeileMit("ID", zid), "Feld"), feld + " (fehlt, 0 €)") << zid;
        }
        EXPECT_GT(zeilen, 0);
        summeStimmt();
    };

    {
        SCOPED_TRACE("Paketzeile auf Feld 2 in einem Fenster mit einem Feld");
        auto unterbau = platform::db::Connection::open(T::PfadUnterbau);
        unterbau->execute("INSERT INTO ZP_Nordholz_Fenster (ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, M1, M2, M3, manuEP, "
                          "DatumVon, DatumBis, Status) VALUES (4, 'NORDHOLZ', 1, 'Kreuz', '2', 0, 0, 0, '-1', '2000-01-01', "
                          "'2999-12-31', 0)");
        unterbau.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
        CWintergarten& wg = oeffnen();
        const auto e = element(wg, 1, 1);
        const std::int32_t id = einsetzen(e, "Dreh-Kipp links");
        ASSERT_GT(id, 0);
        EXPECT_EQ(felder(id), "1");
        nichtsBerechnet(id, "2");
        EXPECT_TRUE(gesagt("sitzt auf Feld 2, das das Fenster nicht hat (seine Felder: 1)"));
        EXPECT_FALSE(sprossenGebucht(*e));
    }
    {
        SCOPED_TRACE("getipptes Feld 9 der Tür");
        CWintergarten& wg = oeffnen();
        const auto tuer = element(wg, 2, 1);
        const std::int32_t sprossen = sprossenzeile(tuer->ID_Position);
        ASSERT_GT(sprossen, 0);
        const auto vorher = zubehoer(tuer->ID_Position);
        const int zeile = eintippen(tuer->ID_Position, sprossen, "Feld", "9");
        const auto& liste = programm->Positionen().GridZubehoer;
        EXPECT_TRUE(gesagt("Das Fenster hat kein Feld 9. Bitte eines seiner Felder eingeben: " + felder(tuer->ID_Position) + "."));
        EXPECT_EQ(liste.Text(zeile, "Feld"), vorher.at(sprossen).feld);
        for (const auto& [zid, z] : zubehoer(tuer->ID_Position)) {
            EXPECT_EQ(z.feld, vorher.at(zid).feld) << zid;
            EXPECT_EQ(z.gp, vorher.at(zid).gp) << zid;
        }
        EXPECT_TRUE(sprossenGebucht(*tuer));
    }
    {
        SCOPED_TRACE("Sprossen und eine Leiste der Tür auf ihrem geteilten Feld 1, so gespeichert");
        std::string fehler;
        const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
        ASSERT_TRUE(kopf && kopf->ID_Angebot) << fehler;
        const std::string vz = "An" + std::to_string(*kopf->ID_Angebot) + "Zubehoer";
        const std::string tuer = auftrag()
                                     .queryValue("SELECT ID FROM An" + std::to_string(*kopf->ID_Angebot) +
                                                 "Positionen WHERE BezeichnungZ1 = 'Terrassentür'")
                                     .toText();
        auftrag().execute("UPDATE " + vz + " SET Feld = '1' WHERE Visualisierungsschluessel = 200 AND IDfenster = ?", {Value(tuer)});
        auftrag().execute("INSERT INTO " + vz + " (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, Anzahl, "
                          "M1, M1UebernehmenVon, UebernahmeKorrM1, M1Min, M1Max, LfdmPreisM1, GP, PreisDerEinzelUnterposition, "
                          "Visualisierungsschluessel) VALUES (?, ?, '90', 'Leiste', '1', 1, 640.5, 'FELDBREITE', -10, 0, 6000, 20, "
                          "12.81, 12.81, 0)",
                          {Value(tuer), Value(*kopf->ID_Angebot)});
        CWintergarten& wg = oeffnen();
        const auto e = element(wg, 2, 1);
        ASSERT_EQ(std::to_string(e->ID_Position), tuer);
        EXPECT_EQ(felder(e->ID_Position), "11, 12");
        nichtsBerechnet(e->ID_Position, "1");
        EXPECT_TRUE(gesagt("sitzt auf Feld 1, das das Fenster nicht hat (seine Felder: 11, 12)"));
        EXPECT_FALSE(sprossenGebucht(*e));
        // The strip keeps its measure through a change of the window: the field it names is not there.
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *e->Fassade);
        FassadenFunktionen::BreiteAendern(*e, 0.1);
        FeDiFunktionen::FensterAufbauen(e->ID_Position);
        for (const auto& [zid, z] : zubehoer(e->ID_Position)) {
            if (z.feld == "1" && z.schluessel == 0) {
                EXPECT_EQ(z.m1, 640.5) << zid;
            }
        }
        nichtsBerechnet(e->ID_Position, "1");
    }
}

// The parts a window builds along its frame whatever their field says (a sill, a roller shutter,
// a guide rail, a frame widening) are charged as built on a field the window lacks or has divided:
// from a package that puts them on field 3 of a window of one field, each charged as the same part
// without a field, its field shown without a note and nothing said; and as an offer stored them on
// the door's divided field 1 and on a field 7 it lacks, which opens with every amount as stored.
TEST_F(MusterangebotZubehoer, RahmenteileKostenWasSieKostenWelchesFeldSieNennen)
{
    // Sill, front-mounted shutter, guide rail, top frame widening of the demo catalogue.
    const std::vector<int> teile = {10, 8, 11, 13};
    {
        SCOPED_TRACE("Paket auf Feld 3 eines Fensters mit einem Feld");
        auto unterbau = platform::db::Connection::open(T::PfadUnterbau);
        for (const int teil : teile)
            for (const char* feld : {"", "3"})
                unterbau->execute("INSERT INTO ZP_Nordholz_Fenster (ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, M1, M2, "
                                  "M3, manuEP, DatumVon, DatumBis, Status) VALUES (?, 'NORDHOLZ', 1, '', ?, 1000, 180, 100, "
                                  "'-1', '2000-01-01', '2999-12-31', 0)",
                                  {Value(teil), Value(feld)});
        unterbau.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
        CWintergarten& wg = oeffnen();
        const std::int32_t id = einsetzen(element(wg, 1, 1), "Dreh-Kipp links");
        ASSERT_GT(id, 0);
        std::map<int, std::map<std::string, double>> preise; // by part and field
        for (auto rs = auftrag().query("SELECT ID, IDinTabelle, Feld, GP FROM " + an() + "Zubehoer WHERE IDfenster = ? AND M1 = 1000",
                                       {Value(std::to_string(id))});
             !rs.eof(); rs.moveNext())
            preise[int(rs.value(1).toInt())][rs.value(2).toText()] = rs.value(3).toDouble();
        auto& liste = programm->Positionen().GridZubehoer;
        programm->Positionen().ListeFuellenZubehoer(id, false);
        for (const int teil : teile) {
            SCOPED_TRACE("Zubehör " + std::to_string(teil));
            ASSERT_EQ(preise[teil].size(), 2u);
            EXPECT_GT(preise[teil][""], 0);
            EXPECT_EQ(preise[teil]["3"], preise[teil][""]);
        }
        for (int z = 1; z < liste.Rows(); ++z) EXPECT_EQ(liste.Text(z, "Feld").find("fehlt"), std::string::npos) << z;
        EXPECT_FALSE(gesagt("sitzt auf Feld"));
        summeStimmt();
    }
    {
        SCOPED_TRACE("so gespeichert auf dem geteilten Feld 1 der Tür und einem Feld 7");
        std::string fehler;
        const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage, &fehler);
        ASSERT_TRUE(kopf && kopf->ID_Angebot) << fehler;
        const std::int32_t vorlagenangebot = *kopf->ID_Angebot;
        const std::string vz = "An" + std::to_string(vorlagenangebot) + "Zubehoer";
        const std::string tuer = auftrag()
                                     .queryValue("SELECT ID FROM An" + std::to_string(vorlagenangebot) +
                                                 "Positionen WHERE BezeichnungZ1 = 'Terrassentür'")
                                     .toText();
        auftrag().execute("UPDATE " + vz + " SET Feld = '7' WHERE Visualisierungsschluessel = 205 AND IDfenster = ?", {Value(tuer)});
        int nummer = 90;
        for (const int schluessel : {203, 206, 600})
            for (const char* feld : {"1", "7"})
                auftrag().execute("INSERT INTO " + vz + " (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, "
                                  "Anzahl, M1, M2, M3, PreisFix, Visualisierungsschluessel) VALUES (?, ?, ?, 'Rahmenteil', ?, 1, "
                                  "1000, 60, 100, 25, ?)",
                                  {Value(tuer), Value(vorlagenangebot), Value(std::to_string(nummer++)), Value(feld),
                                   Value(schluessel)});
        // The stored offer priced as it was stored.
        T::IDAngebot = vorlagenangebot;
        for (auto rs = auftrag().query("SELECT ID FROM " + vz); !rs.eof(); rs.moveNext())
            FeDiFunktionen::ZubehoerpreisBerechnen(std::int32_t(rs.value(0).toInt()));
        FeDiFunktionen::PositionspreisBerechnen(std::int32_t(Zahlen::Val(tuer)));
        T::IDAngebot = 0;
        const Angebotsstand gespeichert = stand(auftrag(), vorlagenangebot);
        for (int n = 90; n < nummer; ++n) ASSERT_EQ(gespeichert.zubehoer.at({tuer, std::to_string(n)})[4], 25) << n;
        oeffnen();
        gleich(stand(auftrag(), T::IDAngebot), gespeichert);
        EXPECT_FALSE(gesagt("sitzt auf Feld"));
    }
}

// A strip measured from the height of the door's field 12, standing 1500 mm long, moved to field
// 11 in the list: it takes the height of field 11 with the distance it stood from field 12, which
// its "Ü-Korr" states, and the build that follows leaves it there.
TEST_F(MusterangebotZubehoer, EinAnderesFeldGibtDasMassDesFeldes)
{
    CWintergarten& wg = oeffnen();
    const auto tuer = element(wg, 2, 1);
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuer;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuer->Fassade);
    auftrag().execute("INSERT INTO " + an() + "Zubehoer (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, "
                      "Anzahl, M1, M1UebernehmenVon, UebernahmeKorrM1, M1Min, M1Max, LfdmPreisM1, Visualisierungsschluessel) "
                      "VALUES (?, ?, '90', 'Leiste', '12', 1, 1500, 'FELDHOEHE', -10, 0, 6000, 20, 0)",
                      {Value(std::to_string(tuer->ID_Position)), Value(T::IDAngebot)});
    const auto leiste = std::int32_t(auftrag().queryValue("SELECT MAX(ID) FROM " + an() + "Zubehoer").toInt());
    FeDiFunktionen::FensterAufbauen(tuer->ID_Position);
    const auto hoehe = [](const char* feld) {
        return *Zubehoermasse::Feldmass(AktuellesFenster(), Zubehoermasse::Quelle::Feldhoehe, feld);
    };
    ASSERT_NE(hoehe("11"), hoehe("12"));
    const int zeile = eintippen(tuer->ID_Position, leiste, "Feld", "11");
    EXPECT_EQ(zubehoer(tuer->ID_Position).at(leiste).m1, hoehe("11") + 1500 - hoehe("12"));
    EXPECT_EQ(zubehoer(tuer->ID_Position).at(leiste).feld, "11");
    EXPECT_EQ(programm->Positionen().GridZubehoer.Zahl(zeile, "UebernahmeKorrM1"), 1500 - hoehe("12"));
}

// A length typed for the door's glazing bars: the build measures the bars as drawn, and the user
// is told that the drawn length stands in place of the typed one.
TEST_F(MusterangebotZubehoer, GetippteSprossenlaengeWirdGemeldet)
{
    CWintergarten& wg = oeffnen();
    const auto tuer = element(wg, 2, 1);
    const std::int32_t sprossen = sprossenzeile(tuer->ID_Position);
    ASSERT_GT(sprossen, 0);
    const double gezeichnet = zubehoer(tuer->ID_Position).at(sprossen).m1;
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuer;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuer->Fassade);
    eintippen(tuer->ID_Position, sprossen, "M1", "1500");
    EXPECT_EQ(zubehoer(tuer->ID_Position).at(sprossen).m1, gezeichnet);
    EXPECT_TRUE(gesagt("Das Maß M1 der Sprossen wird aus den gezeichneten Sprossen gemessen: statt 1500 gilt " +
                       Zahlen::ZahlAlsText(gezeichnet) + "."));
}

// The demo template opened where the order database lacks its offer ("ohne Unterbauten"): every
// facade element holds no window, as deleting its window leaves it. Before, the elements kept
// the ids of the offer not loaded, which the new offer handed out again: a window set into
// another field was drawn and priced twice, a window set into, or deleted from, the old field
// deleted another's position, and the offer listed "0 x 0 mm ohne Preis" for each.
TEST_F(MusterangebotZubehoer, OhneSeinAngebotHaeltKeinElementEinFenster)
{
    const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage);
    ASSERT_TRUE(kopf && kopf->ID_Angebot);
    FeDiFunktionen::VorgangsdatenLoeschen(*kopf->ID_Angebot);
    const std::string datei = testsupport::readFile(vorlage);
    meldungen.clear();
    CWintergarten& wg = oeffnen();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("wird ohne Unterbauten geladen"), std::string::npos) << meldungen[0];
    for (const auto& s : wg.Segmente)
        for (const auto& f : s->Fassaden)
            for (const auto& e : f->Fassadenelemente) {
                SCOPED_TRACE(s->Bezeichnung + " Element " + std::to_string(e->indx));
                EXPECT_EQ(e->ID_Position, 0);
                EXPECT_EQ(e->Typ, 0);
                EXPECT_EQ(e->AnzFelder, 0);
                EXPECT_EQ(e->ID_aco, 0);
                EXPECT_TRUE(e->O2Cids.empty()) << "nothing drawn";
            }
    ohneLuecken(wg);

    // The first segment's front facade in three fields, the old element the first; a window set
    // into each of the others.
    const auto fassade = wg.Segmente.Item(1)->GetErsteFassade(false);
    FassadenFunktionen::ElementHinzufuegen(*fassade);
    FassadenFunktionen::ElementHinzufuegen(*fassade);
    wg.Aktualisieren();
    const std::int32_t mitte = einsetzen(element(wg, 1, 2), "Festverglasung");
    const std::int32_t rechts = einsetzen(element(wg, 1, 3), "Dreh-Kipp rechts");
    const auto positionen = [&] { return angebotsPositionen(); };
    const auto inElementen = [&] { return elementPositionen(wg); };
    EXPECT_EQ(positionen(), (std::multiset<std::int32_t>{mitte, rechts}));
    EXPECT_EQ(inElementen(), (std::multiset<std::int32_t>{mitte, rechts})) << "each window in one field";
    const auto bericht = ohneLuecken(wg);
    for (const std::int32_t id : {mitte, rechts})
        EXPECT_EQ(preisposten(bericht, id), 1) << "Position " << id << " priced once\n" << bericht.Text();

    // A window set into the old field, then deleted from it: the other two stay.
    const std::int32_t links = einsetzen(element(wg, 1, 1), "Dreh-Kipp links");
    EXPECT_EQ(positionen(), (std::multiset<std::int32_t>{links, mitte, rechts}));
    EXPECT_EQ(inElementen(), (std::multiset<std::int32_t>{links, mitte, rechts}));
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = element(wg, 1, 1);
    programm->Positionen().LoescheMarkiertesFassadenelement();
    EXPECT_EQ(positionen(), (std::multiset<std::int32_t>{mitte, rechts}));
    EXPECT_EQ(inElementen(), (std::multiset<std::int32_t>{mitte, rechts}));
    ohneLuecken(wg);
    EXPECT_TRUE(testsupport::readFile(vorlage) == datei) << "the file stays as it was until it is saved";
}

// Every row of every table of the offer id, and its header and division rows: what an open must
// leave as it was.
std::vector<std::string> angebotsinhalt(platform::db::Connection& con, std::int32_t id)
{
    std::vector<std::string> inhalt;
    const auto zeilen = [&](const std::string& sql, const std::vector<Value>& werte) {
        for (auto rs = con.query(sql, werte); !rs.eof(); rs.moveNext()) {
            std::string zeile;
            for (int i = 0; i < rs.fieldCount(); ++i) zeile += rs.value(i).toText() + "|";
            inhalt.push_back(zeile);
        }
    };
    for (const auto& t : con.tableNames())
        if (Angebotstabellen::IstTabelleDesAngebots(t, id)) {
            inhalt.push_back(t);
            zeilen("SELECT * FROM " + platform::db::quoteName(t) + " ORDER BY ID", {});
        }
    zeilen("SELECT * FROM Angebote WHERE ID = ?", {Value(id)});
    const std::string praefix = Angebotstabellen::PositionsnamenPraefix(id);
    zeilen("SELECT * FROM G_Feldaufteilungen WHERE substr(Bezeichnung, 1, " + std::to_string(praefix.size()) + ") = ? ORDER BY ID",
           {Value(praefix)});
    return inhalt;
}

// The rows of the offer id that belong to a window, by the window's position id as they name it:
// its accessory rows, their glazing-bar tables (by the window of their row; "?" for a table whose
// row is gone) and its division and contour rows.
std::map<std::string, std::vector<std::string>> fensterzeilen(platform::db::Connection& con, std::int32_t id)
{
    std::map<std::string, std::vector<std::string>> zeilen;
    const std::string an = Angebotstabellen::Praefix(id);
    std::map<std::string, std::string> fensterDerZeile;
    for (auto rs = con.query("SELECT ID, IDfenster FROM " + an + "Zubehoer"); !rs.eof(); rs.moveNext()) {
        fensterDerZeile[rs.value(0).toText()] = rs.value(1).toText();
        zeilen[rs.value(1).toText()].push_back(an + "Zubehoer " + rs.value(0).toText());
    }
    const std::string sprossen = Angebotstabellen::SprossenbildPraefix(id);
    for (const auto& t : con.tableNames())
        if (Angebotstabellen::GehoertZu(t, sprossen)) {
            const auto zeile = fensterDerZeile.find(t.substr(sprossen.size()));
            zeilen[zeile == fensterDerZeile.end() ? "?" : zeile->second].push_back(t);
        }
    const std::string praefix = Angebotstabellen::PositionsnamenPraefix(id);
    for (const char* tabelle : {"G_Feldaufteilungen", "G_Konturen"})
        for (auto rs = con.query("SELECT Bezeichnung FROM " + std::string(tabelle) + " WHERE substr(Bezeichnung, 1, " +
                                 std::to_string(praefix.size()) + ") = ?",
                                 {Value(praefix)});
             !rs.eof(); rs.moveNext())
            zeilen[rs.value(0).toText().substr(praefix.size())].push_back(std::string(tabelle) + " " + rs.value(0).toText());
    return zeilen;
}

// A template opened with an offer an older release made (no record of the file it belongs to):
// such an offer is taken by its id alone, and may hold other windows than the template's
// elements name. After the open every element names a window of the working copy or none, and
// every window of the copy sits in one element; the user is told what did not fit; the offer in
// the database is left as it was. Before, an element naming a window the offer lacked showed
// "0 x 0 mm ohne Preis", the next window set took that id and was priced twice, and a window no
// element drew was priced and printed.
TEST_F(MusterangebotZubehoer, AelteresAngebotHaeltGenauDieFensterDerVorlage)
{
    const auto kopf = Serialisierung::VorlagenKopfLesen(vorlage);
    ASSERT_TRUE(kopf && kopf->ID_Angebot);
    const std::int32_t alt = *kopf->ID_Angebot;
    // The demo's elements that hold a window, in the calculation's order, and their positions.
    const auto wgDerVorlage = Serialisierung::VorlageLesen(testsupport::readFile(vorlage));
    struct Stelle {
        int segment, fassade, element;
    };
    std::vector<Stelle> stellen;
    std::vector<std::int32_t> namen;
    for (int s = 1; s <= wgDerVorlage->Segmente.Count(); ++s)
        for (int f = 1; f <= wgDerVorlage->Segmente.Item(s)->Fassaden.Count(); ++f)
            for (const auto& e : wgDerVorlage->Segmente.Item(s)->Fassaden.Item(f)->Fassadenelemente)
                if (e->ID_Position) stellen.push_back({s, f, e->indx}), namen.push_back(e->ID_Position);
    ASSERT_EQ(namen.size(), 4u);
    const auto tabelle = [&](const char* name) { return "An" + std::to_string(alt) + name; };
    // The window with glazing bars: it has rows of every kind, and it is not the first.
    const auto sprossenfenster =
        std::int32_t(auftrag().queryValue("SELECT IDfenster FROM " + tabelle("Zubehoer") + " WHERE Visualisierungsschluessel = 200").toInt());
    ASSERT_GT(std::find(namen.begin(), namen.end(), sprossenfenster) - namen.begin(), 0);
    const auto zeilenDesSprossenfensters = fensterzeilen(auftrag(), alt)[std::to_string(sprossenfenster)];
    for (const char* art : {"Zubehoer", "Sprossenbild", "G_Feldaufteilungen", "G_Konturen"})
        ASSERT_TRUE(std::any_of(zeilenDesSprossenfensters.begin(), zeilenDesSprossenfensters.end(),
                                [&](const std::string& z) { return z.find(art) != std::string::npos; }))
            << art << ": " << testing::PrintToString(zeilenDesSprossenfensters);

    const struct Fall {
        const char* was;
        // Makes the older offer or the template not fit; the template file to open.
        std::function<fs::path(MusterangebotZubehoer&)> vorbereiten;
        // The window whose element holds none after the open, the windows kept, the message.
        std::int32_t ohne;
        std::size_t gehalten;
        const char* gesagt;
    } faelle[] = {
        // Their rows are still there: accessory rows, glazing bars, division.
        {"dem Angebot fehlen zwei Fenster",
         [&](MusterangebotZubehoer& t) {
             for (const std::int32_t p : {namen[0], sprossenfenster})
                 t.auftrag().execute("DELETE FROM " + tabelle("Positionen") + " WHERE ID = ?", {Value(p)});
             return fs::path(t.vorlage);
         },
         namen[0], 2, "2 Felder nennen ein Fenster, das dort fehlt"},
        {"ein Fenster des Angebots sitzt in keinem Feld",
         [&](MusterangebotZubehoer& t) {
             auto wg = Serialisierung::VorlageLesen(testsupport::readFile(t.vorlage));
             elementMit(*wg, namen[1])->FensterEntfernen(nullptr);
             const fs::path datei = t.ordner / "Ohne ein Fenster.wiv";
             testsupport::writeFile(datei, Serialisierung::VorlageBytes(*wg, alt));
             return datei;
         },
         namen[1], 3, "1 Fenster dort sitzt in keinem Feld"},
        // The window with glazing bars named a second time in place of its own: the first field
        // keeps it, priced once; the window with glazing bars is left out, with all its rows.
        {"zwei Felder nennen ein Fenster",
         [&](MusterangebotZubehoer& t) {
             auto wg = Serialisierung::VorlageLesen(testsupport::readFile(t.vorlage));
             elementMit(*wg, sprossenfenster)->ID_Position = namen[0];
             const fs::path datei = t.ordner / "Ein Fenster zweimal.wiv";
             testsupport::writeFile(datei, Serialisierung::VorlageBytes(*wg, alt));
             return datei;
         },
         sprossenfenster, 3,
         "1 Feld nennt ein Fenster, das schon ein anderes Feld nennt; 1 Fenster dort sitzt in keinem Feld"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        testsupport::TempDir daten;
        datenordner(daten);
        T::IDAngebot = 0;
        // The database as an older release kept it: no record of the file the offer belongs to.
        auftrag().execute("DELETE FROM Vorlagenkennungen WHERE IDVorgang = ?", {Value(alt)});
        const fs::path datei = f.vorbereiten(*this);
        const auto vorher = angebotsinhalt(auftrag(), alt);
        meldungen.clear();
        CWintergarten& wg = oeffnen(datei.string());
        ASSERT_NE(T::IDAngebot, alt);
        ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
        EXPECT_NE(meldungen[0].find("passen nicht ganz zur Vorlage"), std::string::npos) << meldungen[0];
        EXPECT_NE(meldungen[0].find(f.gesagt), std::string::npos) << meldungen[0];

        const auto positionen = [&] { return angebotsPositionen(); };
        const auto inElementen = [&] { return elementPositionen(wg); };
        const auto gehalten = inElementen();
        EXPECT_EQ(gehalten.size(), f.gehalten);
        EXPECT_EQ(positionen(), gehalten) << "every window of the offer in one element, and no other";
        // A window left out takes its rows along: saved from the working copy, a template keeps none.
        for (const auto& [fenster, zeilen] : fensterzeilen(auftrag(), T::IDAngebot))
            EXPECT_EQ(gehalten.count(std::int32_t(std::atoi(fenster.c_str()))), 1u)
                << "rows of no window kept: " << fenster << " " << testing::PrintToString(zeilen);
        ohneLuecken(wg);
        summeStimmt();

        // A window set into the element that lost its own, one into a new field: each its own
        // position, priced once, beside the windows kept.
        const Stelle leer = stellen[std::size_t(std::find(namen.begin(), namen.end(), f.ohne) - namen.begin())];
        const auto frei = wg.Segmente.Item(leer.segment)->Fassaden.Item(leer.fassade)->Fassadenelemente.Item(leer.element);
        ASSERT_EQ(frei->ID_Position, 0);
        const std::int32_t eins = einsetzen(frei, "Dreh-Kipp links");
        const auto fassade = wg.Segmente.Item(1)->GetErsteFassade(false);
        FassadenFunktionen::ElementHinzufuegen(*fassade);
        wg.Aktualisieren();
        const std::int32_t zwei = einsetzen(fassade->Fassadenelemente.Item(fassade->Fassadenelemente.Count()), "Dreh-Kipp rechts");
        EXPECT_EQ(gehalten.count(eins) + gehalten.count(zwei), 0u) << "ids no element named";
        EXPECT_EQ(inElementen().size(), gehalten.size() + 2);
        EXPECT_EQ(positionen(), inElementen());
        const auto bericht = ohneLuecken(wg);
        for (const std::int32_t id : inElementen())
            EXPECT_EQ(preisposten(bericht, id), 1) << "Position " << id << " priced once\n" << bericht.Text();
        EXPECT_EQ(angebotsinhalt(auftrag(), alt), vorher) << "the older offer is left as it was";
        // The next case's program folder is another.
        T::ConAuftragsdaten.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
}

// A window set into a new field and deleted through the offer's positions ("Löschen" on the
// marked element) leaves the calculation as it was before the window was set: its frame, glass
// and fittings are priced no more, whether it was deleted at once, after the conservatory was
// built again, or in a program without its 3D view (as the tools build it), which prices the
// window it does not draw.
TEST_F(MusterangebotZubehoer, GeloeschtesFensterVerlaesstDieKalkulation)
{
    CWintergarten& wg = oeffnen();
    const auto fassade = wg.Segmente.Item(1)->GetErsteFassade(false);
    FassadenFunktionen::ElementHinzufuegen(*fassade);
    wg.Aktualisieren();
    const int neu = fassade->Fassadenelemente.Count();
    const double vorher = kalkulation(wg);
    enum class Fall { Sofort, NachDemNeuaufbau, OhneAnsicht };
    for (const Fall fall : {Fall::Sofort, Fall::NachDemNeuaufbau, Fall::OhneAnsicht}) {
        SCOPED_TRACE(int(fall));
        if (fall == Fall::OhneAnsicht) Szene().Preview1 = nullptr;
        ASSERT_GT(einsetzen(element(wg, 1, neu), "Dreh-Kipp links"), 0) << (typen->meldungen.empty() ? "" : typen->meldungen.front());
        EXPECT_GT(kalkulation(wg), vorher + 100) << "the window is priced";
        if (fall == Fall::NachDemNeuaufbau) wg.Aktualisieren();
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = element(wg, 1, neu);
        programm->Positionen().LoescheMarkiertesFassadenelement();
        Szene().Preview1 = &player;
        EXPECT_EQ(element(wg, 1, neu)->ID_Position, 0);
        EXPECT_NEAR(kalkulation(wg), vorher, 1e-9);
        summeStimmt();
    }
}

// A window deleted from the working copy, whichever way the program deletes it, takes every row
// of it along: its accessory rows, their glazing-bar tables, its division and contour rows. The
// demo's window with glazing bars, which has rows of every kind, deleted by "Löschen" on its
// marked element (as the removal of a facade's last element deletes it too), with its segment,
// and with its segment in a program whose model has no offers wired (as the tools build it). The
// other windows keep their rows, and a template saved afterwards holds no row of the window. Before, the positions' delete took the accessory rows alone: the glazing-bar
// tables and the division and contour rows stayed, and went into every template saved.
TEST_F(MusterangebotZubehoer, GeloeschtesFensterNimmtAlleSeineZeilenMit)
{
    enum class Weg { Loeschen, Segment, SegmentOhneAngebote };
    for (const Weg weg : {Weg::Loeschen, Weg::Segment, Weg::SegmentOhneAngebote}) {
        SCOPED_TRACE(int(weg));
        Einrichten();
        CWintergarten& wg = oeffnen();
        const auto fenster = std::int32_t(
            auftrag().queryValue("SELECT IDfenster FROM " + an() + "Zubehoer WHERE Visualisierungsschluessel = 200").toInt());
        const std::string name = std::to_string(fenster);
        // Rows of each window of the offer, and of no other.
        const auto fensterMitZeilen = [&](std::int32_t angebot) {
            std::set<std::string> namen;
            for (const auto& [f, z] : fensterzeilen(auftrag(), angebot)) namen.insert(f);
            return namen;
        };
        const auto fensterDesAngebots = [&](std::int32_t angebot) {
            std::set<std::string> namen;
            for (auto rs = auftrag().query("SELECT ID FROM An" + std::to_string(angebot) + "Positionen"); !rs.eof(); rs.moveNext())
                namen.insert(rs.value(0).toText());
            return namen;
        };
        ASSERT_EQ(fensterMitZeilen(T::IDAngebot), fensterDesAngebots(T::IDAngebot));
        const auto zeilen = fensterzeilen(auftrag(), T::IDAngebot);
        for (const char* art : {"Zubehoer", "Sprossenbild", "G_Feldaufteilungen", "G_Konturen"})
            ASSERT_TRUE(std::any_of(zeilen.at(name).begin(), zeilen.at(name).end(),
                                    [&](const std::string& z) { return z.find(art) != std::string::npos; }))
                << art << ": " << testing::PrintToString(zeilen.at(name));
        const auto e = elementMit(wg, fenster);
        ASSERT_TRUE(e && e->Fassade);
        std::int32_t segment = 0;
        for (std::int32_t i = 1; i <= wg.Segmente.Count(); ++i)
            for (const auto& f : wg.Segmente.Item(i)->Fassaden)
                if (f.get() == e->Fassade) segment = i;
        ASSERT_GT(segment, 0);
        switch (weg) {
        case Weg::Loeschen:
            ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
            programm->Positionen().Command6Click();
            break;
        case Weg::SegmentOhneAngebote:
            ModellUmgebung::Setzen(nullptr);
            [[fallthrough]];
        case Weg::Segment:
            wg.Segmente.Remove(segment, Szene().Preview1);
            break;
        }
        EXPECT_EQ(elementMit(wg, fenster), nullptr);
        EXPECT_EQ(fensterDesAngebots(T::IDAngebot).count(name), 0u);
        EXPECT_EQ(fensterMitZeilen(T::IDAngebot), fensterDesAngebots(T::IDAngebot))
            << testing::PrintToString(fensterzeilen(auftrag(), T::IDAngebot)[name]);
        // Without offers the model deletes the rows alone: the stored totals wait for the offers.
        if (weg != Weg::SegmentOhneAngebote) summeStimmt();

        const fs::path gespeichert = ordner / "Gespeichert.wiv";
        ASSERT_TRUE(Serialisierung::VorlageSpeichern(gespeichert.string())) << (meldungen.empty() ? "" : meldungen.back());
        const auto kopf = Serialisierung::VorlagenKopfLesen(gespeichert.string());
        ASSERT_TRUE(kopf && kopf->ID_Angebot);
        EXPECT_EQ(fensterMitZeilen(*kopf->ID_Angebot), fensterDesAngebots(*kopf->ID_Angebot)) << "the saved template's offer";
        EXPECT_EQ(fensterDesAngebots(*kopf->ID_Angebot), fensterDesAngebots(T::IDAngebot));
    }
}

// The demo's window "Dreh-Kipp links" as an earlier release shipped it: its sill 1300 mm long, as
// the window package gives it, its row's correction still the catalogue's 60 mm. The list's
// "Ü-Korr" states that it stands 360 mm past the 940 mm frame. Given a field in the list, it keeps
// its length and price and the offer its total: a sill's field decides nothing about its length.
// It still follows a change of the frame by the change.
TEST_F(MusterangebotZubehoer, PaketlaengeBleibtBeiEinemAnderenFeld)
{
    ASSERT_NO_FATAL_FAILURE(gespeicherteFensterbankAendern("UebernahmeKorrM1 = 60"));
    CWintergarten& wg = oeffnen();
    const std::int32_t fenster = positionMit("Dreh-Kipp links");
    const std::int32_t bank = zeileMitSchluessel(fenster, 205);
    ASSERT_GT(bank, 0);
    const auto& liste = programm->Positionen().GridZubehoer;
    ASSERT_EQ(zubehoer(fenster).at(bank).m1, 1300);
    ASSERT_EQ(zubehoer(fenster).at(bank).gp, 49.40);
    ASSERT_EQ(rahmenbreite(fenster), 940);
    const double gesamt = auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}).toDouble();
    ASSERT_NEAR(gesamt, 3091.84, 1e-9);

    const int zeile = eintippen(fenster, bank, "Feld", "1");
    EXPECT_EQ(zubehoer(fenster).at(bank).feld, "1");
    EXPECT_EQ(zubehoer(fenster).at(bank).m1, 1300);
    EXPECT_EQ(zubehoer(fenster).at(bank).gp, 49.40);
    EXPECT_EQ(liste.Text(zeile, "M1"), "1300");
    EXPECT_EQ(liste.Zahl(zeile, "UebernahmeKorrM1"), 360);
    EXPECT_NEAR(auftrag().queryValue("SELECT GP FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)}).toDouble(), gesamt, 1e-9);
    summeStimmt();
    programm->Positionen().ListeFuellenZubehoer(fenster, false);
    EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", bank), "UebernahmeKorrM1"), 360) << "the list filled anew";

    const auto e = elementMit(wg, fenster);
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *e->Fassade);
    FassadenFunktionen::BreiteAendern(*e, 0.1);
    FeDiFunktionen::FensterAufbauen(fenster);
    EXPECT_NEAR(zubehoer(fenster).at(bank).m1, rahmenbreite(fenster) + 360, 1e-9);
}

// A measure a bound stopped comes back with its window. The demo catalogue's shutter (ZP-305, its
// width the frame's, 500 … 3000 mm) on the demo's 940 mm "Dreh-Kipp links": narrowed by 500 mm it
// stops at 500 mm, widened back it reads 940 mm and its price again. The demo's 1300 mm sill with
// an upper bound of 1500 mm, its row's correction the catalogue's 60 mm as an earlier release
// shipped it: widened by 400 mm it stops at 1500 mm, narrowed back it reads 1300 mm and 49,40 €.
// Each "Ü-Korr" states the distance the measure keeps throughout, also where the bound stops it;
// the sill's correction states it once the sill followed its window.
TEST_F(MusterangebotZubehoer, EinGestopptesMassKommtMitSeinemFensterZurueck)
{
    ASSERT_NO_FATAL_FAILURE(gespeicherteFensterbankAendern("M1Max = 1500, UebernahmeKorrM1 = 60"));
    CWintergarten& wg = oeffnen();
    const auto e = dreheKippLinksMarkieren(wg);
    ASSERT_TRUE(e);
    const std::int32_t fenster = e->ID_Position;
    auto& pb = programm->Positionen();
    pb.GridPositionen.SetRow(pb.GridPositionen.ZeileMit("ID", fenster));
    FeDiFunktionen::FensterAufbauen(fenster);
    auto rs = FeDiFunktionen::Verbindung(T::PfadZubehoer)->query("SELECT * FROM G_Zubehoer WHERE ID = 305 AND Herstellerkennung = 'NORDHOLZ'");
    ASSERT_TRUE(pb.ZubehoerHinzufuegen(rs, false, "NORDHOLZ"));
    const std::int32_t panzer = pb.LetzteZubehoerID;
    const std::int32_t bank = zeileMitSchluessel(fenster, 205);
    ASSERT_GT(bank, 0);
    const auto anfang = zubehoer(fenster);
    ASSERT_EQ(anfang.at(panzer).m1, 940);
    ASSERT_EQ(anfang.at(bank).m1, 1300);
    ASSERT_EQ(anfang.at(bank).gp, 49.40);
    const auto korrekturen = [&](const char* wann) {
        auto& liste = pb.GridZubehoer;
        pb.ListeFuellenZubehoer(fenster, false);
        EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", panzer), "UebernahmeKorrM1"), 0) << wann;
        EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", bank), "UebernahmeKorrM1"), 360) << wann;
    };
    korrekturen("vorher");

    FassadenFunktionen::BreiteAendern(*e, -0.5);
    ASSERT_EQ(rahmenbreite(fenster), 440);
    EXPECT_EQ(zubehoer(fenster).at(panzer).m1, 500) << "stopped by its lower bound";
    korrekturen("schmaler");
    FassadenFunktionen::BreiteAendern(*e, 0.5);
    ASSERT_EQ(rahmenbreite(fenster), 940);
    EXPECT_EQ(zubehoer(fenster).at(panzer).m1, 940);
    EXPECT_EQ(zubehoer(fenster).at(panzer).gp, anfang.at(panzer).gp);
    EXPECT_EQ(zubehoer(fenster).at(bank).m1, 1300);

    FassadenFunktionen::BreiteAendern(*e, 0.4);
    ASSERT_EQ(rahmenbreite(fenster), 1340);
    EXPECT_EQ(zubehoer(fenster).at(bank).m1, 1500) << "stopped by its upper bound";
    EXPECT_EQ(zubehoer(fenster).at(panzer).m1, 1340);
    EXPECT_EQ(auftrag().queryValue("SELECT UebernahmeKorrM1 FROM " + an() + "Zubehoer WHERE ID = ?", {Value(bank)}).toDouble(), 360);
    korrekturen("breiter");
    FassadenFunktionen::BreiteAendern(*e, -0.4);
    EXPECT_EQ(zubehoer(fenster).at(bank).m1, 1300);
    EXPECT_EQ(zubehoer(fenster).at(bank).gp, 49.40);
    EXPECT_EQ(zubehoer(fenster).at(panzer).m1, 940);
    korrekturen("zurück");
    summeStimmt();
}

// A strip taken from the height of a field of the demo's door less 10 mm, stopped by its lower
// bound above the lower field's height, given the taller field in the list: it reads that field's
// height less its 10 mm, as its takeover puts it, and its "Ü-Korr" reads -10 before and after.
TEST_F(MusterangebotZubehoer, EinGestopptesMassNimmtSeinNeuesFeld)
{
    CWintergarten& wg = oeffnen();
    const auto tuer = element(wg, 2, 1);
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuer;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuer->Fassade);
    FeDiFunktionen::FensterAufbauen(tuer->ID_Position);
    const auto hoehe = [](const std::string& feld) {
        return *Zubehoermasse::Feldmass(AktuellesFenster(), Zubehoermasse::Quelle::Feldhoehe, feld);
    };
    const bool elfHoeher = hoehe("11") > hoehe("12");
    const std::string niedrig = elfHoeher ? "12" : "11", hoch = elfHoeher ? "11" : "12";
    const double min = hoehe(niedrig) + 50;
    ASSERT_GT(hoehe(hoch) - 10, min);
    auftrag().execute("INSERT INTO " + an() + "Zubehoer (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, "
                      "Anzahl, M1, M1UebernehmenVon, UebernahmeKorrM1, M1Min, M1Max, LfdmPreisM1, Visualisierungsschluessel) "
                      "VALUES (?, ?, '90', 'Leiste', ?, 1, ?, 'FELDHOEHE', -10, ?, 6000, 20, 0)",
                      {Value(std::to_string(tuer->ID_Position)), Value(T::IDAngebot), Value(niedrig), Value(min), Value(min)});
    const auto leiste = std::int32_t(auftrag().queryValue("SELECT MAX(ID) FROM " + an() + "Zubehoer").toInt());
    FeDiFunktionen::FensterAufbauen(tuer->ID_Position);
    auto& liste = programm->Positionen().GridZubehoer;
    programm->Positionen().ListeFuellenZubehoer(tuer->ID_Position, false);
    EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", leiste), "UebernahmeKorrM1"), -10);

    const int zeile = eintippen(tuer->ID_Position, leiste, "Feld", hoch);
    EXPECT_EQ(zubehoer(tuer->ID_Position).at(leiste).m1, hoehe(hoch) - 10);
    EXPECT_EQ(liste.Zahl(zeile, "M1"), hoehe(hoch) - 10);
    EXPECT_EQ(liste.Zahl(zeile, "UebernahmeKorrM1"), -10);
    EXPECT_FALSE(gesagt("Min/Max")) << "not stopped on its new field";
    // Back on its first field its bound stops it again, and the user is told.
    eintippen(tuer->ID_Position, leiste, "Feld", niedrig);
    EXPECT_EQ(zubehoer(tuer->ID_Position).at(leiste).m1, min);
    EXPECT_TRUE(gesagt("Der übernommene Wert für M1 wurde an die Min/Max-Grenzen angepasst."));
    summeStimmt();
}

// A length with a half millimetre keeps it through an edit of another cell: the strip of the
// demo's door taken from its field's width, typed 777,5 mm, given the other field of the same
// width, stays 777,5 mm at its price. A correction typed then (on a frame width with a fraction)
// reads as typed, and the length comes back to it at the first width.
TEST_F(MusterangebotZubehoer, EinHalberMillimeterBleibtBeiEinemAnderenFeld)
{
    CWintergarten& wg = oeffnen();
    const auto tuer = element(wg, 2, 1);
    const std::int32_t id = tuer->ID_Position;
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuer;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuer->Fassade);
    FeDiFunktionen::FensterAufbauen(id);
    const auto breite = [](const std::string& feld) {
        return *Zubehoermasse::Feldmass(AktuellesFenster(), Zubehoermasse::Quelle::Feldbreite, feld);
    };
    ASSERT_EQ(breite("11"), breite("12"));
    auftrag().execute("INSERT INTO " + an() + "Zubehoer (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, "
                      "Anzahl, M1, M2, M1UebernehmenVon, M2UebernehmenVon, UebernahmeKorrM1, UebernahmeKorrM2, M1Min, M1Max, "
                      "M2Min, M2Max, LfdmPreisM1, Visualisierungsschluessel) VALUES (?, ?, '90', 'Leiste', '12', 1, 700, 500, "
                      "'FELDBREITE', 'AUSSENMASSRAHMENBREITE', -10, 0, 0, 6000, 0, 6000, 20, 0)",
                      {Value(std::to_string(id)), Value(T::IDAngebot)});
    const auto leiste = std::int32_t(auftrag().queryValue("SELECT MAX(ID) FROM " + an() + "Zubehoer").toInt());
    FeDiFunktionen::FensterAufbauen(id);
    const auto m = [&](int n) {
        return auftrag().queryValue("SELECT M" + std::to_string(n) + " FROM " + an() + "Zubehoer WHERE ID = ?", {Value(leiste)}).toDouble();
    };
    eintippen(id, leiste, "M1", "777.5");
    eintippen(id, leiste, "M2", "640.5");
    ASSERT_EQ(m(1), 777.5);
    const double gp = zubehoer(id).at(leiste).gp;
    const int zeile = eintippen(id, leiste, "Feld", "11");
    EXPECT_EQ(m(1), 777.5);
    EXPECT_EQ(m(2), 640.5) << "a length taken from the frame stays as it is";
    EXPECT_EQ(zubehoer(id).at(leiste).gp, gp);
    auto& liste = programm->Positionen().GridZubehoer;
    EXPECT_EQ(liste.Zahl(zeile, "UebernahmeKorrM1"), 777.5 - breite("11"));

    // The frame's width with a fraction: a correction typed for the length taken from it reads as
    // typed, and the length stands where it puts it at the first width again.
    const double erste = rahmenbreite(id);
    tuer->Breite += 0.0003;
    FeDiFunktionen::FensterAufbauen(id);
    const double jetzt = rahmenbreite(id);
    ASSERT_NE(jetzt, std::round(jetzt));
    eintippen(id, leiste, "UebernahmeKorrM2", "100");
    EXPECT_EQ(m(2), platform::rundeHalbZuGerade(jetzt + 100));
    programm->Positionen().ListeFuellenZubehoer(id, false);
    EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", leiste), "UebernahmeKorrM2"), 100);
    tuer->Breite -= 0.0003;
    FeDiFunktionen::FensterAufbauen(id);
    ASSERT_EQ(rahmenbreite(id), erste);
    EXPECT_EQ(m(2), erste + 100);
    EXPECT_EQ(m(1), 777.5);
    summeStimmt();
}

// A correction typed for a strip at 20 €/m taken from the frame's width of the demo's "Dreh-Kipp
// links", its frame 940,0 mm and 940,3 mm wide: "Ü-Korr M1" typed 100 gives 1040 mm / 20,80 €
// (the list's edit takes whole millimetres); the window widened by 100 mm gives 1140 mm / 22,80 €,
// narrowed back 1040 mm / 20,80 € again, the correction reading 100 throughout.
TEST_F(MusterangebotZubehoer, EineGetippteKorrekturKommtMitIhremFensterZurueck)
{
    CWintergarten& wg = oeffnen();
    const auto e = dreheKippLinksMarkieren(wg);
    ASSERT_TRUE(e);
    const std::int32_t fenster = e->ID_Position;
    auto& liste = programm->Positionen().GridZubehoer;
    for (const double bruch : {0.0, 0.3}) {
        SCOPED_TRACE("Rahmen 940 + " + std::to_string(bruch));
        e->Breite += bruch / 1000;
        FeDiFunktionen::FensterAufbauen(fenster);
        ASSERT_NEAR(rahmenbreite(fenster), 940 + bruch, 1e-9);
        auftrag().execute("INSERT INTO " + an() + "Zubehoer (IDfenster, VorgangsID, UnterPositionsnummer, BezeichnungPrint, Feld, "
                          "Anzahl, M1, M1UebernehmenVon, UebernahmeKorrM1, M1Min, M1Max, LfdmPreisM1, Visualisierungsschluessel) "
                          "VALUES (?, ?, '90', 'Leiste', '1', 1, 0, 'AUSSENMASSRAHMENBREITE', 0, 0, 6000, 20, 0)",
                          {Value(std::to_string(fenster)), Value(T::IDAngebot)});
        const auto leiste = std::int32_t(auftrag().queryValue("SELECT MAX(ID) FROM " + an() + "Zubehoer").toInt());
        FeDiFunktionen::FensterAufbauen(fenster);
        eintippen(fenster, leiste, "UebernahmeKorrM1", "100");
        const auto steht = [&](double m1, double gp, const char* wann) {
            EXPECT_EQ(zubehoer(fenster).at(leiste).m1, m1) << wann;
            EXPECT_NEAR(zubehoer(fenster).at(leiste).gp, gp, 1e-9) << wann;
            programm->Positionen().ListeFuellenZubehoer(fenster, false);
            EXPECT_EQ(liste.Zahl(liste.ZeileMit("ID", leiste), "UebernahmeKorrM1"), 100) << wann;
        };
        steht(1040, 20.80, "getippt");
        FassadenFunktionen::BreiteAendern(*e, 0.1);
        ASSERT_NEAR(rahmenbreite(fenster), 1040 + bruch, 1e-9);
        steht(1140, 22.80, "breiter");
        FassadenFunktionen::BreiteAendern(*e, -0.1);
        ASSERT_NEAR(rahmenbreite(fenster), 940 + bruch, 1e-9);
        steht(1040, 20.80, "zurück");
        e->Breite -= bruch / 1000;
        FeDiFunktionen::FensterAufbauen(fenster);
    }
    summeStimmt();
}

// A guide rail typed 1777 mm long and saved as the standard accessories of "Dreh-Kipp rechts"
// comes back so in the next window of the type, its distance to the frame's height as its row's
// correction and "Ü-Korr", and stays so when it is given a field in the list.
TEST_F(MusterangebotZubehoer, GespeicherteLaengeBleibtBeiEinemAnderenFeld)
{
    CWintergarten& wg = oeffnen();
    const std::int32_t erstes = einsetzen(element(wg, 1, 1), "Dreh-Kipp rechts");
    ASSERT_GT(erstes, 0);
    const std::int32_t schiene = zeileMitSchluessel(erstes, 206);
    ASSERT_GT(schiene, 0);
    eintippen(erstes, schiene, "M1", "1777");
    ASSERT_EQ(zubehoer(erstes).at(schiene).m1, 1777);
    Zubehoerbearbeitung::StandardzubehoerSpeichern();
    ASSERT_TRUE(gesagt("Die Einstellungen wurden gespeichert."));

    const std::int32_t zweites = einsetzen(element(wg, 2, 1), "Dreh-Kipp rechts");
    ASSERT_GT(zweites, 0);
    const std::int32_t wieder = zeileMitSchluessel(zweites, 206);
    ASSERT_EQ(zubehoer(zweites).at(wieder).m1, 1777);
    EXPECT_EQ(auftrag().queryValue("SELECT UebernahmeKorrM1 FROM " + an() + "Zubehoer WHERE ID = ?", {Value(wieder)}).toDouble(),
              1777 - rahmenhoehe(zweites))
        << "the row's correction is the distance the package's length stands from the frame";
    const double gp = zubehoer(zweites).at(wieder).gp;
    const int zeile = eintippen(zweites, wieder, "Feld", "1");
    EXPECT_EQ(zubehoer(zweites).at(wieder).m1, 1777);
    EXPECT_EQ(zubehoer(zweites).at(wieder).gp, gp);
    EXPECT_EQ(programm->Positionen().GridZubehoer.Zahl(zeile, "UebernahmeKorrM1"), 1777 - rahmenhoehe(zweites));
    summeStimmt();
}

// Two shutters of 1111 mm on one "Dreh-Kipp rechts": one given so by the window's package, one
// typed so in the list. The window wider by a width with a fraction of a millimetre: both follow
// it by the same rule, to the same length and price. The "Ü-Korr" of a length typed on a frame of
// 1151,1 mm reads as the program writes numbers.
TEST_F(MusterangebotZubehoer, EinRollladenGleichObAusPaketOderGetippt)
{
    {
        auto unterbau = platform::db::Connection::open(T::PfadUnterbau);
        unterbau->execute("INSERT INTO ZP_NH_Rollladenfenster (ZubehoerID, Herstellerkennung, Anzahl, Lage, Feld, Innenfarbe, "
                          "InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, M1, M2, M3, Einbaumass1, "
                          "Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status) SELECT ZubehoerID, Herstellerkennung, "
                          "Anzahl, Lage, Feld, Innenfarbe, InnenfarbeHerstellerkennung, Aussenfarbe, AussenfarbeHerstellerkennung, "
                          "1111, M2, M3, Einbaumass1, Einbaumass2, Einbaumass3, manuEP, DatumVon, DatumBis, Status FROM "
                          "ZP_NH_Rollladenfenster WHERE ZubehoerID = 8");
    }
    FeDiFunktionen::VerbindungsCacheLeeren();
    CWintergarten& wg = oeffnen();
    const auto e = element(wg, 1, 1);
    const std::int32_t id = einsetzen(e, "Dreh-Kipp rechts");
    ASSERT_GT(id, 0);
    std::int32_t paket = 0, getippt = 0;
    for (const auto& [zid, z] : zubehoer(id))
        if (z.schluessel == 203) (z.m1 == 1111 ? paket : getippt) = zid;
    ASSERT_GT(paket, 0);
    ASSERT_GT(getippt, 0);
    eintippen(id, getippt, "M1", "1111");
    ASSERT_EQ(zubehoer(id).at(getippt).m1, 1111);
    const double vorher = rahmenbreite(id);
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
    FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *e->Fassade);
    e->Breite += 0.1728;
    FeDiFunktionen::FensterAufbauen(id);
    const double nachher = rahmenbreite(id);
    ASSERT_NE(nachher, std::round(nachher)) << "the frame's width has a fraction";
    const auto z = zubehoer(id);
    EXPECT_NEAR(z.at(paket).m1, 1111 + nachher - vorher, 1e-9);
    EXPECT_EQ(z.at(getippt).m1, z.at(paket).m1);
    EXPECT_EQ(z.at(getippt).gp, z.at(paket).gp);
    summeStimmt();

    e->Breite += (1151.1 - nachher) / 1000;
    FeDiFunktionen::FensterAufbauen(id);
    ASSERT_NEAR(rahmenbreite(id), 1151.1, 1e-9);
    const int zeile = eintippen(id, getippt, "M1", "1234.5");
    EXPECT_EQ(programm->Positionen().GridZubehoer.Text(zeile, "UebernahmeKorrM1"), Zahlen::ZahlAlsText(83.4));
    EXPECT_EQ(auftrag().queryValue("SELECT UebernahmeKorrM1 FROM " + an() + "Zubehoer WHERE ID = ?", {Value(getippt)}).toDouble(), 83.4);
}

// The door's glazing bars with their field emptied in the list (the list's editor stores an
// emptied cell as a blank) or stored empty: drawn nowhere, so charged nothing, the user told once
// and the list saying so; on a field of the door again they are charged as before.
TEST_F(MusterangebotZubehoer, SprossenOhneFeldKostenNichts)
{
    for (const bool inDerListe : {true, false}) {
        SCOPED_TRACE(inDerListe ? "in der Liste geleert" : "leer gespeichert");
        CWintergarten& wg = oeffnen();
        const auto tuer = element(wg, 2, 1);
        const std::int32_t sprossen = sprossenzeile(tuer->ID_Position);
        ASSERT_GT(sprossen, 0);
        const auto vorher = zubehoer(tuer->ID_Position).at(sprossen);
        ASSERT_GT(vorher.gp, 0);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = tuer;
        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *tuer->Fassade);
        if (inDerListe) {
            eintippen(tuer->ID_Position, sprossen, "Feld", " ");
        } else {
            meldungen.clear();
            auftrag().execute("UPDATE " + an() + "Zubehoer SET Feld = '' WHERE ID = ?", {Value(sprossen)});
            FeDiFunktionen::FensterAufbauen(tuer->ID_Position);
        }
        auto& liste = programm->Positionen().GridZubehoer;
        programm->Positionen().ListeFuellenZubehoer(tuer->ID_Position, false);
        EXPECT_EQ(zubehoer(tuer->ID_Position).at(sprossen).gp, 0);
        EXPECT_TRUE(gesagt("nennt kein Feld des Fensters (seine Felder: 11, 12). Sie wird nicht berechnet"));
        EXPECT_EQ(liste.Text(liste.ZeileMit("ID", sprossen), "Feld"), "(kein Feld, 0 €)");
        bool gebucht = false;
        if (tuer->KostenBauteile)
            for (const auto& t : *tuer->KostenBauteile) gebucht |= t->Art == "Sprosse";
        EXPECT_FALSE(gebucht);
        summeStimmt();
        eintippen(tuer->ID_Position, sprossen, "Feld", vorher.feld);
        EXPECT_EQ(zubehoer(tuer->ID_Position).at(sprossen).gp, vorher.gp);
        summeStimmt();
    }
}

// Opening prices each position again from the current tables: unchanged, the demo opens with its
// stored amounts and nothing is said; with its window price table 10 € dearer in every cell, the
// user is told which positions changed, from what to what, and the sum of the positions.
TEST_F(MusterangebotZubehoer, GeaenderteBetraegeWerdenBeimOeffnenGenannt)
{
    const auto oeffnenMitHinweis = [&] {
        EXPECT_TRUE(Serialisierung::VorlageLaden(vorlage));
        T::ConAuftragsdaten = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        const Angebotsbetraege::Stand gespeichert = Angebotsbetraege::Lesen();
        programm->Positionen().AngebotOeffnen(T::IDAngebot);
        programm->Positionen().InitPositionsbearbeitungsOberflaeche();
        T::Wintergarten->Aktualisieren();
        return std::pair{gespeichert, Angebotsbetraege::Aenderungen(gespeichert, Angebotsbetraege::Lesen())};
    };
    const auto [unveraendert, still] = oeffnenMitHinweis();
    EXPECT_NEAR(unveraendert.summe, 3091.84, 1e-9);
    EXPECT_EQ(still, "");

    {
        auto unterbau = platform::db::Connection::open(T::PfadUnterbau);
        std::string spalten;
        for (int b = 500; b <= 6000; b += 250)
            spalten += (spalten.empty() ? "\"" : ", \"") + std::to_string(b) + "\" = \"" + std::to_string(b) + "\" + 10";
        unterbau->execute("UPDATE P_Preise1 SET " + spalten);
    }
    FeDiFunktionen::VerbindungsCacheLeeren();
    const auto [gespeichert, hinweis] = oeffnenMitHinweis();
    const Angebotsbetraege::Stand jetzt = Angebotsbetraege::Lesen();
    EXPECT_GT(jetzt.summe, gespeichert.summe);
    int geaendert = 0;
    for (const auto& [id, p] : jetzt.positionen) {
        const auto& alt = gespeichert.positionen.at(id);
        const std::string zeile = "Pos. " + p.nummer + " „" + p.bezeichnung + "“: " + Zahlen::FormatBetrag(alt.betrag) + " € → " +
                                  Zahlen::FormatBetrag(p.betrag) + " €";
        EXPECT_EQ(hinweis.find(zeile) != std::string::npos, alt.betrag != p.betrag) << zeile << "\n" << hinweis;
        geaendert += alt.betrag != p.betrag;
    }
    EXPECT_GT(geaendert, 0);
    EXPECT_NE(hinweis.find("Summe der Positionen: " + Zahlen::FormatBetrag(gespeichert.summe) + " € → " +
                           Zahlen::FormatBetrag(jetzt.summe) + " €"),
              std::string::npos)
        << hinweis;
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
    ASSERT_GT(kopie, 0);
    ASSERT_NE(kopie, arbeit);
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
    // The saved template (written with the copy, which learns its identity) opened again: its
    // offer copied into a new working offer.
    VorlagenAngebote::Aktuell().VorlageGeschrieben(kopie, "Kennung der Vorlage");
    VorlagenAngebote::Aktuell().VorlagenangebotUebernehmen(kopie, "Kennung der Vorlage");
    ASSERT_GT(T::IDAngebot, 0);
    ASSERT_NE(T::IDAngebot, kopie);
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

// A template brought from another program folder: it stores only the id of its offer, and the
// order database of the folder it is opened in may hold an offer of that id that is not its own
// (another template's, or the offer being worked on): databases of older releases all counted
// from 1. It opens without windows, with the message for a database that does not hold its
// offer, and leaves that offer alone; in its own folder it opens with its windows as ever. The
// second folder's databases are fresh copies as well.
struct VorlageAusAnderemOrdner : Musterangebot {
    testsupport::TempDir vorlagen;

    // The program started again: nothing opened yet.
    static void neuGestartet()
    {
        T::IDAngebot = 0;
        T::Wintergarten.reset();
        T::VorlagePfad.clear();
        Angebotszuordnung::Gesehene().clear();
    }
    void oeffnen(const std::string& pfad)
    {
        meldungen.clear();
        ASSERT_TRUE(Serialisierung::VorlageLaden(pfad)) << (meldungen.empty() ? "" : meldungen.front());
    }
    // The demo offer opened, its customer named kunde, saved as name: the id of its offer.
    std::int32_t speichern(const std::string& kunde, const std::string& name)
    {
        oeffnen(vorlage);
        T::Wintergarten->Kun_Name = kunde;
        const std::string pfad = (vorlagen / name).string();
        EXPECT_TRUE(Serialisierung::VorlageSpeichern(pfad));
        const auto kopf = Serialisierung::VorlagenKopfLesen(pfad);
        return kopf ? kopf->ID_Angebot.value_or(0) : 0;
    }
    // The demo offer saved for kunde, its file then at muster and at kopie (a copy a file manager
    // made): the id of its offer.
    std::int32_t mitKopie(const std::string& kunde, const fs::path& muster, const fs::path& kopie)
    {
        fs::create_directories(muster.parent_path());
        fs::create_directories(kopie.parent_path());
        const std::int32_t id = speichern(kunde, "C.wiv");
        fs::copy_file(vorlagen / "C.wiv", muster);
        fs::rename(vorlagen / "C.wiv", kopie);
        return id;
    }
    // Opened, the file at pfad brings its four windows without a word.
    void mitSeinenFensternGeoeffnet(const fs::path& pfad)
    {
        oeffnen(pfad.string());
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_EQ(positionen(), 4);
    }
    std::int64_t positionen()
    {
        return auftrag().queryValue("SELECT count(*) FROM An" + std::to_string(T::IDAngebot) + "Positionen").toInt();
    }
    // The window positions the conservatory's facade elements name.
    static std::vector<std::int32_t> positionenDerElemente()
    {
        std::vector<std::int32_t> ids;
        for (const auto& s : T::Wintergarten->Segmente)
            for (const auto& f : s->Fassaden)
                for (const auto& e : f->Fassadenelemente)
                    if (e->ID_Position != 0) ids.push_back(e->ID_Position);
        return ids;
    }
    void ohneUnterbautenGeoeffnet()
    {
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], "Die Daten für die Unterbauten dieses Wintergartens sind in der Datenbank: '" +
                                    T::ImProgrammordner(T::PfadAuftragsdaten) +
                                    "' nicht vorhanden. Der Wintergarten wird ohne Unterbauten geladen.");
        EXPECT_EQ(positionen(), 0) << "no window of another offer";
        EXPECT_TRUE(positionenDerElemente().empty()) << "no element names a window";
    }
};

TEST_F(VorlageAusAnderemOrdner, NimmtNichtDasAngebotGleicherNummerDesAnderenOrdners)
{
    neuGestartet();
    const std::int32_t idA = speichern("Aus Ordner A", "A.wiv");
    ASSERT_GT(idA, 0);
    // Saved and opened in its own folder, the template brings its four windows.
    oeffnen((vorlagen / "A.wiv").string());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(positionen(), 4);
    EXPECT_EQ(positionenDerElemente().size(), 4u);
    EXPECT_EQ(Angebotszuordnung::OeffnetMit((vorlagen / "A.wiv").string()), idA) << "deleting it deletes its offer";
    const auto modellA = Serialisierung::VorlageLesen(testsupport::readFile(vorlagen / "A.wiv"));

    struct Fall {
        const char* was;
        // Gives the folder's database an offer that is not the template's; its id.
        std::function<std::int32_t(VorlageAusAnderemOrdner&)> anderesAngebot;
    } faelle[] = {
        {"eine andere Vorlage", [](VorlageAusAnderemOrdner& t) { return t.speichern("Aus Ordner B", "B.wiv"); }},
        {"das Arbeitsangebot",
         [](VorlageAusAnderemOrdner& t) {
             t.oeffnen(t.vorlage);
             t.oeffnen(t.vorlage);
             return T::IDAngebot;
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        testsupport::TempDir ordnerB;
        datenordner(ordnerB);
        neuGestartet();
        const std::int32_t idB = f.anderesAngebot(*this);
        ASSERT_GT(idB, 0);
        const std::string anderes = "An" + std::to_string(idB) + "Positionen";
        auto& con = auftrag();
        ASSERT_EQ(con.queryValue("SELECT count(*) FROM " + anderes).toInt(), 4);
        // Folder A's template as it would be where both databases handed out the same id.
        const fs::path fremd = vorlagen / "A mit gleicher Nummer.wiv";
        testsupport::writeFile(fremd, Serialisierung::VorlageBytes(*modellA, idB));

        // As the main window opens: the offer worked on stays until the open is done.
        T::IDAngebot = 0;
        oeffnen(fremd.string());
        EXPECT_EQ(T::Wintergarten->Kun_Name, "Aus Ordner A");
        ohneUnterbautenGeoeffnet();
        EXPECT_NE(T::IDAngebot, idB);
        EXPECT_EQ(Angebotszuordnung::OeffnetMit(fremd.string()), 0)
            << "deleting or replacing the template leaves the other offer alone";
        EXPECT_EQ(con.queryValue("SELECT count(*) FROM " + anderes).toInt(), 4) << "the other offer is left as it was";
        if (std::string(f.was) == "eine andere Vorlage") {
            // The other template still opens with its own.
            oeffnen((vorlagen / "B.wiv").string());
            EXPECT_TRUE(meldungen.empty()) << meldungen.front();
            EXPECT_EQ(positionen(), 4);
        }
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
}

// Two program folders fresh from the same installation take the same steps (the demo opened, the
// same customer, saved): a template stores of its windows only its offer's id, so with ids that
// both databases counted alike the two files were byte for byte the same, whatever windows each
// offer held, and each opened in the other folder with that folder's windows. New offers get ids
// that another database hardly ever hands out, so each opens in the other without windows.
TEST_F(VorlageAusAnderemOrdner, GleicheSchritteInZweiOrdnernGebenVerschiedeneAngebote)
{
    testsupport::TempDir ordnerA, ordnerB;
    const auto vorlageIn = [&](const testsupport::TempDir& daten, const char* name, const char* kunde) {
        datenordner(daten);
        neuGestartet();
        return speichern(kunde, name);
    };
    const std::int32_t idA = vorlageIn(ordnerA, "A.wiv", "Gleich");
    // Folder B's template lies in a folder of its own, as on the other computer.
    testsupport::TempDir vorlagenA;
    fs::rename(vorlagen / "A.wiv", vorlagenA / "A.wiv");
    const std::int32_t idB = vorlageIn(ordnerB, "B.wiv", "Gleich");
    EXPECT_NE(idA, idB);
    EXPECT_TRUE(testsupport::readFile(vorlagenA / "A.wiv") != testsupport::readFile(vorlagen / "B.wiv"))
        << "the files name their offers";
    for (const std::int32_t id : {idA, idB}) {
        EXPECT_GE(id, 10'000'000) << "drawn from the large range";
        EXPECT_LE(id, 2'000'000'000) << "room for an older release's ids above it";
    }

    // A's file in folder B, and B's in folder A.
    const struct {
        const testsupport::TempDir& daten;
        fs::path datei;
        std::int32_t angebotDesOrdners;
    } faelle[] = {{ordnerB, vorlagenA / "A.wiv", idB}, {ordnerA, vorlagen / "B.wiv", idA}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei.filename().string());
        datenordnerWaehlen(f.daten);
        neuGestartet();
        oeffnen(f.datei.string());
        ohneUnterbautenGeoeffnet();
        EXPECT_EQ(Angebotszuordnung::OeffnetMit(f.datei.string()), 0) << "deleting it deletes nothing here";
        EXPECT_EQ(auftrag().queryValue("SELECT count(*) FROM An" + std::to_string(f.angebotDesOrdners) + "Positionen").toInt(), 4)
            << "the folder's own offer stays";
    }
}

// A template copied beside itself with a file manager names the same offer: deleting or replacing
// either file leaves the offer for the other, which opens with its windows.
TEST_F(VorlageAusAnderemOrdner, EineKopieBehaeltDasAngebotDesOriginals)
{
    neuGestartet();
    const std::int32_t id = speichern("Original", "C.wiv");
    fs::copy_file(vorlagen / "C.wiv", vorlagen / "C Kopie.wiv");
    testsupport::writeFile(vorlagen / "Notiz.txt", "keine Vorlage");
    for (const char* name : {"C.wiv", "C Kopie.wiv"}) {
        SCOPED_TRACE(name);
        const auto angebot = Angebotszuordnung::BeimEntfernen((vorlagen / name).string());
        EXPECT_EQ(angebot.Eigenes, id);
        EXPECT_EQ(angebot.AuchIn, std::vector<std::string>{std::string(name) == "C.wiv" ? "C Kopie.wiv" : "C.wiv"});
        EXPECT_EQ(angebot.ZuLoeschen(), 0);
    }
    // The copy deleted as the browser deletes it: the original keeps its windows.
    const auto kopie = Angebotszuordnung::BeimEntfernen((vorlagen / "C Kopie.wiv").string());
    fs::remove(vorlagen / "C Kopie.wiv");
    FeDiFunktionen::VorgangsdatenLoeschen(kopie.ZuLoeschen());
    oeffnen((vorlagen / "C.wiv").string());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(positionen(), 4);
    // The last file that names it takes it along.
    EXPECT_EQ(Angebotszuordnung::BeimEntfernen((vorlagen / "C.wiv").string()).ZuLoeschen(), id);
}

// An order database that fails from its second question on whether an offer is a template's (a
// disk that fails, a table damaged while the copies are read): the first question is the file's
// own, the second a copy's.
struct FaelltBeimZweitenMalAus : AngebotsVorlagen {
    int fragen = 0;
    bool GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung) override
    {
        if (++fragen >= 2)
            throw TalvError(TalvErrorNr::Datenbank, "Die Datenbank '" + T::PfadAuftragsdaten +
                                                        "' ist beschädigt oder keine SQLite-Datenbank: database disk image is malformed",
                            "Session");
        return AngebotsVorlagen::GehoertZurVorlage(idAngebot, kennung);
    }
};

// A database error while the copies are checked leaves it untold whether a copy opens with the
// offer: that is no answer, and deleting or replacing the file keeps the offer, as where the
// database fails at the file's own question. Taken for "no copy", the offer would go and the copy
// would open without its windows.
TEST_F(VorlageAusAnderemOrdner, EinDatenbankfehlerBeimPruefenDerKopienLaesstDasAngebotUnentschieden)
{
    neuGestartet();
    const std::int32_t id = speichern("Original", "C.wiv");
    fs::copy_file(vorlagen / "C.wiv", vorlagen / "C Kopie.wiv");
    const auto faellt = std::make_shared<FaelltBeimZweitenMalAus>();
    VorlagenAngebote::Setzen(faellt);
    const auto angebot = Angebotszuordnung::BeimEntfernen((vorlagen / "C.wiv").string());
    EXPECT_EQ(faellt->fragen, 2) << "the copy was asked about";
    EXPECT_EQ(angebot.Eigenes, id);
    EXPECT_TRUE(angebot.AuchIn.empty());
    EXPECT_NE(angebot.Datenbankfehler.find("database disk image is malformed"), std::string::npos) << angebot.Datenbankfehler;
    EXPECT_EQ(angebot.ZuLoeschen(), 0);
}

// A copy in another folder below the program's templates folder (which the start's clean-up
// reads, and the browser opens) names the same offer: deleting either file, or replacing it
// through "Speichern...", leaves the offer for the other, and the question names it. So does an
// older release's template in a folder of its own beside another installation's file that names
// the same counted id. Before, only the folder of the file deleted was read: "Archiv/C.wiv"
// opened without its windows, and the program reported success.
TEST_F(VorlageAusAnderemOrdner, EineKopieUnterVorlagenBehaeltDasAngebot)
{
    testsupport::TempDir programm;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path kunden = programm / "Vorlagen" / "Kunden", archiv = programm / "Vorlagen" / "Archiv" / "2025";
    fs::create_directories(kunden);
    fs::create_directories(archiv);
    neuGestartet();
    const std::int32_t id = speichern("Kunde C", "C.wiv");
    fs::copy_file(vorlagen / "C.wiv", kunden / "C.wiv");
    fs::copy_file(vorlagen / "C.wiv", archiv / "C.wiv");
    fs::remove(vorlagen / "C.wiv");

    const auto kunde = Angebotszuordnung::BeimEntfernen((kunden / "C.wiv").string());
    EXPECT_EQ(kunde.Eigenes, id);
    EXPECT_EQ(kunde.AuchIn, std::vector<std::string>{"Archiv/2025/C.wiv"});
    EXPECT_EQ(kunde.ZuLoeschen(), 0);
    EXPECT_EQ(Angebotszuordnung::BeimEntfernen((archiv / "C.wiv").string()).AuchIn, std::vector<std::string>{"Kunden/C.wiv"});
    // Deleted as the browser deletes it: the other keeps its windows.
    fs::remove(kunden / "C.wiv");
    FeDiFunktionen::VorgangsdatenLoeschen(kunde.ZuLoeschen());
    oeffnen((archiv / "C.wiv").string());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(positionen(), 4);
    EXPECT_EQ(Angebotszuordnung::BeimEntfernen((archiv / "C.wiv").string()).ZuLoeschen(), id) << "the last file takes it";

    // An older release's offer (no record of its file): a file of another installation naming the
    // same id, deleted from the templates folder, leaves it to this folder's template below.
    auftrag().execute("DELETE FROM Vorlagenkennungen WHERE IDVorgang = ?", {Value(id)});
    const auto modell = Serialisierung::VorlageLesen(testsupport::readFile(archiv / "C.wiv"));
    modell->Kun_Name = "Andere Installation";
    testsupport::writeFile(programm / "Vorlagen" / "Fremd.wiv", Serialisierung::VorlageBytes(*modell, id));
    const auto fremd = Angebotszuordnung::BeimEntfernen((programm / "Vorlagen" / "Fremd.wiv").string());
    EXPECT_EQ(fremd.AuchIn, std::vector<std::string>{"Archiv/2025/C.wiv"});
    EXPECT_EQ(fremd.ZuLoeschen(), 0);
    // A file whose elements do not name the older offer's windows only opens with it: deleting
    // it, also as the last file that names it, leaves the offer.
    testsupport::TempDir anderer;
    for (const auto& s : modell->Segmente)
        for (const auto& f : s->Fassaden)
            for (const auto& e : f->Fassadenelemente) e->FensterEntfernen(nullptr);
    testsupport::writeFile(anderer / "Fremd.wiv", Serialisierung::VorlageBytes(*modell, id));
    fs::remove(programm / "Vorlagen" / "Fremd.wiv");
    fs::remove(archiv / "C.wiv");
    const auto passtNicht = Angebotszuordnung::BeimEntfernen((anderer / "Fremd.wiv").string());
    EXPECT_EQ(passtNicht.Eigenes, id);
    EXPECT_TRUE(passtNicht.AuchIn.empty());
    EXPECT_FALSE(passtNicht.Passt);
    EXPECT_EQ(passtNicht.ZuLoeschen(), 0);
}

// A folder below the templates folder that is a link (to a shared archive, a network folder) is
// shown and opened by the browser like any other: a copy there keeps the offer when the
// original is deleted, the question names it by its path through the link, and the start's
// clean-up leaves the offer it names. Links back to the templates folder (two, so that a walk
// reading a folder again at each of them grows without end) end the walk: each folder is read
// once. Before, the walks did not follow folder links: the offer went with
// the original, and the copy opened without its windows.
TEST_F(VorlageAusAnderemOrdner, EineKopieInEinemVerknuepftenOrdnerBehaeltDasAngebot)
{
    testsupport::TempDir programm, geteilt;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path unter = programm / "Vorlagen";
    fs::create_directories(unter);
    fs::create_directory_symlink(geteilt.path(), unter / "Link");
    fs::create_directory_symlink(unter, geteilt / "Zurueck");
    fs::create_directory_symlink(unter, unter / "Selbst");
    neuGestartet();
    const std::int32_t id = speichern("Kunde Sym", "Kunde Sym.wiv");
    fs::copy_file(vorlagen / "Kunde Sym.wiv", unter / "Kunde Sym.wiv");
    fs::copy_file(vorlagen / "Kunde Sym.wiv", geteilt / "Kunde Sym.wiv");
    fs::remove(vorlagen / "Kunde Sym.wiv");
    const testsupport::Rechenzeit uhr(std::chrono::seconds(2));

    const auto original = Angebotszuordnung::BeimEntfernen((unter / "Kunde Sym.wiv").string());
    EXPECT_EQ(original.Eigenes, id);
    EXPECT_EQ(original.AuchIn, std::vector<std::string>{"Link/Kunde Sym.wiv"});
    EXPECT_TRUE(original.OrdnerGelesen());
    EXPECT_EQ(original.ZuLoeschen(), 0);
    // Deleted as the browser deletes it: the copy opens with its windows, and the start's
    // clean-up leaves its offer.
    fs::remove(unter / "Kunde Sym.wiv");
    FeDiFunktionen::VorgangsdatenLoeschen(original.ZuLoeschen());
    ASSERT_TRUE(Angebotszuordnung::VonVorlagenGenannte());
    EXPECT_TRUE(Angebotszuordnung::VonVorlagenGenannte()->count(id));
    oeffnen((unter / "Link" / "Kunde Sym.wiv").string());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(positionen(), 4);
    // The copy is the last file: through the link or where it lies, the folders are read whole
    // and it takes the offer.
    for (const fs::path& kopie : {unter / "Link" / "Kunde Sym.wiv", geteilt / "Kunde Sym.wiv"}) {
        SCOPED_TRACE(kopie.string());
        const auto letzte = Angebotszuordnung::BeimEntfernen(kopie.string());
        EXPECT_TRUE(letzte.AuchIn.empty()) << testing::PrintToString(letzte.AuchIn);
        EXPECT_TRUE(letzte.OrdnerGelesen());
        EXPECT_EQ(letzte.ZuLoeschen(), id);
    }
    EXPECT_TRUE(uhr.innerhalb());
}

// A folder below the templates folder that cannot be read (the user may not) may hold a copy that
// opens with an offer once it can be: the walk counts it as not read, and names it itself, so the
// start's clean-up leaves every working offer for a later start. Read as a user the folder shuts
// out (root reads every folder), in a child process started fresh, which is told the name.
TEST_F(VorlageAusAnderemOrdner, EinUnlesbarerOrdnerGiltAlsNichtGelesen)
{
    if (const char* name = std::getenv(testsupport::KindVariable)) {
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) std::_Exit(2);
        T::ProgrammPfad = std::string(std::getenv("TMPDIR")) + "/";
        std::vector<std::string> nichtGelesen;
        if (Angebotszuordnung::VonVorlagenGenannte(&nichtGelesen)) std::_Exit(1);
        std::_Exit(nichtGelesen == std::vector<std::string>{name} ? 0 : 3);
    }
    // A folder the user may not read, and a template in a readable folder that the user may not
    // open: either may name an offer once it can be read.
    for (const char* gesperrtName : {"Gesperrt", "Gesperrt.wiv"}) {
        SCOPED_TRACE(gesperrtName);
        testsupport::TempDir programm;
        T::ProgrammPfad = programm.str() + "/";
        const fs::path gesperrt = programm / "Vorlagen" / gesperrtName;
        if (gesperrt.extension() == ".wiv") testsupport::writeFile(gesperrt, "");
        else fs::create_directories(gesperrt);
        testsupport::writeFile(programm / "Vorlagen" / "A.wiv", "");
        const auto lesbar = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
        for (const fs::path& p : {programm.path(), programm / "Vorlagen"}) fs::permissions(p, lesbar);
        ASSERT_TRUE(Angebotszuordnung::VonVorlagenGenannte()) << "read whole while it can be read";
        fs::permissions(gesperrt, fs::perms::none);
        const std::optional<int> status = testsupport::kindZuEndeLaufen(gesperrtName, programm.path());
        fs::permissions(gesperrt, fs::perms::owner_all);
        EXPECT_TRUE(testsupport::endeteMit(status, 0))
            << "1: the unreadable entry counted as read; 2: no user to read it as; 3: another name given";
    }
}

// A link below the templates folder whose target is away at the moment (a network share not
// mounted, a USB archive unplugged) may lead to a copy that opens with the offer once it is back:
// deleting or replacing the original keeps the offer and names the link itself, from "Vorlagen"
// as the templates are named, and the start's clean-up leaves every working offer for a later
// start. So does a templates folder that is itself such a link; only where there is none at all
// are there no templates.
TEST_F(VorlageAusAnderemOrdner, EinLinkOhneZielGiltAlsNichtGelesen)
{
    neuGestartet();
    const std::int32_t id = speichern("Kunde Netz", "Kunde Netz.wiv");
    const fs::path original = vorlagen / "Kunde Netz.wiv";
    const struct {
        const char* was;
        const char* link; // below the program folder, to the share with a copy; "" for no templates folder
        const char* nichtGelesen; // as the question names it; as the start's clean-up names it
        const char* vonVorlagenAus;
    } faelle[] = {
        {"ein verknüpfter Ordner", "Vorlagen/Archiv", "Archiv", "Archiv"},
        {"eine verknüpfte Vorlage", "Vorlagen/Kunden/Kunde Netz.wiv", "Kunden/Kunde Netz.wiv", "Kunden/Kunde Netz.wiv"},
        {"der Vorlagenordner", "Vorlagen", "Vorlagen", ""},
        {"kein Vorlagenordner", "", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        testsupport::TempDir programm, geteilt;
        T::ProgrammPfad = programm.str() + "/";
        if (*f.link) {
            const fs::path freigabe = geteilt / "Freigabe", link = programm / f.link;
            fs::create_directories(freigabe);
            fs::copy_file(original, freigabe / original.filename());
            fs::create_directories(link.parent_path());
            if (link.extension() == ".wiv") fs::create_symlink(freigabe / original.filename(), link);
            else fs::create_directory_symlink(freigabe, link);
            fs::rename(freigabe, geteilt / "ausgehaengt"); // the share goes away
        }
        const auto angebot = Angebotszuordnung::BeimEntfernen(original.string());
        EXPECT_EQ(angebot.Eigenes, id);
        EXPECT_TRUE(angebot.AuchIn.empty());
        const auto nurWennLink = [&](const char* name) {
            return *f.link ? std::vector<std::string>{name} : std::vector<std::string>{};
        };
        EXPECT_EQ(angebot.NichtGelesen, nurWennLink(f.nichtGelesen));
        EXPECT_EQ(angebot.ZuLoeschen(), *f.link ? 0 : id);
        std::vector<std::string> vonVorlagenAus;
        const auto genannt = Angebotszuordnung::VonVorlagenGenannte(&vonVorlagenAus);
        EXPECT_EQ(genannt.has_value(), !*f.link);
        EXPECT_EQ(vonVorlagenAus, nurWennLink(f.vonVorlagenAus));
        if (genannt) {
            EXPECT_TRUE(genannt->empty());
        }
    }
}

// A folder below the templates folder that the system names as a mount point (a line of fstab, a
// mount or automount unit) while its share is not mounted is an empty folder that holds nothing of
// the share: deleting or replacing the original keeps the offer and names that folder from
// "Vorlagen", and the start's clean-up leaves every working offer. Mounted (the kernel's table
// names it), it is read as any folder: the share's copy keeps the offer, and an empty share keeps
// none. The tables name the mount point through a link in its parent, as /home may be a link;
// the kernel names where it lies. Where "Netzablage" is itself a link to the folder the share is
// mounted on (mount follows it), the tables count for that folder. The tables are the test's own.
TEST_F(VorlageAusAnderemOrdner, EinNichtEingehaengterEinhaengepunktGiltAlsNichtGelesen)
{
    neuGestartet();
    const std::int32_t id = speichern("Kunde Sym", "Kunde Sym.wiv");
    testsupport::TempDir programm, tabellen;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path original = programm / "Vorlagen" / "Kunde Sym.wiv", punkt = programm / "Vorlagen" / "Netzablage";
    const fs::path kopie = punkt / "Kunde Sym.wiv", freigabe = tabellen / "Kunde Sym.wiv"; // the share's copy
    fs::create_directories(punkt.parent_path());
    fs::rename(vorlagen / "Kunde Sym.wiv", original);
    fs::copy_file(original, freigabe);
    fs::create_directory_symlink(programm.path(), tabellen / "Programm");
    const std::string genannt = (tabellen / "Programm" / "Vorlagen" / "Netzablage").string();
    const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
    Einhaengepunkte::Aktuelle() = {(tabellen / "fstab").string(), {(tabellen / "units").string()}, (tabellen / "mountinfo").string()};
    const auto einhaengen = [&] {
        testsupport::writeFile(tabellen / "mountinfo",
                               wurzel + "36 22 0:33 / " + fs::canonical(punkt).string() + " rw - cifs //server/a rw\n");
        fs::rename(freigabe, kopie);
    };
    const struct {
        const char* was;
        std::string fstab, unit;
        bool link;
    } quellen[] = {
        {"/etc/fstab", "# die Freigabe\n//server/a " + genannt + "/ cifs noauto,user 0 0\n", "", false},
        {"eine automount-Unit", "", "[Automount]\nWhere=" + genannt + "\n", false},
        {"/etc/fstab, Netzablage ein Link", "//server/a " + genannt + " cifs noauto,user 0 0\n", "", true},
    };
    for (const auto& q : quellen) {
        SCOPED_TRACE(q.was);
        fs::remove_all(punkt);
        fs::remove_all(tabellen / "mnt");
        if (q.link) {
            fs::create_directories(tabellen / "mnt" / "netz");
            fs::create_directory_symlink(tabellen / "mnt" / "netz", punkt);
        } else {
            fs::create_directories(punkt);
        }
        testsupport::writeFile(tabellen / "fstab", q.fstab);
        fs::remove_all(tabellen / "units");
        if (!q.unit.empty()) testsupport::writeFile(tabellen / "units" / "netzablage.automount", q.unit);
        testsupport::writeFile(tabellen / "mountinfo", wurzel);
        const auto angebot = Angebotszuordnung::BeimEntfernen(original.string());
        EXPECT_EQ(angebot.Eigenes, id);
        EXPECT_TRUE(angebot.AuchIn.empty());
        EXPECT_EQ(angebot.NichtGelesen, std::vector<std::string>{"Netzablage"});
        EXPECT_EQ(angebot.NichtVerbunden, std::vector<std::string>{"Netzablage"}) << "a share not connected";
        EXPECT_EQ(angebot.ZuLoeschen(), 0);
        std::vector<std::string> nichtGelesen, nichtVerbunden;
        EXPECT_EQ(Angebotszuordnung::VonVorlagenGenannte(&nichtGelesen, nullptr, &nichtVerbunden), std::nullopt);
        EXPECT_EQ(nichtGelesen, std::vector<std::string>{"Netzablage"});
        EXPECT_EQ(nichtVerbunden, std::vector<std::string>{"Netzablage"});

        einhaengen();
        const auto gelesen = Angebotszuordnung::BeimEntfernen(original.string());
        EXPECT_TRUE(gelesen.OrdnerGelesen()) << testing::PrintToString(gelesen.NichtGelesen);
        EXPECT_EQ(gelesen.AuchIn, std::vector<std::string>{"Netzablage/Kunde Sym.wiv"});
        EXPECT_EQ(Angebotszuordnung::VonVorlagenGenannte(), std::optional(std::set<std::int32_t>{id}));
        fs::rename(kopie, freigabe);
        EXPECT_EQ(Angebotszuordnung::BeimEntfernen(original.string()).ZuLoeschen(), id) << "an empty share keeps none";
        testsupport::writeFile(tabellen / "mountinfo", wurzel);
    }
    // The original deleted as the browser deletes it while the share is away; mounted again, the
    // share's copy opens with its four windows.
    const auto angebot = Angebotszuordnung::BeimEntfernen(original.string());
    fs::remove(original);
    FeDiFunktionen::VorgangsdatenLoeschen(angebot.ZuLoeschen());
    einhaengen();
    oeffnen(kopie.string());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(positionen(), 4);
}

// A table of mount points that is there but cannot be read leaves unknown whether a folder is a
// share not mounted that holds a copy: deleting or replacing the template keeps its offer and
// names the table, as does the start's clean-up. A table that is not there names nothing.
TEST_F(VorlageAusAnderemOrdner, EineUnlesbareTabelleDerEinhaengepunkteLaesstDasAngebot)
{
    neuGestartet();
    const std::int32_t id = speichern("Kunde Tabelle", "Kunde Tabelle.wiv");
    testsupport::TempDir programm, tabellen;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path original = programm / "Vorlagen" / "Kunde Tabelle.wiv";
    fs::create_directories(original.parent_path());
    fs::rename(vorlagen / "Kunde Tabelle.wiv", original);
    fs::create_symlink(tabellen / "schleife", tabellen / "schleife"); // the system cannot open it
    testsupport::writeFile(tabellen / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n");
    const std::string schleife = (tabellen / "schleife").string(), fehlt = (tabellen / "fehlt").string();
    const struct {
        const char* was;
        Einhaengepunkte::Quellen quellen;
        std::vector<std::string> ungelesen;
    } faelle[] = {
        {"fstab", {schleife, {fehlt}, (tabellen / "mountinfo").string()}, {schleife}},
        {"ein Unitordner", {fehlt, {schleife}, (tabellen / "mountinfo").string()}, {schleife}},
        {"nichts da", {fehlt, {fehlt}, (tabellen / "mountinfo").string()}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Einhaengepunkte::Aktuelle() = f.quellen;
        const auto angebot = Angebotszuordnung::BeimEntfernen(original.string());
        EXPECT_EQ(angebot.Eigenes, id);
        EXPECT_TRUE(angebot.OrdnerGelesen());
        EXPECT_EQ(angebot.TabellenUngelesen, f.ungelesen);
        EXPECT_EQ(angebot.ZuLoeschen(), f.ungelesen.empty() ? id : 0);
        std::vector<std::string> nichtGelesen, tabellenUngelesen;
        const auto genannt = Angebotszuordnung::VonVorlagenGenannte(&nichtGelesen, &tabellenUngelesen);
        EXPECT_EQ(genannt.has_value(), f.ungelesen.empty());
        EXPECT_TRUE(nichtGelesen.empty());
        EXPECT_EQ(tabellenUngelesen, f.ungelesen);
    }
}

// A template that is a link to another one below the templates folder: deleting the link leaves
// the offer to the template it points to, and the question names that one, not the link.
TEST_F(VorlageAusAnderemOrdner, EinLinkAufEineVorlageNenntIhrZiel)
{
    testsupport::TempDir programm;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path unter = programm / "Vorlagen";
    fs::create_directories(unter / "Archiv");
    neuGestartet();
    const std::int32_t id = speichern("Kunde Link", "Kunde Link.wiv");
    fs::rename(vorlagen / "Kunde Link.wiv", unter / "Archiv" / "Kunde Link.wiv");
    fs::create_symlink(unter / "Archiv" / "Kunde Link.wiv", unter / "Kunde Link.wiv");
    const auto link = Angebotszuordnung::BeimEntfernen((unter / "Kunde Link.wiv").string());
    EXPECT_EQ(link.Eigenes, id);
    EXPECT_EQ(link.AuchIn, std::vector<std::string>{"Archiv/Kunde Link.wiv"});
    EXPECT_EQ(link.ZuLoeschen(), 0);
}

// While another program holds the order database, which offer a template opens with cannot be
// told: that is no answer, never "no offer", and deleting or replacing the file keeps whatever
// offer it has. Before, the failed question counted as "no offer of this template".
TEST_F(VorlageAusAnderemOrdner, EineGehalteneDatenbankLaesstDasAngebotUnentschieden)
{
    neuGestartet();
    const std::int32_t id = speichern("Kunde Gesperrt", "Kunde Gesperrt.wiv");
    const std::string pfad = (vorlagen / "Kunde Gesperrt.wiv").string();
    ASSERT_EQ(Angebotszuordnung::BeimEntfernen(pfad).ZuLoeschen(), id);
    FeDiFunktionen::VerbindungsCacheLeeren();
    auftrag().setBusyTimeout(0);
    sqlite3* anderes = nullptr;
    ASSERT_EQ(sqlite3_open(T::PfadAuftragsdaten.c_str(), &anderes), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(anderes, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Angebotszuordnung::OeffnetMit(pfad), std::nullopt);
    const auto angebot = Angebotszuordnung::BeimEntfernen(pfad);
    EXPECT_NE(angebot.Datenbankfehler.find("Ein anderes Programm benutzt sie gerade"), std::string::npos)
        << angebot.Datenbankfehler;
    EXPECT_EQ(angebot.ZuLoeschen(), 0);
    sqlite3_exec(anderes, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(anderes);
    FeDiFunktionen::VerbindungsCacheLeeren();
}

// The template open in the program names its offer wherever it lies: a copy a file manager made
// outside the templates folder, opened, keeps the offer when "Speichern unter..." replaces the
// template below "Vorlagen" that names it too, and opens with its windows afterwards. Before, only
// the folders were read: the offer went with the replaced file, and the open copy then opened
// without its windows.
TEST_F(VorlageAusAnderemOrdner, DieGeoeffneteVorlageBehaeltIhrAngebot)
{
    testsupport::TempDir programm, dokumente;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path muster = programm / "Vorlagen" / "Musterangebot.wiv", offen = dokumente / "Angebot.wiv";
    fs::create_directories(muster.parent_path());
    neuGestartet();
    const std::int32_t id = speichern("Kunde Offen", "C.wiv");
    fs::copy_file(vorlagen / "C.wiv", muster);
    fs::rename(vorlagen / "C.wiv", offen);
    oeffnen(offen.string());
    const std::string vorher = testsupport::readFile(offen);

    // As the main window replaces the file: the offer of the old file that goes, the save, then
    // that offer deleted. What an earlier save of it left when it was ended before its rename goes.
    const auto angebot = Angebotszuordnung::BeimEntfernen(muster.string());
    EXPECT_EQ(angebot.Eigenes, id);
    EXPECT_EQ(angebot.AuchIn, std::vector<std::string>{offen.string()});
    EXPECT_EQ(angebot.ZuLoeschen(), 0);
    EXPECT_EQ(Angebotszuordnung::Genannt(id, muster.string()), true);
    const fs::path liegengeblieben = muster.parent_path() / ".~Musterangebot.wiv.abcdefgh12.tmp";
    testsupport::writeFile(liegengeblieben, "ganz");
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(muster.string()));
    FeDiFunktionen::VorgangsdatenLoeschen(angebot.ZuLoeschen());
    EXPECT_FALSE(fs::exists(liegengeblieben));

    EXPECT_EQ(testsupport::readFile(offen), vorher);
    oeffnen(offen.string());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(positionen(), 4);
    EXPECT_EQ(positionenDerElemente().size(), 4u);
}

// A file opened earlier in the run names its offer as the open one does: opened, saved under
// another name (a new offer, the new file now the open one), it keeps its offer when "Speichern
// unter..." replaces the template below "Vorlagen" that names the offer too, and opens with its
// four windows afterwards. Before, only the open template counted: the offer went with the
// replaced file, and the first file then opened without its windows.
TEST_F(VorlageAusAnderemOrdner, EineFrueherGeoeffneteVorlageBehaeltIhrAngebot)
{
    testsupport::TempDir programm, dokumente;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path muster = programm / "Vorlagen" / "Musterangebot.wiv", erste = dokumente / "Angebot.wiv";
    const std::int32_t id = mitKopie("Kunde Frueher", muster, erste);
    neuGestartet();
    oeffnen(erste.string());
    const std::string vorher = testsupport::readFile(erste);
    // As the window saves under another name: a copy of the offer in the new file, the open one now.
    ASSERT_TRUE(Serialisierung::VorlageSpeichern((dokumente / "Zwei.wiv").string()));
    T::VorlagePfad = (dokumente / "Zwei.wiv").string();

    const auto angebot = Angebotszuordnung::BeimEntfernen(muster.string());
    EXPECT_EQ(angebot.Eigenes, id);
    EXPECT_EQ(angebot.AuchIn, std::vector<std::string>{erste.string()});
    EXPECT_EQ(angebot.ZuLoeschen(), 0);
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(muster.string()));
    FeDiFunktionen::VorgangsdatenLoeschen(angebot.ZuLoeschen());
    EXPECT_EQ(Angebotszuordnung::Genannt(id, muster.string()), true) << "the first file names it";

    EXPECT_EQ(testsupport::readFile(erste), vorher);
    mitSeinenFensternGeoeffnet(erste);
}

// The open template where it cannot be read keeps its offer and is named as not read: on a share
// the tables name whose mount point is not mounted now (the folder there empty), through a link
// to it, or a link whose target is gone where no table names its folder. Replacing the template
// below "Vorlagen" that names the same offer keeps it, and with the share back the open file opens
// with its four windows. Mounted, the share's file is read (off the window's thread) and counts
// as any other. Before, a file not there counted for nothing, and the offer went with the
// replaced template.
TEST_F(VorlageAusAnderemOrdner, DieGeoeffneteVorlageAufEinemNetzlaufwerkDasFehltBehaeltIhrAngebot)
{
    testsupport::TempDir programm, tabellen, weg;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path muster = programm / "Vorlagen" / "Musterangebot.wiv", nas = tabellen / "nas";
    const fs::path offen = nas / "Angebot.wiv", ablage = tabellen / "Ablage";
    const std::int32_t id = mitKopie("Kunde Nas", muster, offen);
    fs::create_directories(ablage);
    fs::copy_file(offen, ablage / "Angebot.wiv");
    fs::create_symlink(offen, tabellen / "Netz.wiv");
    fs::create_symlink(ablage / "Angebot.wiv", tabellen / "Ablage.wiv");
    const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
    const std::string eingehaengt = wurzel + "36 22 0:33 / " + fs::canonical(nas).string() + " rw - cifs //server/a rw\n";
    testsupport::writeFile(tabellen / "fstab", "//server/a " + nas.string() + " cifs noauto,user 0 0\n");
    Einhaengepunkte::Aktuelle() = {(tabellen / "fstab").string(), {}, (tabellen / "mountinfo").string()};
    // A share that answers is waited for: the bound only guards against one that hangs.
    Angebotszuordnung::Freigabelesen().Frist = std::chrono::minutes(10);
    // The share goes away and comes back; so does the folder of the link to nowhere.
    const auto einhaengen = [&] {
        testsupport::writeFile(tabellen / "mountinfo", eingehaengt);
        for (const fs::path& p : {offen, ablage / "Angebot.wiv"})
            if (fs::exists(weg / p.parent_path().filename())) fs::rename(weg / p.parent_path().filename(), p);
    };
    const auto aushaengen = [&] {
        testsupport::writeFile(tabellen / "mountinfo", wurzel);
        fs::rename(offen, weg / "nas");
        fs::rename(ablage / "Angebot.wiv", weg / "Ablage");
    };
    for (const fs::path& geoeffnet : {tabellen / "Netz.wiv", tabellen / "Ablage.wiv", offen}) {
        SCOPED_TRACE(geoeffnet);
        einhaengen();
        neuGestartet();
        oeffnen(geoeffnet.string());
        const auto gelesen = Angebotszuordnung::BeimEntfernen(muster.string());
        EXPECT_EQ(gelesen.AuchIn, std::vector<std::string>{geoeffnet.string()});
        EXPECT_TRUE(gelesen.OrdnerGelesen()) << testing::PrintToString(gelesen.NichtGelesen);

        aushaengen();
        const auto angebot = Angebotszuordnung::BeimEntfernen(muster.string());
        EXPECT_EQ(angebot.Eigenes, id);
        EXPECT_TRUE(angebot.AuchIn.empty());
        EXPECT_EQ(angebot.NichtGelesen, std::vector<std::string>{geoeffnet.string()});
        EXPECT_EQ(angebot.ZuLoeschen(), 0);
    }
    // Replaced while the share is away: the offer stays, whether a template names it cannot be
    // told, and the share's file opens with it.
    const auto angebot = Angebotszuordnung::BeimEntfernen(muster.string());
    ASSERT_TRUE(Serialisierung::VorlageSpeichern(muster.string()));
    FeDiFunktionen::VorgangsdatenLoeschen(angebot.ZuLoeschen());
    EXPECT_EQ(Angebotszuordnung::Genannt(id, muster.string()), std::nullopt);
    einhaengen();
    mitSeinenFensternGeoeffnet(offen);
}

// A file the run saw on a mounted share is read off the caller's thread (the window's), which
// waits for it only so long: a share that hangs leaves it unread, and the offer stays, rather
// than the window waiting for good. Here the share's reading hangs until the test lets it go.
TEST_F(VorlageAusAnderemOrdner, EinHaengendesNetzlaufwerkHaeltDasFensterNichtAuf)
{
    testsupport::TempDir programm, freigabe, tabellen;
    T::ProgrammPfad = programm.str() + "/";
    const fs::path muster = programm / "Vorlagen" / "Musterangebot.wiv", offen = freigabe / "Angebot.wiv";
    const std::int32_t id = mitKopie("Kunde Haengt", muster, offen);
    neuGestartet();
    oeffnen(offen.string());
    testsupport::writeFile(tabellen / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n36 22 0:33 / " +
                                                       fs::canonical(freigabe.path()).string() + " rw - nfs4 server:/a rw\n");
    Einhaengepunkte::Aktuelle() = {(tabellen / "fstab").string(), {}, (tabellen / "mountinfo").string()};

    struct Lesung {
        std::mutex sperre;
        std::condition_variable geaendert;
        bool los = false, aufDemAufrufer = false;
        int begonnen = 0, fertig = 0;
    };
    const auto lesung = std::make_shared<Lesung>();
    const std::thread::id aufrufer = std::this_thread::get_id();
    Angebotszuordnung::Freigabelesen().Frist = std::chrono::milliseconds(1);
    Angebotszuordnung::Freigabelesen().Lesen = [lesung, aufrufer](const fs::path& datei) {
        std::unique_lock<std::mutex> gesperrt(lesung->sperre);
        if (std::this_thread::get_id() == aufrufer) {
            lesung->aufDemAufrufer = true;
            return Angebotszuordnung::DateiLesen(datei);
        }
        ++lesung->begonnen;
        lesung->geaendert.wait(gesperrt, [&] { return lesung->los; });
        ++lesung->fertig;
        lesung->geaendert.notify_all();
        return Angebotszuordnung::DateiLesen(datei);
    };
    const auto angebot = Angebotszuordnung::BeimEntfernen(muster.string());
    {
        std::unique_lock<std::mutex> gesperrt(lesung->sperre);
        EXPECT_FALSE(lesung->aufDemAufrufer) << "read on the window's thread";
        lesung->los = true;
        lesung->geaendert.notify_all();
        // Every reading let go has ended before the test's folders go.
        lesung->geaendert.wait(gesperrt, [&] { return lesung->fertig == lesung->begonnen; });
    }
    EXPECT_EQ(angebot.Eigenes, id);
    EXPECT_EQ(angebot.NichtGelesen, std::vector<std::string>{offen.string()});
    EXPECT_EQ(angebot.ZuLoeschen(), 0);
}

// A save checks the whole offer its file is to name, as its open would: where another program
// deleted the working offer's header row or its positions, or the offer holds a window no field
// names, the save is refused in words that say what is missing, and the file and the offers stay
// as they were. Before, a missing header row was saved as a copy with a new empty header (the
// amounts then differed at the open), and a window no field names was not looked at.
TEST_F(VorlageAusAnderemOrdner, EinUnvollstaendigesAngebotWirdNichtGespeichert)
{
    // The program folder holds the data folder: the database is named from there.
    const fs::path daten = fs::path(T::PfadAuftragsdaten).parent_path();
    T::ProgrammPfad = daten.parent_path().string() + "/";
    const std::string datenbank = (daten.filename() / "Auftragsdaten.mdb").string();
    struct Fall {
        const char* was;
        std::function<void(VorlageAusAnderemOrdner&)> wegnehmen;
        std::string meldung;
    } faelle[] = {
        {"Kopfzeile",
         [](VorlageAusAnderemOrdner& t) {
             t.auftrag().execute("DELETE FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)});
         },
         "Dem Angebot fehlen in der Auftragsdatenbank '" + datenbank +
             "' die Kopfdaten (Angebotsnummer, Datum und Preise); ein anderes Programm hat sie wohl gelöscht."},
        {"Positionen",
         [](VorlageAusAnderemOrdner& t) {
             t.auftrag().execute("DROP TABLE An" + std::to_string(T::IDAngebot) + "Positionen");
         },
         "Dem Angebot fehlen in der Auftragsdatenbank '" + datenbank + "' die Fenster (seine Positionen)"},
        {"Fenster ohne Feld",
         [](VorlageAusAnderemOrdner&) {
             for (const auto& s : T::Wintergarten->Segmente)
                 for (const auto& f : s->Fassaden)
                     for (const auto& e : f->Fassadenelemente)
                         if (e->ID_Position != 0) return e->FensterEntfernen(nullptr);
         },
         "Das Angebot dieses Wintergartens in der Auftragsdatenbank '" + datenbank +
             "' passt nicht zu seinen Feldern: 1 Fenster dort sitzt in keinem Feld."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        neuGestartet();
        speichern("Kunde Alt", "C.wiv");
        const fs::path datei = vorlagen / "C.wiv";
        const std::string vorher = testsupport::readFile(datei);
        oeffnen(datei.string());
        f.wegnehmen(*this);
        const auto angebote = auftrag().queryValue("SELECT count(*) FROM Angebote").toInt();
        meldungen.clear();
        EXPECT_FALSE(Serialisierung::VorlageSpeichern(datei.string()));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].find(f.meldung), std::string::npos) << meldungen[0];
        EXPECT_EQ(meldungen[0].find(T::PfadAuftragsdaten), std::string::npos) << "named as in the program folder";
        EXPECT_EQ(testsupport::readFile(datei), vorher);
        EXPECT_EQ(auftrag().queryValue("SELECT count(*) FROM Angebote").toInt(), angebote) << "no copy left";
        fs::remove(datei);
    }
}

// The same where another program deletes the header row while the save waits for the order
// database it holds: the copy checks the offer once the database is held for it, after the wait,
// and the save is refused with nothing written. Checked before the wait, the save wrote a template
// naming a copy with a new empty header and said it was saved.
TEST_F(VorlageAusAnderemOrdner, EinKopfGeloeschtWaehrendDasSpeichernWartetWirdNichtGespeichert)
{
    neuGestartet();
    speichern("Kunde Alt", "C.wiv");
    const fs::path datei = vorlagen / "C.wiv";
    const std::string vorher = testsupport::readFile(datei);
    oeffnen(datei.string());
    const auto angebote = auftrag().queryValue("SELECT count(*) FROM Angebote").toInt();
    // The save waits for as long as the other program holds on; only a hang ends the test.
    auftrag().setBusyTimeout(600'000);
    platform::db::Connection anderes(T::PfadAuftragsdaten);
    anderes.setBusyTimeout(0);
    anderes.execute("BEGIN IMMEDIATE");
    anderes.execute("DELETE FROM Angebote WHERE ID = ?", {Value(T::IDAngebot)});
    meldungen.clear();

    testsupport::WartenBemerken warten;
    bool gespeichert = true;
    std::thread speichert([&] { gespeichert = Serialisierung::VorlageSpeichern(datei.string()); });
    const bool gewartet = warten.abwarten();
    anderes.execute("COMMIT");
    speichert.join();

    ASSERT_TRUE(gewartet) << "the save never waited for the other program";
    EXPECT_FALSE(gespeichert);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("die Kopfdaten (Angebotsnummer, Datum und Preise); ein anderes Programm hat sie wohl gelöscht."),
              std::string::npos)
        << meldungen[0];
    EXPECT_EQ(testsupport::readFile(datei), vorher);
    EXPECT_EQ(auftrag().queryValue("SELECT count(*) FROM Angebote").toInt(), angebote - 1) << "no copy left";
}

} // namespace
