#include "platform/common/PrivaterOrdner.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/Signalende.h"

#include "support/Kindprozess.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testsupport::beenden;
using testsupport::endeDesKindes;
using testsupport::endeteDurch;
using testsupport::Kind;
using testsupport::kindStarten;
using testsupport::KindVariable;
using testsupport::zeileDesKindes;


// The child's folder with a file of the customer's figures in it, named on its standard output.
void druckordnerZeigen()
{
    const std::string ordner = platform::privaterOrdner();
    testsupport::writeFile(ordner + "Kalkulation.rtf", "Summe 12.345,67 EUR");
    std::printf("%s\n", ordner.c_str());
    std::fflush(stdout);
}

[[noreturn]] void ohneEreignisschleifeWarten()
{
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// A slow cleanup: it says that it begins and goes on once the test wrote to the child's standard
// input or closed it.
void langsamAufraeumen()
{
    const char beginnt[] = "aufraeumen\n";
    [[maybe_unused]] const ssize_t n = ::write(1, beginnt, sizeof beginnt - 1);
    char c = 0;
    while (::read(0, &c, 1) < 0 && errno == EINTR) {
    }
}

// Says how far the child got, on a line of its own, and waits for its end.
[[noreturn]] void sagenUndWarten(const char* zeile)
{
    std::printf("%s\n", zeile);
    std::fflush(stdout);
    for (;;) ::pause();
}

// The user's file a save replaces (in the child's temporary folder), and what it held before.
fs::path gespeicherteDatei(const fs::path& tmp) { return tmp / "Angebot.pdf"; }
const std::string vorigerInhalt = "%PDF-1.4 das vorige Angebot";

// A print of the offer saved, cut short: the print folder made first, as the print's calculation
// makes it, then the first part of the new file written, through the name the printer writes by
// or through a stream as the templates are; says so and waits for its end.
[[noreturn]] void speichertBisZumEnde(bool durchDenNamen)
{
    druckordnerZeigen();
    const fs::path ziel = gespeicherteDatei(std::getenv("TMPDIR"));
    const std::string teil = "%PDF-1.4 " + std::string(64 * 1024, 'x');
    if (durchDenNamen)
        (void)platform::replaceFileByName(ziel, [&](const std::string& name) {
            testsupport::writeFile(name, teil);
            sagenUndWarten("schreibt");
            return true;
        });
    else
        (void)platform::replaceFile(ziel, [&](std::ostream& aus) {
            aus << teil << std::flush;
            sagenUndWarten("schreibt");
            return true;
        });
    std::_Exit(1); // not reached
}

// Whether the end signal's cleanup has begun in the child "speichertWeiter".
std::atomic<bool>& aufraeumenBegonnen()
{
    static std::atomic<bool> begonnen{false};
    return begonnen;
}

// Saves one file after the other, its cleanup slow: the removal of the saves' temporary files comes first, then this
// cleanup. The first save begun after that says whether it was refused or makes its temporary
// file, and then waits for the end.
[[noreturn]] void speichertWeiter()
{
    const fs::path ziel = gespeicherteDatei(std::getenv("TMPDIR"));
    (void)platform::replaceFile(ziel, vorigerInhalt);
    platform::beiSignalAufraeumen([] {
        aufraeumenBegonnen() = true;
        langsamAufraeumen();
    });
    std::printf("bereit\n");
    std::fflush(stdout);
    for (;;) {
        const bool danach = aufraeumenBegonnen();
        const std::error_code fehler = platform::replaceFile(ziel, [&](std::ostream& aus) {
            if (danach) sagenUndWarten("danach schreibt");
            return bool(aus << vorigerInhalt);
        });
        if (danach && fehler) sagenUndWarten("danach abgewiesen");
    }
}

// The child: makes its print folder, names it and waits for its end as art says: in the event
// loop (after a print), with the main thread busy elsewhere, while it writes the calculation
// again and again (during a print, as the program writes it: each time into the folder it is
// handed), started to ignore SIGHUP (nohup, which then comes), with a cleanup that never ends, or
// with a slow one. "ohneOrdner" says by its exit status whether the handlers are in place though
// the folder could not be made; "speichertDurchDenNamen", "speichertAlsStrom" and
// "speichertWeiter" save files instead.
[[noreturn]] void kindWartetAufSeinEnde(const std::string& art)
{
    if (art == "speichertDurchDenNamen" || art == "speichertAlsStrom") speichertBisZumEnde(art == "speichertDurchDenNamen");
    if (art == "speichertWeiter") speichertWeiter();
    if (art == "ohneOrdner") {
        ::setenv("TMPDIR", "/nonexistent/talvenor-test", 1);
        const bool ohne = platform::privaterOrdner().empty();
        bool eingerichtet = true;
        for (int s : {SIGTERM, SIGHUP, SIGINT}) {
            struct sigaction a {};
            eingerichtet = eingerichtet && sigaction(s, nullptr, &a) == 0 && a.sa_handler != SIG_DFL;
        }
        std::_Exit(ohne && eingerichtet ? 0 : 1);
    }
    if (art == "nohup") ::signal(SIGHUP, SIG_IGN);
    if (art == "haengt")
        platform::beiSignalAufraeumen([] {
            for (;;) ::pause();
        });
    if (art == "langsam") platform::beiSignalAufraeumen(langsamAufraeumen);
    druckordnerZeigen();
    if (art == "nohup") ::raise(SIGHUP); // handled before raise returns, were it caught
    if (art == "schreibt")
        for (std::string ordner; !(ordner = platform::privaterOrdner()).empty();)
            (void)platform::replaceFile(ordner + "Kalkulation.rtf", std::string(4096, 'x'));
    if (art == "beschaeftigt" || art == "schreibt") ohneEreignisschleifeWarten();
    QCoreApplication::exec();
    ohneEreignisschleifeWarten();
}

// The line the child names its folder in.
std::string ordnerDesKindes(testsupport::Kind& kind) { return testsupport::zeileDesKindes(kind, "/"); }

// The print folders in a child's temporary folder. (The child's own test folders stay: it ended
// before it could remove them.)
std::vector<std::string> druckordnerIn(const fs::path& tmp)
{
    std::vector<std::string> ordner;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("talvenor-", 0) == 0) ordner.push_back(e.path().string());
    return ordner;
}

