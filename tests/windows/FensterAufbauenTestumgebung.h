/*
 * Sets up the window builder's test world on disk and in globals. The suite builds one demo order
 * database in a shared temporary directory. Each SetUp copies it into the test's own directory,
 * adds the offer tables and a fresh substructure database, and points the global paths at them. It
 * also installs a recording window environment, a model environment with a marked element and a
 * conservatory, and the two recording views. Helpers insert position and division rows, read back
 * position columns, set the element's outline and count how often the views were prepared;
 * TearDown undoes the globals, and a test may call TearDown then SetUp to start a case over.
 */
#pragma once
// The builder's world in small: an order database with the offer 7's position and accessory
// tables, a substructure database of three sash kinds, a conservatory with distinct profile
// sizes, a marked facade element, a recording window environment and two recording front views
// registered as the dialogs' picture boxes.
#include "FensterDatenbanken.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/db/Connection.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterUmgebung.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fenstertest {

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Value;

// Records instead of showing: each written position size goes into gitter and each message into
// nachrichten, and the progress bar is just the flag and value a test sets and reads back.
class AufzeichnendeFensterUmgebung : public FensterUmgebung {
public:
    void PositionsmassSchreiben(std::int32_t id, double b, double h) override
    {
        // Each entry has the form "id:WxH", and tests compare against text such as "5:2000x1000".
        gitter.push_back(std::to_string(id) + ":" + Zahlen::ZahlAlsText(b) + "x" + Zahlen::ZahlAlsText(h));
    }
    bool FortschrittSichtbar() const override { return sichtbar; }
    float FortschrittStand() const override { return stand; }
    void FortschrittStandSetzen(float wert) override { stand = wert; }
    void Nachricht(const std::string& text) override { nachrichten.push_back(text); }

    std::vector<std::string> gitter;
    std::vector<std::string> nachrichten;
    bool sichtbar = false;
    float stand = 0;
};

class FensterAufbauenTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // The template lives for the whole suite, so the demo database is generated once rather
        // than for every test; TearDownTestSuite deletes it.
        vorlage_ = new testsupport::TempDir();
        demoDatenbankBauen(vorlage_->path() / "Auftragsdaten.mdb", "Auftragsdaten");
    }
    static void TearDownTestSuite() { delete vorlage_; }

    void SetUp() override
    {
        SzenenZustandZuruecksetzen();
        // The builder reads these globals, so each one is set again here, since earlier cases
        // change them (a case sets IDAngebot to 8, for example).
        T::DatenPfad = dir.str();
        T::PfadAuftragsdaten = (dir / "Auftragsdaten.mdb").string();
        T::TexturPfad = "/tex/";
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 7;
        // Cleared so that a test can tell whether the build found the substructure database and
        // set this path.
        T::PfadStammdatenbank.clear();
        T::Vorschau2DZeichnen = T::TypbildZeichnen = false;
        T::FortschrittSchritt = 0;
        // A test may start over within itself: the files are made anew.
        std::filesystem::remove(dir / "stamm.mdb");
        // overwrite_existing is needed because SetUp may run again in the same test, with the
        // first run's copy still in dir.
        std::filesystem::copy_file(vorlage_->path() / "Auftragsdaten.mdb", T::PfadAuftragsdaten,
                                   std::filesystem::copy_options::overwrite_existing);
        angebotstabellenAnlegen();
        stammdatenbankAnlegen();

        // Both environments are registered globally and held by shared_ptr here; TearDown sets the
        // globals to null.
        modell = std::make_shared<ModellUmgebung>();
        ModellUmgebung::Setzen(modell);
        umgebung = std::make_shared<AufzeichnendeFensterUmgebung>();
        FensterUmgebung::Setzen(umgebung);
        wg = &CWintergarten::NeuesModell();
        // The frame, mullion, transom and sash sizes all differ (0.07, 0.08, 0.06, 0.05), so each
        // one shows up on its own in the measured boxes of a leaf.
        wg->Fassaden_Rahmen_b = 0.07, wg->Fassaden_Rahmen_d = 0.068;
        wg->Fassaden_Pfosten_b = 0.08, wg->Fassaden_Pfosten_h = 0.075;
        wg->Fassaden_Riegel_b = 0.06, wg->Fassaden_Riegel_h = 0.055;
        wg->Fassaden_Fluegelrahmen_b = 0.05, wg->Fassaden_Fluegelrahmen_d = 0.078;
        wg->Ueberschlag = 0.01, wg->Falztiefe = 0.012;
        wg->TexturDateinameFassade = "innen.bmp", wg->TexturDateinameFassadeAussen = "aussen.bmp";
        wg->TexturDateinameGlasUnten = "glas.bmp", wg->GlasTransparenzUnten = 0.4;
        element = std::make_shared<CFassadenelement>();
        element->ID_Position = 5;
        modell->MarkiertesFassadenelement = element;
        NeuesAktuellesFenster();
        // Resets any size that an earlier SetUp run in the same test may have changed; the member
        // initializers run only once per fixture object.
        feldaufteilung.Groesse(AnfangsgroesseTwips, AnfangsgroesseTwips);
        FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild};
    }
    void TearDown() override
    {
        // The views and environments are unregistered before the fixture members that hold them go
        // away.
        FeDiFunktionen::Vorschaubilder() = {};
        FeDiFunktionen::VerbindungsCacheLeeren();
        FensterUmgebung::Setzen(nullptr);
        ModellUmgebung::Setzen(nullptr);
        T::Wintergarten.reset();
        T::Vorschau2DZeichnen = T::TypbildZeichnen = T::FensterAufgebaut = false;
        SzenenZustandZuruecksetzen();
    }

    void angebotstabellenAnlegen()
    {
        Connection a(T::PfadAuftragsdaten);
        fenstertest::angebotstabellenAnlegen(a);
    }

    // Sash kinds 1 fixed, 2 inwards (written in lower case), 3 outwards; sash divisions 1 one
    // fixed leaf, 2 inwards | fixed, 3 inwards | outwards.
    void stammdatenbankAnlegen()
    {
        // Create opens a file removed just before, so the inserts below meet empty tables and no
        // key clashes.
        Connection s((dir / "stamm.mdb").string(), platform::db::OpenMode::Create);
        s.execute("CREATE TABLE G_Fluegelarten (ID INTEGER PRIMARY KEY, Oeffnungsrichtung TEXT, "
                  "Scharnierposition TEXT, Griffposition TEXT)");
        s.execute("INSERT INTO G_Fluegelarten VALUES (1, 'KEINE', '', ''), (2, 'innen', 'links', 'Rechts'), "
                  "(3, 'AUSSEN', 'RECHTS', 'LINKS')");
        s.execute("CREATE TABLE G_Fluegelaufteilungen (ID INTEGER PRIMARY KEY, Fluegel1 INTEGER, Fluegel2 INTEGER)");
        // A NULL Fluegel2 gives a division of a single leaf.
        s.execute("INSERT INTO G_Fluegelaufteilungen VALUES (1, 1, NULL), (2, 2, 1), (3, 2, 3)");
    }

    // Inserts a row of offer 7 with field division 1 and limits of 300 to 3000 wide and 400 to
    // 2500 high; stammdb is bound as a value so that tests can pass an empty, null or odd name,
    // and fluegel picks the sash division row.
    void position(std::int32_t id, const Value& stammdb = Value("stamm.mdb"), std::int32_t fluegel = 1,
                  std::int32_t schluessel = 0)
    {
        Connection(T::PfadAuftragsdaten)
            .execute("INSERT INTO An7Positionen (ID, Stammdatenbankname, Feldaufteilungid, Fluegelaufteilungid, "
                     "Sonderformen, BezeichnungZ1, Visualisierungsschluessel, MinBreite, MaxBreite, MinHoehe, "
                     "MaxHoehe) VALUES (?, ?, 1, ?, 'G_Konturen', 'Fenster', ?, 300, 3000, 400, 2500)",
                     {Value(id), stammdb, Value(fluegel), Value(schluessel)});
    }

    // The position's division row: widths in percent (0 = rest) of the whole unit.
    void breitenTeilung(std::int32_t id, std::initializer_list<double> prozente)
    {
        // For example, {50, 0} for id 5 gives the columns Bezeichnung, AnzTeilungBreite,
        // TeilungBreiteFeld1Proz and TeilungBreiteFeld2Proz, bound to "Angebote7_5", 2, 50 and 0.
        std::string spalten = "Bezeichnung, AnzTeilungBreite", fragen = "?, ?";
        std::vector<Value> werte{Value("Angebote7_" + std::to_string(id)), Value(static_cast<int>(prozente.size()))};
        int i = 0;
        for (double p : prozente) {
            spalten += ", TeilungBreiteFeld" + std::to_string(++i) + "Proz";
            fragen += ", ?";
            werte.emplace_back(p);
        }
        Connection(T::PfadAuftragsdaten)
            .execute("INSERT INTO G_Feldaufteilungen (" + spalten + ") VALUES (" + fragen + ")", werte);
    }

    Value zeilenwert(std::int32_t id, const std::string& spalte)
    {
        // Opens a new connection on each call, so it reads what the build has written to the file.
        return Connection(T::PfadAuftragsdaten)
            .queryValue("SELECT " + spalte + " FROM An7Positionen WHERE ID = ?", {Value(id)});
    }

    // The element: its width and outline points in scene coordinates (Z up).
    void umriss(double breite, std::initializer_list<std::array<double, 3>> punkte, double niveau = 0)
    {
        element->Breite = breite;
        element->Niveau = niveau;
        // Starts from an empty ColPunkt, so the points of an earlier call are dropped.
        element->Polypunkte = ColPunkt();
        for (const auto& p : punkte) element->Polypunkte.Add(p[0], p[1], p[2]);
    }
    // A rectangle standing in the XZ plane, lower edge at z0, starting bottom right.
    void rechteck(double breite, double hoehe, double z0 = 0.3)
    {
        // For example, rechteck(1.0, 1.0) gives (1,0,0.3), (0,0,0.3), (0,0,1.3) and (1,0,1.3).
        umriss(breite, {{breite, 0, z0}, {0, 0, z0}, {0, 0, z0 + hoehe}, {breite, 0, z0 + hoehe}});
    }

    // How often both front views were prepared (cleared) since the last call.
    std::int32_t ansichtenVorbereitet()
    {
        const std::int32_t n = feldaufteilung.AnzahlLeeren;
        EXPECT_EQ(sprossenbild.AnzahlLeeren, n) << "beide Ansichten werden zusammen vorbereitet";
        // Both counters are reset, so each call counts only the clears since the previous call; a
        // test calls it once before building to discard older clears.
        feldaufteilung.AnzahlLeeren = sprossenbild.AnzahlLeeren = 0;
        return n;
    }

    // A size neither the dialog's nor a type picture's, to see it kept.
    static constexpr int AnfangsgroesseTwips = 4321;
    testsupport::TempDir dir;
    BildflaecheAufzeichnung feldaufteilung{AnfangsgroesseTwips, AnfangsgroesseTwips};
    BildflaecheAufzeichnung sprossenbild{AnfangsgroesseTwips, AnfangsgroesseTwips};
    std::shared_ptr<ModellUmgebung> modell;
    std::shared_ptr<AufzeichnendeFensterUmgebung> umgebung;
    std::shared_ptr<CFassadenelement> element;
    CWintergarten* wg = nullptr;

private:
    static testsupport::TempDir* vorlage_;
};
inline testsupport::TempDir* FensterAufbauenTest::vorlage_ = nullptr;

} // namespace fenstertest
