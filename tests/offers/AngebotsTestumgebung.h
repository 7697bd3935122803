/*
 * Each test gets its own copies of the demo databases, made once per suite. A shared template
 * folder holds the three demo databases, built once per suite. Each test gets its own folder with
 * copies of the order and window-type databases. SetUp points the global paths of
 * TALVDeklarationen at that folder and routes messages into meldungen. TearDown restores the
 * previous handler and empties the connection cache. The helpers reach the order and window-type
 * databases through FeDiFunktionen::Verbindung, keyed by the global paths.
 */
#pragma once
// The demo order and window-type databases built from data/sql into a temporary data folder,
// with the demo Hersteller.ini, the folders of type and position pictures and the messages
// collected instead of shown.
#include "windows/FensterDatenbanken.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace angebotstest {

namespace T = TALVDeklarationen;

class AngebotsTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // Created here and deleted in TearDownTestSuite, so the template folder lives as long as
        // the suite; each test copies from it instead of building the databases again.
        vorlage_ = new testsupport::TempDir();
        fenstertest::demoDatenbankBauen(vorlage_->path() / "Auftragsdaten.mdb", "Auftragsdaten");
        fenstertest::demoDatenbankBauen(vorlage_->path() / "talv-unterbau.mdb", "talv-unterbau");
        fenstertest::demoDatenbankBauen(vorlage_->path() / "Zubehoer.mdb", "Zubehoer");
    }
    static void TearDownTestSuite() { delete vorlage_; }

protected:
    testsupport::TempDir dir;
    std::vector<std::string> meldungen;

    void SetUp() override
    {
        // Only the order and window-type databases are copied for every test; the accessory
        // database is copied only when a test calls zubehoerdatenbankEinrichten.
        for (const char* name : {"Auftragsdaten.mdb", "talv-unterbau.mdb"})
            std::filesystem::copy_file(vorlage_->path() / name, dir / name);
        std::filesystem::copy_file(testsupport::sourcePath("data/Data/hersteller.ini"), dir / "hersteller.ini");
        std::filesystem::create_directories(dir / "Pic");
        std::filesystem::create_directories(dir / "picPositionen");
        T::DatenPfad = dir.str();
        T::PfadAuftragsdaten = (dir / "Auftragsdaten.mdb").string();
        T::PfadUnterbau = (dir / "talv-unterbau.mdb").string();
        // Unlike DatenPfad, both picture paths end in a separator.
        T::PicPfad = (dir / "Pic").string() + "/";
        T::PicPositionenPfad = (dir / "picPositionen").string() + "/";
        // These are globals, so the master database path, the kind of transaction and the offer ID
        // are reset here rather than left from an earlier test.
        T::PfadStammdatenbank.clear();
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 0;
        // The handler in force before is kept in altHandler_ and put back in TearDown.
        altHandler_ = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(altHandler_);
        // Emptying the cache closes the connections to this test's files, so the next test opens
        // its own copies at its own paths.
        FeDiFunktionen::VerbindungsCacheLeeren();
    }

    // The demo accessory database as a file of the test's folder (PfadZubehoer).
    void zubehoerdatenbankEinrichten()
    {
        std::filesystem::copy_file(vorlage_->path() / "Zubehoer.mdb", dir / "Zubehoer.mdb");
        T::PfadZubehoer = (dir / "Zubehoer.mdb").string();
    }

    platform::db::Connection& auftrag() { return *FeDiFunktionen::Verbindung(T::PfadAuftragsdaten); }
    platform::db::Connection& unterbau() { return *FeDiFunktionen::Verbindung(T::PfadUnterbau); }
    bool hatTabelle(const std::string& name) { return auftrag().hasTable(name); }
    // Runs a query on the order database and returns its first value as an integer, e.g. a
    // COUNT(*) with bound values in werte.
    std::int64_t zahl(const std::string& sql, const std::vector<platform::db::Value>& werte = {})
    {
        return auftrag().queryValue(sql, werte).toInt();
    }

private:
    static inline testsupport::TempDir* vorlage_ = nullptr;
    Meldung::Handler altHandler_;
};

} // namespace angebotstest
