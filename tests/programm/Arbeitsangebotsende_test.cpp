// The working offer goes with its program at every end: a program ended by SIGTERM, SIGINT or
// SIGHUP deletes it before it ends, and one killed outright leaves it to the next start, which
// deletes it unless its program still runs or a template names it. The programs are this test
// program again, each with a working offer in a copy of the demo order database.
#include "Arbeitsangebotsstand.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Vorlagenkennungen.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "programm/Arbeitsangebotsende.h"
#include "programm/Programmaufbau.h"
#include "support/Kindprozess.h"
#include "support/Systemstarts.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>
#include <set>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using platform::db::Value;

using namespace arbeitsangebotsstand;

namespace {

fs::path datenbank(const fs::path& ordner) { return ordner / "Auftragsdaten.mdb"; }

void datenbankNehmen(const fs::path& ordner)
{
    FeDiFunktionen::VerbindungsCacheLeeren();
    T::Vorgangsart = "Angebote";
    T::ProgrammPfad = ordner.string() + "/";
    T::PfadAuftragsdaten = datenbank(ordner).string();
}

// Where the children's order database lies: in the program folder the test laid out, else in the
// test's folder.
fs::path datenordner(const fs::path& tmp) { return fs::exists(tmp / "Talvenor") ? tmp / "Talvenor" / "Data" : tmp; }

// The whole start of the program (the start-up object with the composition's steps, as main()
// runs it without its window) on the program folder in tmp, then the new offer the main window
// begins with.
void programmStarten(const fs::path& tmp)
{
    setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
    frmmain::Instanz().SetzeSperrDatei((tmp / "talvenor.lock").string());
    if (frmmain::Instanz().Form_Load((tmp / "Talvenor").string() + "/", Programmaufbau::Startumgebung()) !=
        frmmain::Ergebnis::Laeuft)
        std::_Exit(2);
}

// The child: starts as the program does ("programm" the whole start, "gestartet" the working
// offers' part of it; "ohneStart" leaves out the start's cleanup, so that children killed one
// after the other leave all their offers), with a working offer of its own, names it and works in
// its event loop until it is ended; "oeffnet" keeps its offer aside then, as an open of a
// template does until it is done, and has no current offer.
[[noreturn]] void kindArbeitet(const std::string& art)
{
    const fs::path tmp = std::getenv("TMPDIR");
    if (art == "programm") programmStarten(tmp);
    else datenbankNehmen(datenordner(tmp));
    if (art == "gestartet" || art == "oeffnet") Arbeitsangebotsende::Einrichten();
    FeDiFunktionen::NeuerVorgang();
    std::printf("angebot %d\n", T::IDAngebot);
    std::fflush(stdout);
    if (art == "oeffnet") T::IDAngebot = 0;
    QCoreApplication::exec();
    std::_Exit(1);
}

// The offers' records.
std::set<std::int32_t> alleAngebote()
{
    std::set<std::int32_t> ids;
    for (auto rs = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->query("SELECT ID FROM Angebote"); !rs.eof(); rs.moveNext())
        ids.insert(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

struct Arbeitsangebotsende_ : ::testing::Test {
    testsupport::TempDir ordner;

    void SetUp() override
    {
        fs::copy_file(testsupport::programmOrdner("Data") / "Auftragsdaten.mdb", datenbank(ordner.path()));
        datenbankNehmen(ordner.path());
    }
    void TearDown() override { FeDiFunktionen::VerbindungsCacheLeeren(); }

    // A child with its working offer, ended by signal once davor has looked at the database; the
    // offer's id.
    std::int32_t kindBeenden(int signal, const char* art = "gestartet", const std::function<void(std::int32_t)>& davor = {})
    {
        testsupport::Kind kind = testsupport::kindStarten(art, ordner.path());
        EXPECT_GT(kind.pid, 0) << "the child did not start";
        if (kind.pid <= 0) return 0;
        const std::string zeile = testsupport::zeileDesKindes(kind, "angebot ");
        const std::int32_t id = zeile.empty() ? 0 : std::atoi(zeile.c_str() + std::strlen("angebot "));
        EXPECT_GT(id, 0) << "the child named no offer";
        if (davor) {
            FeDiFunktionen::VerbindungsCacheLeeren(); // the child wrote meanwhile
            davor(id);
        }
        ::kill(kind.pid, signal);
        EXPECT_TRUE(testsupport::endeteDurch(testsupport::endeDesKindes(kind.pid), {signal}));
        testsupport::beenden(kind);
        FeDiFunktionen::VerbindungsCacheLeeren(); // the child wrote meanwhile
        return id;
    }

    // A program killed outright: its working offer and its record, which the working offers
    // verlasseneAnlegen makes take over.
    struct Toter {
        std::int32_t angebot;
        Value prozess, namensraum;
    };
    Toter toterProzess()
    {
        const std::int32_t id = kindBeenden(SIGKILL, "ohneStart");
        auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        return {id, con->queryValue("SELECT Prozess FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(id)}),
                con->queryValue("SELECT Namensraum FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(id)})};
    }

    // n working offers more, each recorded for the killed program; with those in ids, and a
    // position picture each where the test names a folder for them.
    std::set<std::int32_t> verlasseneAnlegen(const Toter& toter, std::set<std::int32_t> ids, int n = 5)
    {
        auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        const Value& prozess = toter.prozess;
        const Value& namensraum = toter.namensraum;
        for (int i = 0; i < n; ++i) {
            FeDiFunktionen::NeuerVorgang();
            ids.insert(T::IDAngebot);
            con->execute("UPDATE Arbeitsangebote SET Prozess = ?, Namensraum = ? WHERE IDVorgang = ?",
                         {prozess, namensraum, Value(T::IDAngebot)});
        }
        T::IDAngebot = 0;
        if (!T::PicPositionenPfad.empty())
            for (const std::int32_t id : ids) testsupport::writeFile(bild(id), "BM");
        return ids;
    }
    static fs::path bild(std::int32_t id) { return fs::path(T::PicPositionenPfad) / (T::Vorgangsart + std::to_string(id) + "_1.bmp"); }
};

} // namespace

// Ended by any of the three signals, the program leaves no working offer, nothing of it in the
// order database, also while a template opens and its offer is kept aside; the database's other
// offers (the demo offer's) stay.
TEST_F(Arbeitsangebotsende_, EinEndsignalLoeschtDasArbeitsangebot)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const auto vorher = arbeitsangebote();
    const auto angebote = alleAngebote();
    ASSERT_FALSE(angebote.empty());
    for (const auto& [signal, art] : {std::pair{SIGTERM, "gestartet"}, std::pair{SIGINT, "gestartet"},
                                      std::pair{SIGHUP, "gestartet"}, std::pair{SIGTERM, "oeffnet"}}) {
        SCOPED_TRACE(std::string(strsignal(signal)) + " " + art);
        const std::int32_t id = kindBeenden(signal, art);
        EXPECT_EQ(arbeitsangebote(), vorher);
        EXPECT_FALSE(angebotDa(id));
        EXPECT_EQ(alleAngebote(), angebote);
    }
}

// The program's own start (the start-up object with the composition's steps, as main() runs them)
// deletes the working offer a program killed outright left, and has an end signal delete the
// working offer of the program it starts.
TEST_F(Arbeitsangebotsende_, DerProgrammstartLoeschtVerlasseneUndRichtetDasEndsignalEin)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const fs::path quelle = testsupport::programmOrdner();
    ASSERT_TRUE(fs::exists(quelle / "Standards/talvenor.ini")) << "kein Programmordner in " << quelle;
    fs::copy(quelle, ordner / "Talvenor", fs::copy_options::recursive);
    datenbankNehmen(datenordner(ordner.path()));
    const auto vorher = arbeitsangebote();
    const std::int32_t verlassen = kindBeenden(SIGKILL, "ohneStart");
    ASSERT_TRUE(angebotDa(verlassen));
    const std::int32_t eigenes = kindBeenden(SIGTERM, "programm", [&](std::int32_t id) {
        EXPECT_FALSE(angebotDa(verlassen)) << "the start deletes the killed program's offer";
        EXPECT_TRUE(angebotDa(id));
    });
    EXPECT_FALSE(angebotDa(eigenes)) << "the end signal deletes the program's own";
    EXPECT_EQ(arbeitsangebote(), vorher);
}

// Killed outright, a program leaves its working offer; the next start deletes it. It keeps a
// working offer whose program still runs (its own, made before), and every one whose program it
// cannot look at: of another computer, also of one with the same name (another system start) or
// the same name and identity (one made from the same system image, whose start this computer's
// list does not name), of
// another namespace of process numbers, one recorded without its namespace (the first release
// of the table), one no program is recorded for (an older release's); and one a template of the
// templates folder names.
TEST_F(Arbeitsangebotsende_, DerNaechsteStartLoeschtNurVerlasseneArbeitsangebote)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    FeDiFunktionen::NeuerVorgang();
    const std::int32_t eigenes = T::IDAngebot;
    const std::int32_t verlassen = kindBeenden(SIGKILL, "ohneStart");
    const std::int32_t genannt = kindBeenden(SIGKILL, "ohneStart");
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    // Each kept one is a killed program's record with one thing changed.
    const auto verlassenesMit = [&](const char* spalte, const std::function<Value(const std::string&)>& wert) {
        const std::int32_t id = kindBeenden(SIGKILL, "ohneStart");
        con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        const std::string alt = con->queryValue("SELECT " + std::string(spalte) + " FROM Arbeitsangebote WHERE IDVorgang = ?",
                                                {Value(id)})
                                    .toText();
        con->execute("UPDATE Arbeitsangebote SET " + std::string(spalte) + " = ? WHERE IDVorgang = ?", {wert(alt), Value(id)});
        return id;
    };
    const auto felderErsetzt = [](std::vector<std::pair<std::size_t, std::string>> ersetzt) {
        return [=](const std::string& prozess) { return Value(arbeitsangebotsstand::kennungMit(prozess, ersetzt)); };
    };
    const std::string frueher = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    testsupport::fruehererSystemstartDiesesRechners(frueher);
    const std::string rechner = platform::prozesskennung().substr(0, platform::prozesskennung().find('\t'));
    const std::string name = rechner.substr(0, rechner.find(' '));
    ASSERT_NE(name, rechner) << "the system keeps no identity of the computer";
    const std::int32_t anderswo = verlassenesMit("Prozess", felderErsetzt({{0, "anderer-rechner"}}));
    const std::int32_t gleicherName = verlassenesMit("Prozess", felderErsetzt({{0, name + " 0123456789abcdef"}, {1, frueher}}));
    const std::int32_t nurDerName = verlassenesMit("Prozess", felderErsetzt({{0, name}, {1, frueher}}));
    const std::int32_t frueherGestartet = verlassenesMit("Prozess", felderErsetzt({{1, frueher}}));
    // A computer made from the same system image: name and identity alike, a start this one never had.
    const std::int32_t geklont = verlassenesMit("Prozess", felderErsetzt({{1, "5a4b3c2d-1e0f-4a1b-9c8d-7e6f5a4b3c2d"}}));
    const std::int32_t andererNamensraum = verlassenesMit("Namensraum", [](const std::string&) { return Value(std::string("pid:[1]")); });
    const std::int32_t ohneNamensraum = verlassenesMit("Namensraum", [](const std::string&) { return Value(); });
    const std::int32_t aelter = kindBeenden(SIGKILL, "ohneStart");
    const std::set<std::int32_t> bleiben{eigenes,           genannt,        anderswo, gleicherName, nurDerName,
                                         geklont,           andererNamensraum, ohneNamensraum, aelter};
    std::set<std::int32_t> alle = bleiben;
    alle.insert(verlassen);
    alle.insert(frueherGestartet);
    ASSERT_EQ(arbeitsangebote(), alle);
    con->execute("DELETE FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(aelter)});
    fs::create_directories(ordner / "Vorlagen" / "Kunden");
    testsupport::writeFile(ordner / "Vorlagen" / "Kunden" / "Alt.wiv", Serialisierung::VorlageBytes(CWintergarten(), genannt));

    Arbeitsangebotsende::VerlasseneLoeschen();
    EXPECT_EQ(arbeitsangebote(), bleiben);
    EXPECT_FALSE(angebotDa(verlassen));
    EXPECT_FALSE(angebotDa(frueherGestartet));
    for (const std::int32_t id : bleiben) EXPECT_TRUE(angebotDa(id)) << id;
}

// The start deletes the abandoned working offers in one transaction of the order database, which
// brings the file to the disk once for all of them: the file's change counter (bytes 24 to 27 of
// its header, raised once by every write that is committed) goes up by one. Where one of them
// cannot be deleted, it stays as it was, with its position pictures, for the next start, and the
// others go all the same.
TEST_F(Arbeitsangebotsende_, DieVerlassenenGehenInEinerTransaktion)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const auto vorher = arbeitsangebote();
    // A killed program's record, which the offers made below take over, each with a picture.
    const Toter toter = toterProzess();
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    T::PicPositionenPfad = (ordner / "picPositionen").string() + "/";
    fs::create_directories(T::PicPositionenPfad);
    const auto aenderungszaehler = [&] {
        const std::string kopf = testsupport::readFile(T::PfadAuftragsdaten).substr(24, 4);
        std::uint32_t n = 0;
        for (const char c : kopf) n = n << 8 | static_cast<unsigned char>(c);
        return n;
    };

    std::set<std::int32_t> verlassen = verlasseneAnlegen(toter, {toter.angebot});
    ASSERT_EQ(arbeitsangebote().size(), vorher.size() + verlassen.size());
    const std::uint32_t zaehler = aenderungszaehler();
    Arbeitsangebotsende::VerlasseneLoeschen();
    EXPECT_EQ(aenderungszaehler(), zaehler + 1) << "one commit for all " << verlassen.size() << " offers";
    EXPECT_EQ(arbeitsangebote(), vorher);
    for (const std::int32_t id : verlassen) EXPECT_FALSE(angebotDa(id)) << id;
    for (const std::int32_t id : verlassen) EXPECT_FALSE(fs::exists(bild(id))) << id;

    // An offer in the middle whose record the database refuses to delete: it stays, the rest go.
    verlassen = verlasseneAnlegen(toter, {});
    const std::int32_t gesperrt = *std::next(verlassen.begin(), 2);
    con->execute("CREATE TRIGGER halt BEFORE DELETE ON Angebote WHEN OLD.ID = " + std::to_string(gesperrt) +
                 " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    EXPECT_NO_THROW(Arbeitsangebotsende::VerlasseneLoeschen());
    for (const std::int32_t id : verlassen) {
        EXPECT_EQ(angebotDa(id), id == gesperrt) << id;
        EXPECT_EQ(fs::exists(bild(id)), id == gesperrt) << id;
    }
    EXPECT_EQ(arbeitsangebote().size(), vorher.size() + 1);
}

// A folder below the templates folder that cannot be read may hold a template that opens with one
// of the abandoned working offers: the start's clean-up deletes none of them then, and leaves them
// for a start that can read every folder. Run as a user the folder shuts out (root reads every
// folder), in a child process started fresh.
TEST_F(Arbeitsangebotsende_, EinUnlesbarerVorlagenordnerLaesstJedesVerlasseneStehen)
{
    if (const char* art = std::getenv(testsupport::KindVariable); art && std::string(art) == "liestNichtAlles") {
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) std::_Exit(2);
        datenbankNehmen(std::getenv("TMPDIR"));
        std::_Exit(TryStep::run(Arbeitsangebotsende::VerlasseneLoeschen) ? 0 : 3);
    }
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const Toter toter = toterProzess();
    const std::set<std::int32_t> verlassen = verlasseneAnlegen(toter, {toter.angebot}, 2);
    FeDiFunktionen::VerbindungsCacheLeeren();
    const fs::path gesperrt = ordner / "Vorlagen" / "Gesperrt";
    fs::create_directories(gesperrt);
    // The order database, its folder and the templates folder are the child's to read and write.
    for (const fs::path& p : {ordner.path(), ordner / "Vorlagen"}) fs::permissions(p, fs::perms::all);
    fs::permissions(datenbank(ordner.path()), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(gesperrt, fs::perms::none);
    const std::optional<int> status = testsupport::kindZuEndeLaufen("liestNichtAlles", ordner.path());
    fs::permissions(gesperrt, fs::perms::owner_all);
    ASSERT_TRUE(testsupport::endeteMit(status, 0)) << "2: no user to read it as; 3: the clean-up failed";
    for (const std::int32_t id : verlassen) EXPECT_TRUE(angebotDa(id)) << id;
    // Once the folder can be read, the next start deletes them.
    Arbeitsangebotsende::VerlasseneLoeschen();
    for (const std::int32_t id : verlassen) EXPECT_FALSE(angebotDa(id)) << id;
}

// With the templates folder a link whose share is away, the start's clean-up leaves every
// abandoned working offer, and says why once, in words of the desktop, not at every start: the
// registry keeps the reason told. Once everything can be read the next start deletes them and
// forgets it: the same share away later is told again, and so is another, named from the
// templates folder.
TEST_F(Arbeitsangebotsende_, WarumVerlasseneBleibenWirdEinmalGesagt)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const testsupport::TempDir konfiguration, anderswo;
    setenv("XDG_CONFIG_HOME", konfiguration.path().c_str(), 1);
    std::vector<std::string> texte;
    const Meldung::Handler alterHandler =
        Meldung::SetzeHandler([&](const std::string& t, const std::string&, Meldung::Art) { texte.push_back(t); });
    const Toter toter = toterProzess();
    std::set<std::int32_t> verlassen = verlasseneAnlegen(toter, {toter.angebot}, 2);
    const fs::path vorlagen = ordner / "Vorlagen", freigabe = anderswo / "Freigabe";
    fs::create_directory_symlink(freigabe, vorlagen);
    const std::string anfang = "Angebote, die in früheren Sitzungen bearbeitet, aber nie als Vorlage gespeichert "
                               "wurden (etwa nach einem Absturz), bleiben vorerst in der Auftragsdatenbank, denn ";
    const std::string ende = ": Eine Vorlage dort könnte eines davon nennen. Sobald alles wieder lesbar ist (das "
                             "Netzlaufwerk eingehängt, das Ziel der Verknüpfung wieder da, das Leserecht gegeben), "
                             "räumt der nächste Programmstart sie auf. Dieser Hinweis erscheint nur einmal.";

    for (int start = 0; start < 3; ++start) Arbeitsangebotsende::VerlasseneLoeschen();
    for (const std::int32_t id : verlassen) EXPECT_TRUE(angebotDa(id)) << id;
    const std::string ganz = anfang + "der Vorlagenordner \"Vorlagen\" kann nicht gelesen werden" + ende;
    EXPECT_EQ(texte, std::vector<std::string>{ganz}) << "once, not at every start";

    fs::create_directories(freigabe);
    Arbeitsangebotsende::VerlasseneLoeschen();
    for (const std::int32_t id : verlassen) EXPECT_FALSE(angebotDa(id)) << id;
    EXPECT_EQ(texte.size(), 1u);

    verlassen = verlasseneAnlegen(toter, {}, 2);
    fs::rename(freigabe, anderswo / "ausgehaengt");
    for (int start = 0; start < 2; ++start) Arbeitsangebotsende::VerlasseneLoeschen();
    EXPECT_EQ(texte, (std::vector<std::string>{ganz, ganz})) << "told again after everything could be read";
    fs::rename(anderswo / "ausgehaengt", freigabe);
    fs::create_directory_symlink(anderswo / "weg", freigabe / "Archiv");
    for (int start = 0; start < 2; ++start) Arbeitsangebotsende::VerlasseneLoeschen();
    for (const std::int32_t id : verlassen) EXPECT_TRUE(angebotDa(id)) << id;
    EXPECT_EQ(texte, (std::vector<std::string>{ganz, ganz, anfang + "im Vorlagenordner \"Vorlagen" +
                                                               "\" kann \"Archiv\" nicht gelesen werden" + ende}))
        << "another reason, told as well";
    // Everything below "Vorlagen" read, but fstab there and not to be opened: whether a folder is
    // a share not mounted cannot be told, and that is said.
    fs::remove(freigabe / "Archiv");
    fs::create_symlink(anderswo / "fstab", anderswo / "fstab");
    Einhaengepunkte::Aktuelle().Fstab = (anderswo / "fstab").string();
    for (int start = 0; start < 2; ++start) Arbeitsangebotsende::VerlasseneLoeschen();
    for (const std::int32_t id : verlassen) EXPECT_TRUE(angebotDa(id)) << id;
    ASSERT_EQ(texte.size(), 4u);
    EXPECT_EQ(texte[3], anfang + "die Liste der Netzlaufwerke \"" + (anderswo / "fstab").string() +
                            "\" kann nicht gelesen werden, und so lässt sich nicht sagen, ob ein Ordner mit Vorlagen "
                            "ein Netzlaufwerk ist, das gerade nicht eingehängt ist" + ende);
    // A share fstab names that is not mounted: said to be not connected, below the templates
    // folder (its mount point a link written with a closing "/") and as the folder itself.
    fs::create_directories(anderswo / "mnt");
    fs::create_directory_symlink((anderswo / "mnt").string() + "/", freigabe / "Netzablage");
    testsupport::writeFile(anderswo / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n");
    Einhaengepunkte::Aktuelle() = {(anderswo / "fstab2").string(), {}, (anderswo / "mountinfo").string()};
    for (const fs::path& punkt : {vorlagen / "Netzablage", vorlagen}) {
        testsupport::writeFile(anderswo / "fstab2", "//server/a " + punkt.string() + " cifs noauto 0 0\n");
        Arbeitsangebotsende::VerlasseneLoeschen();
    }
    for (const std::int32_t id : verlassen) EXPECT_TRUE(angebotDa(id)) << id;
    ASSERT_EQ(texte.size(), 6u);
    EXPECT_EQ(texte[4], anfang + "das Netzlaufwerk \"Netzablage\" im Vorlagenordner \"Vorlagen" +
                            "\" ist gerade nicht verbunden (nicht eingehängt)" + ende);
    EXPECT_EQ(texte[5], anfang + "der Vorlagenordner \"Vorlagen" +
                            "\" ist ein Netzlaufwerk, das gerade nicht verbunden (nicht eingehängt) ist" + ende);
    Meldung::SetzeHandler(alterHandler);
}

// Another program holding a write on the order database as the program starts: the clean-up
// waits for it once and leaves every abandoned working offer for a later start, however many there
// are. Tried one by one, each waited once more, and the window showed only after all those waits.
TEST_F(Arbeitsangebotsende_, EineBelegteDatenbankHaeltDenStartNurEinmalAuf)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const Toter toter = toterProzess();
    const std::set<std::int32_t> verlassen = verlasseneAnlegen(toter, {toter.angebot}, 10);
    platform::db::Connection anderes(T::PfadAuftragsdaten);
    anderes.execute("BEGIN IMMEDIATE");
    constexpr std::chrono::milliseconds wartezeit{300};
    FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->setBusyTimeout(int(wartezeit.count()));
    const auto beginn = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(Arbeitsangebotsende::VerlasseneLoeschen());
    const double wartezeiten = (std::chrono::steady_clock::now() - beginn) / std::chrono::duration<double>(wartezeit);
    anderes.rollback();
    EXPECT_LT(wartezeiten, 3) << "the clean-up waited " << wartezeiten << " times the busy wait for " << verlassen.size()
                              << " offers";
    for (const std::int32_t id : verlassen) EXPECT_TRUE(angebotDa(id)) << id;
    const auto danach = arbeitsangebote();
    EXPECT_TRUE(std::includes(danach.begin(), danach.end(), verlassen.begin(), verlassen.end()));
}

// The table as its first release made it, without the namespace: its records are kept, and the
// next working offer adds the column, beside which that release's rows stay readable.
TEST_F(Arbeitsangebotsende_, EineTabelleOhneNamensraumBleibtLesbar)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const std::int32_t verlassen = kindBeenden(SIGKILL, "ohneStart");
    auto con = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::string prozess =
        con->queryValue("SELECT Prozess FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(verlassen)}).toText();
    con->execute("DROP TABLE Arbeitsangebote");
    con->execute("CREATE TABLE Arbeitsangebote (IDVorgang INTEGER PRIMARY KEY, Prozess TEXT NOT NULL)");
    con->execute("INSERT INTO Arbeitsangebote (IDVorgang, Prozess) VALUES (?, ?)", {Value(verlassen), Value(prozess)});
    Arbeitsangebotsende::VerlasseneLoeschen();
    EXPECT_TRUE(angebotDa(verlassen));

    FeDiFunktionen::NeuerVorgang();
    const std::int32_t eigenes = T::IDAngebot;
    Arbeitsangebotsende::VerlasseneLoeschen();
    EXPECT_EQ(arbeitsangebote(), (std::set<std::int32_t>{verlassen, eigenes}));
    EXPECT_EQ(con->queryValue("SELECT Prozess FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(verlassen)}).toText(), prozess);
    EXPECT_FALSE(con->queryValue("SELECT Namensraum FROM Arbeitsangebote WHERE IDVorgang = ?", {Value(eigenes)}).toText().empty());
}

// The offers a template save put in question and left noted, because a step of it failed (the
// replaced file's offer that could not be deleted after the write, the copy a failed write could
// not delete): once the saving program has ended, the start deletes each one no template names,
// and drops the note of one a template names again, which stays. What cannot be told (the file's
// folder a link whose share is away) keeps offer and note for a later start, and so does a note
// of a program that still runs; an offer still worked on is the working offers' clean-up's.
TEST_F(Arbeitsangebotsende_, EinAngebotDasKeineVorlageNenntGehtBeimNaechstenStart)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) kindArbeitet(art);
    const testsupport::TempDir anderswo;
    const auto vorlageAngebot = [](const char* kennung) {
        FeDiFunktionen::NeuerVorgang();
        FeDiFunktionen::VorlagenkennungSetzen(T::IDAngebot, kennung);
        return T::IDAngebot;
    };
    const auto vorlage = [](const fs::path& pfad, std::int32_t angebot) {
        fs::create_directories(pfad.parent_path());
        testsupport::writeFile(pfad, Serialisierung::VorlageBytes(CWintergarten(), angebot));
    };
    struct Fall {
        const char* was;
        std::int32_t angebot;
        fs::path vorlage;
        bool bleibt, vermerktDanach;
    };
    const std::int32_t neues = vorlageAngebot("neu");
    vorlage(ordner / "Garten.wiv", neues);
    const std::int32_t genanntes = vorlageAngebot("genannt");
    vorlage(ordner / "Alt.wiv", genanntes);
    const std::int32_t unterVorlagen = vorlageAngebot("Kunden");
    vorlage(ordner / "Vorlagen" / "Kunden" / "Kopie.wiv", unterVorlagen);
    fs::create_directory_symlink(anderswo / "weg", ordner / "Freigabe");
    const std::vector<Fall> faelle{
        {"replaced by a file naming another offer", vorlageAngebot("alt"), ordner / "Garten.wiv", false, false},
        {"a file never written", vorlageAngebot("kopie"), ordner / "Nie.wiv", false, false},
        {"named by its file again", genanntes, ordner / "Alt.wiv", true, false},
        {"named below the templates folder", unterVorlagen, ordner / "Garten.wiv", true, false},
        {"a share away", vorlageAngebot("freigabe"), ordner / "Freigabe" / "Garten.wiv", true, true},
        {"still worked on", vorlageAngebot(Vorlagenkennungen::Arbeitsangebot), ordner / "Garten.wiv", true, true},
    };
    for (const Fall& fall : faelle) FeDiFunktionen::AngeboteVormerken({fall.angebot}, fall.vorlage.string());
    arbeitsangebotsstand::vermerkeBeendet();
    const std::int32_t laeuft = vorlageAngebot("laeuft");
    FeDiFunktionen::AngeboteVormerken({laeuft}, (ordner / "Garten.wiv").string());
    T::IDAngebot = 0;

    Arbeitsangebotsende::AbgeloesteLoeschen();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(angebotDa(fall.angebot), fall.bleibt);
        EXPECT_EQ(vermerkte().count(fall.angebot) == 1, fall.vermerktDanach);
    }
    EXPECT_TRUE(angebotDa(laeuft)) << "its program runs";
    EXPECT_TRUE(vermerkte().count(laeuft));
    EXPECT_TRUE(angebotDa(neues));

    // A save of an earlier system start of this computer has ended, also after the computer's
    // restart; one of another computer of the same name may still run, and so may one whose record
    // names the computer by its name alone (an earlier release's).
    const std::string frueher = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    testsupport::fruehererSystemstartDiesesRechners(frueher);
    const std::string name = platform::prozesskennung().substr(0, platform::prozesskennung().find_first_of(" \t"));
    const std::int32_t vorDemNeustart = vorlageAngebot("frueher"), andererRechner = vorlageAngebot("anderer");
    const std::int32_t nurDerName = vorlageAngebot("nur der Name");
    for (const std::int32_t id : {vorDemNeustart, andererRechner, nurDerName})
        FeDiFunktionen::AngeboteVormerken({id}, (ordner / "Nie.wiv").string());
    arbeitsangebotsstand::vermerktVon(vorDemNeustart, arbeitsangebotsstand::kennungMit(platform::prozesskennung(), {{1, frueher}}));
    arbeitsangebotsstand::vermerktVon(andererRechner, arbeitsangebotsstand::kennungMit(platform::prozesskennung(),
                                                                                       {{0, name + " 0123456789abcdef"}, {1, frueher}}));
    arbeitsangebotsstand::vermerktVon(nurDerName, arbeitsangebotsstand::kennungMit(platform::prozesskennung(), {{0, name}, {1, frueher}}));
    T::IDAngebot = 0;
    Arbeitsangebotsende::AbgeloesteLoeschen();
    EXPECT_FALSE(angebotDa(vorDemNeustart));
    EXPECT_FALSE(vermerkte().count(vorDemNeustart));
    for (const std::int32_t id : {andererRechner, nurDerName}) {
        EXPECT_TRUE(angebotDa(id)) << id;
        EXPECT_TRUE(vermerkte().count(id)) << id;
    }

    // Once the share is back and names another offer there, the next start deletes it.
    fs::create_directories(anderswo / "weg");
    vorlage(anderswo / "weg" / "Garten.wiv", neues);
    Arbeitsangebotsende::AbgeloesteLoeschen();
    EXPECT_FALSE(angebotDa(faelle[4].angebot));
}