// What a child's temporary folder holds beside its own test folders: the user's file alone, once
// a save was cut short.
std::vector<std::string> dateienIn(const fs::path& tmp)
{
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("talv-", 0) != 0) namen.push_back(e.path().filename().string());
    return namen;
}

// What the child left: its end status (none when it did not end), the print folders still in its
// temporary folder, and how long it took to end from the first signal.
struct Ausgang {
    std::optional<int> status;
    std::vector<std::string> zurueck;
    std::chrono::steady_clock::duration dauer{};
};

// Starts the child as art says, sends it the signals one right after the other once it named its
// folder (a session's end sends SIGTERM and SIGHUP at once), and waits for its end.
Ausgang signaleSenden(const std::string& art, std::initializer_list<int> signale)
{
    if (const char* kind = std::getenv(KindVariable)) kindWartetAufSeinEnde(kind);
    testsupport::TempDir tmp;
    Kind kind = kindStarten(art, tmp.path());
    if (kind.pid <= 0) {
        ADD_FAILURE() << "the child did not start";
        return {};
    }
    const std::string ordner = ordnerDesKindes(kind);
    EXPECT_TRUE(fs::exists(fs::path(ordner) / "Kalkulation.rtf")) << ordner;
    const auto gesendet = std::chrono::steady_clock::now();
    for (int s : signale) kill(kind.pid, s);
    Ausgang ausgang{endeDesKindes(kind.pid), {}, {}};
    ausgang.dauer = std::chrono::steady_clock::now() - gesendet;
    beenden(kind);
    ausgang.zurueck = druckordnerIn(tmp.path());
    return ausgang;
}

// What a child does after abgerisseneVerbindungAlsFehler: its exit code says what it saw.
enum Gesehen { WieGewollt = 3, Anders = 4 };

// Writes to a connection whose other end has gone, as the display's library writes to a display
// that ended (writev on a stream socket): the write fails with EPIPE.
Gesehen insLeereSchreiben()
{
    int paar[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paar) != 0) return Anders;
    ::close(paar[1]);
    char bytes[] = "Anfrage";
    iovec teil{bytes, sizeof bytes};
    const ssize_t n = ::writev(paar[0], &teil, 1);
    return n < 0 && errno == EPIPE ? WieGewollt : Anders;
}

// A program the process starts (a PDF viewer) still ends by SIGPIPE, the signal's default.
Gesehen gestartetesProgrammEndetDurchSigpipe()
{
    char sh[] = "/bin/sh", c[] = "-c", befehl[] = "kill -PIPE $$; exit 0";
    char* argumente[] = {sh, c, befehl, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, sh, nullptr, nullptr, argumente, environ) != 0) return Anders;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return Anders;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE ? WieGewollt : Anders;
}

} // namespace

