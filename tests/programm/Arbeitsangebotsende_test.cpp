// The working offer goes with its program at every end: a program ended by SIGTERM, SIGINT or
// SIGHUP deletes it before it ends, and one killed outright leaves it to the next start, which
// deletes it unless its program still runs or a template names it. The programs are this test
// program again, each with a working offer in a copy of the demo order database.
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Vorlagenkennungen.h"
#include "platform/db/Connection.h"
#include "programm/Arbeitsangebotsende.h"
#include "support/Kindprozess.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using platform::db::Value;

namespace {

fs::path datenbank(const fs::path& ordner) { return ordner / "Auftragsdaten.mdb"; }

void datenbankNehmen(const fs::path& ordner)
{
    FeDiFunktionen::VerbindungsCacheLeeren();
    T::Vorgangsart = "Angebote";
    T::ProgrammPfad = ordner.string() + "/";
    T::PfadAuftragsdaten = datenbank(ordner).string();
}

// The child: starts as the program does ("gestartet"; "ohneStart" leaves out the start's cleanup,
// so that children killed one after the other leave all their offers), with a working offer of
// its own, names it and works in its event loop until it is ended.
[[noreturn]] void kindArbeitet(const std::string& art)
{
    datenbankNehmen(std::getenv("TMPDIR"));
    if (art == "gestartet") Arbeitsangebotsende::Einrichten();
    FeDiFunktionen::NeuerVorgang();
    std::printf("angebot %d\n", T::IDAngebot);
    std::fflush(stdout);
    QCoreApplication::exec();
    std::_Exit(1);
}

// The working offers of the order database.
std::set<std::int32_t> arbeitsangebote()
{
    std::set<std::int32_t> ids;
    auto rs = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
                  ->query(std::string("SELECT IDVorgang FROM ") + Vorlagenkennungen::Tabelle + " WHERE Kennung = ?",
                          {Value(Vorlagenkennungen::Arbeitsangebot)});
    for (; !rs.eof(); rs.moveNext()) ids.insert(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

// The offers' records.
std::set<std::int32_t> alleAngebote()
{
    std::set<std::int32_t> ids;
    for (auto rs = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->query("SELECT ID FROM Angebote"); !rs.eof(); rs.moveNext())
        ids.insert(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

// Whether anything of the offer id is left: its record, its tables.
bool angebotDa(std::int32_t id)
{
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    for (const auto& tabelle : con->tableNames())
        if (Angebotstabellen::IstTabelleDesAngebots(tabelle, id)) return true;
    return !con->queryValue("SELECT ID FROM Angebote WHERE ID = ?", {Value(id)}).isEmpty();
}

struct Arbeitsangebotsende_ : ::testing::Test {
    testsupport::TempDir ordner;

    void SetUp() override
    {
        fs::copy_file(testsupport::programmOrdner("Data") / "Auftragsdaten.mdb", datenbank(ordner.path()));
        datenbankNehmen(ordner.path());
    }
    void TearDown() override { FeDiFunktionen::VerbindungsCacheLeeren(); }

    // A child with its working offer, ended by signal; the offer's id.
    std::int32_t kindBeenden(int signal, const char* art = "gestartet")
    {
        testsupport::Kind kind = testsupport::kindStarten(art, ordner.path());
        EXPECT_GT(kind.pid, 0) << "the child did not start";
        if (kind.pid <= 0) return 0;
        const std::string zeile = testsupport::zeileDesKindes(kind, "angebot ");
        const std::int32_t id = zeile.empty() ? 0 : std::atoi(zeile.c_str() + std::strlen("angebot "));
        EXPECT_GT(id, 0) << "the child named no offer";
        ::kill(kind.pid, signal);
        EXPECT_TRUE(testsupport::endeteDurch(testsupport::endeDesKindes(kind.pid), {signal}));
        testsupport::beenden(kind);
        FeDiFunktionen::VerbindungsCacheLeeren(); // the child wrote meanwhile
        return id;
    }
};

} // namespace

// Ended by any of the three signals, the program leaves no working offer, nothing of it in the
// order database; the database's other offers (the demo offer's) stay.
TEST_F(Arbeitsangebotsende_, EinEndsignalLoeschtDasArbeitsangebot)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const auto vorher = arbeitsangebote();
    const auto angebote = alleAngebote();
    ASSERT_FALSE(angebote.empty());
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::int32_t id = kindBeenden(signal);
        EXPECT_EQ(arbeitsangebote(), vorher);
        EXPECT_FALSE(angebotDa(id));
        EXPECT_EQ(alleAngebote(), angebote);
    }
}

// Killed outright, a program leaves its working offer; the next start deletes it. It keeps a
// working offer whose program still runs (its own, made before), one of a program on another
// computer, one no program is recorded for (an older release's), and one a template of the
// templates folder names.
TEST_F(Arbeitsangebotsende_, DerNaechsteStartLoeschtNurVerlasseneArbeitsangebote)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    FeDiFunktionen::NeuerVorgang();
    const std::int32_t eigenes = T::IDAngebot;
    const std::int32_t verlassen = kindBeenden(SIGKILL, "ohneStart");
    const std::int32_t genannt = kindBeenden(SIGKILL, "ohneStart");
    const std::int32_t anderswo = kindBeenden(SIGKILL, "ohneStart");
    const std::int32_t aelter = kindBeenden(SIGKILL, "ohneStart");
    ASSERT_EQ(arbeitsangebote(), (std::set<std::int32_t>{eigenes, verlassen, genannt, anderswo, aelter}));
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    con->execute("UPDATE Arbeitsangebote SET Prozess = ? WHERE IDVorgang = ?",
                 {Value(std::string("anderer-rechner\t\t1\t1")), Value(anderswo)});
    con->execute("DELETE FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(aelter)});
    fs::create_directories(ordner / "Vorlagen" / "Kunden");
    testsupport::writeFile(ordner / "Vorlagen" / "Kunden" / "Alt.wiv", Serialisierung::VorlageBytes(CWintergarten(), genannt));

    Arbeitsangebotsende::VerlasseneLoeschen();
    EXPECT_EQ(arbeitsangebote(), (std::set<std::int32_t>{eigenes, genannt, anderswo, aelter}));
    EXPECT_FALSE(angebotDa(verlassen));
    for (const std::int32_t id : {eigenes, genannt, anderswo, aelter}) EXPECT_TRUE(angebotDa(id)) << id;
}