// A program ended by SIGTERM, SIGHUP or SIGINT (a session's end, a logout, kill, Strg+C) leaves no
// print folder behind, with the event loop running or the window's thread busy elsewhere, and
// still ends by that signal, as its parent sees it.
TEST(Signalende, DerDruckordnerGehtMitDemProgramm)
{
    for (const char* art : {"Ereignisschleife", "beschaeftigt"})
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + art);
            const Ausgang a = signaleSenden(art, {signal});
            EXPECT_TRUE(endeteDurch(a.status, {signal}));
            EXPECT_EQ(a.zurueck, std::vector<std::string>{});
        }
}

// A second end signal while the first one's cleanup runs (the end of a login session sends SIGTERM
// and SIGHUP at once) lets the cleanup finish, after a print and during one: no folder is left,
// and the program ends by the signal it took first (the system may hand over two pending signals
// in either order).
TEST(Signalende, EinZweitesSignalLaesstDasAufraeumenZuEnde)
{
    for (const char* art : {"Ereignisschleife", "schreibt"})
        for (const auto& [erstes, zweites] : {std::pair{SIGTERM, SIGHUP}, std::pair{SIGHUP, SIGTERM}, std::pair{SIGTERM, SIGINT}}) {
            SCOPED_TRACE(std::string(strsignal(erstes)) + " then " + strsignal(zweites) + ", " + art);
            const Ausgang a = signaleSenden(art, {erstes, zweites});
            EXPECT_TRUE(endeteDurch(a.status, {erstes, zweites}));
            EXPECT_EQ(a.zurueck, std::vector<std::string>{});
        }
}

// A second end signal that comes while the cleanup runs (Strg+C pressed again, a second kill, the
// session's SIGHUP after its SIGTERM) lets the cleanup finish: no folder is left, and the program
// ends by the first signal. The child's cleanup, once begun, waits until the second signal is sent.
TEST(Signalende, EinZweitesSignalWaehrendDesAufraeumensLaesstEsZuEnde)
{
    if (const char* kind = std::getenv(KindVariable)) kindWartetAufSeinEnde(kind);
    for (const auto& [erstes, zweites] : {std::pair{SIGTERM, SIGTERM}, std::pair{SIGTERM, SIGHUP}, std::pair{SIGHUP, SIGINT}}) {
        SCOPED_TRACE(std::string(strsignal(erstes)) + " then " + strsignal(zweites));
        testsupport::TempDir tmp;
        Kind kind = kindStarten("langsam", tmp.path());
        ASSERT_GT(kind.pid, 0) << "the child did not start";
        const std::string ordner = ordnerDesKindes(kind);
        EXPECT_TRUE(fs::exists(fs::path(ordner) / "Kalkulation.rtf")) << ordner;
        kill(kind.pid, erstes);
        EXPECT_EQ(zeileDesKindes(kind, "aufraeumen"), "aufraeumen");
        kill(kind.pid, zweites);
        ::close(kind.eingabe); // the cleanup goes on
        kind.eingabe = -1;
        EXPECT_TRUE(endeteDurch(endeDesKindes(kind.pid), {erstes}));
        beenden(kind);
        EXPECT_EQ(druckordnerIn(tmp.path()), std::vector<std::string>{});
    }
}

// A cleanup that does not end (a folder on a disk that does not answer) keeps the program alive
// for 2 s only, as the README says; it then ends by the signal all the same. Ending the process
// and telling the test takes a moment more on a busy machine.
TEST(Signalende, EinHaengendesAufraeumenHaeltDasEndeNicht)
{
    constexpr std::chrono::seconds versprochen{2};
    constexpr std::chrono::seconds spielraum{2 * testsupport::Grenzfaktor};
    const Ausgang a = signaleSenden("haengt", {SIGTERM});
    EXPECT_TRUE(endeteDurch(a.status, {SIGTERM}));
    EXPECT_LT(a.dauer, versprochen + spielraum) << std::chrono::duration<double>(a.dauer).count() << " s";
}

// A save that a signal cuts short (the offer's PDF as the printer writes it by its name, a file
// written as a stream) leaves nothing beside the user's file, which stays as it was; the print
// folder goes too.
TEST(Signalende, EinSignalWaehrendDesSpeichernsLaesstKeineTemporaereDatei)
{
    if (const char* kind = std::getenv(KindVariable)) kindWartetAufSeinEnde(kind);
    for (const char* art : {"speichertDurchDenNamen", "speichertAlsStrom"})
        for (const auto& signale : {std::pair{SIGTERM, SIGHUP}, std::pair{SIGINT, SIGINT}}) {
            SCOPED_TRACE(std::string(art) + ", " + strsignal(signale.first) + " then " + strsignal(signale.second));
            testsupport::TempDir tmp;
            testsupport::writeFile(gespeicherteDatei(tmp.path()), vorigerInhalt);
            Kind kind = kindStarten(art, tmp.path());
            ASSERT_GT(kind.pid, 0) << "the child did not start";
            EXPECT_EQ(zeileDesKindes(kind, "schreibt"), "schreibt");
            // Sent at once, they may be handed over in either order.
            kill(kind.pid, signale.first);
            kill(kind.pid, signale.second);
            EXPECT_TRUE(endeteDurch(endeDesKindes(kind.pid), {signale.first, signale.second}));
            beenden(kind);
            EXPECT_EQ(dateienIn(tmp.path()), std::vector<std::string>{"Angebot.pdf"});
            EXPECT_EQ(testsupport::readFile(gespeicherteDatei(tmp.path())), vorigerInhalt);
            EXPECT_EQ(druckordnerIn(tmp.path()), std::vector<std::string>{});
        }
}

// Once the end signal's cleanup has begun, a save that begins (the window's thread goes on until
// the process ends) makes no temporary file: it is refused.
TEST(Signalende, NachDemBeginnDesAufraeumensBeginntKeinSpeichern)
{
    if (const char* kind = std::getenv(KindVariable)) kindWartetAufSeinEnde(kind);
    testsupport::TempDir tmp;
    Kind kind = kindStarten("speichertWeiter", tmp.path());
    ASSERT_GT(kind.pid, 0) << "the child did not start";
    EXPECT_EQ(zeileDesKindes(kind, "bereit"), "bereit");
    kill(kind.pid, SIGTERM);
    EXPECT_EQ(zeileDesKindes(kind, "aufraeumen"), "aufraeumen");
    EXPECT_EQ(zeileDesKindes(kind, "danach"), "danach abgewiesen");
    ::close(kind.eingabe); // the cleanup goes on
    kind.eingabe = -1;
    EXPECT_TRUE(endeteDurch(endeDesKindes(kind.pid), {SIGTERM}));
    beenden(kind);
    EXPECT_EQ(dateienIn(tmp.path()), std::vector<std::string>{"Angebot.pdf"});
}

// A signal the program was started to ignore (nohup: a closed terminal must not end the program
// and lose unsaved work) stays ignored; the others still end it and remove its folder.
TEST(Signalende, EinIgnoriertesSignalBleibtIgnoriert)
{
    const Ausgang a = signaleSenden("nohup", {SIGTERM});
    EXPECT_TRUE(endeteDurch(a.status, {SIGTERM}));
    EXPECT_EQ(a.zurueck, std::vector<std::string>{});
}

// The handlers are in place before the first folder is made: a signal just after its making
// finds them. Seen where the folder cannot be made at all, in a process of its own.
TEST(Signalende, DieHandlerStehenVorDemErstenOrdner)
{
    if (const char* kind = std::getenv(KindVariable)) kindWartetAufSeinEnde(kind);
    testsupport::TempDir tmp;
    Kind kind = kindStarten("ohneOrdner", tmp.path());
    ASSERT_GT(kind.pid, 0);
    const std::optional<int> status = endeDesKindes(kind.pid);
    beenden(kind); // only now: the child's few lines fit the pipe, an earlier close ends it by SIGPIPE
    ASSERT_TRUE(status) << "the child did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

// A write to a connection whose other end has gone (the display's, when the X server ends while
// the program paints) fails with EPIPE, which the writer takes as the connection's end, so the
// program ends its own way; before, SIGPIPE ended it with its folder left. The programs it starts
// still get the signal's default, as they would from anywhere else.
TEST(Signalende, EineAbgerisseneVerbindungIstEinFehlerUndKeinEnde)
{
    if (const char* art = std::getenv(KindVariable)) {
        platform::abgerisseneVerbindungAlsFehler();
        std::exit(std::string(art) == "schreibt" ? insLeereSchreiben() : gestartetesProgrammEndetDurchSigpipe());
    }
    testsupport::TempDir tmp;
    for (const char* art : {"schreibt", "startet"}) {
        SCOPED_TRACE(art);
        EXPECT_TRUE(testsupport::endeteMit(testsupport::kindZuEndeLaufen(art, tmp.path()), WieGewollt));
    }
}
