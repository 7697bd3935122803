#include "platform/common/Signalende.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {

// How it is done, and why so: a signal handler may call only the few functions the system marks
// async-signal-safe, and listing and removing a folder whose files change meanwhile is beyond
// them. So the handler only writes the signal's number into a pipe (write is async-signal-safe,
// the atomic a plain lock-free load), and a thread of its own, started with the handlers and
// waiting on that pipe, does the rest with ordinary code: it has the cleanup run, restores the
// signal's default action and raises it again, which ends the process with the signal's status.
// The thread, not the window's event loop, does it, so the folder goes even while the window's
// thread is busy (a long calculation, a modal wait) or hangs. Every later signal only adds its
// byte to the pipe, which nobody reads any more: the process ends once the cleanup is done, by
// the first signal. The setting program talvenor-satz needs nothing of this: it ends when its
// connection to the program closes, which the program's end does.
namespace {

const int signale[] = {SIGTERM, SIGHUP, SIGINT};

// The cleanups to run at the signal, each once, in the order they were first given: more than one
// place keeps something the end must take away (the print folder, the temporary file of a save
// under way). The lock keeps the list whole for the watcher while another thread adds to it.
struct Aufraeumer {
    std::mutex sperre;
    std::vector<void (*)()> liste;
};

// Never destroyed: a signal while the process ends normally still finds it whole.
Aufraeumer& aufraeumer()
{
    static Aufraeumer* registriert = new Aufraeumer;
    return *registriert;
}

// The write end of the pipe; set before the handlers are installed.
std::atomic<int> weckerSchreiben{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads it");

extern "C" void signalBemerkt(int signal)
{
    const int gesichert = errno;
    const unsigned char zeichen = static_cast<unsigned char>(signal);
    // Non-blocking: a pipe full of later signals' bytes never holds the handler.
    [[maybe_unused]] const ssize_t n = ::write(weckerSchreiben.load(std::memory_order_relaxed), &zeichen, 1);
    errno = gesichert;
}

[[noreturn]] void endenWie(int signal)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t nurDieses;
    sigemptyset(&nurDieses);
    sigaddset(&nurDieses, signal);
    pthread_sigmask(SIG_UNBLOCK, &nurDieses, nullptr);
    ::raise(signal);
    _exit(128 + signal); // not reached: the default action of each of the three ends the process
}

// Whether the cleanup is done; shared with its thread, which may outlive the wait.
struct Aufraeumlauf {
    std::mutex sperre;
    std::condition_variable fertigMeldung;
    bool fertig = false;
};

// Runs the cleanups in a thread of their own and waits for them at most Aufraeumfrist.
void begrenztAufraeumen(const std::vector<void (*)()>& aufraeumen)
{
    const auto lauf = std::make_shared<Aufraeumlauf>();
    const auto ausfuehren = [aufraeumen] {
        for (void (*schritt)() : aufraeumen) {
            try {
                schritt();
            } catch (...) { // the process ends all the same
            }
        }
    };
    try {
        std::thread([lauf, ausfuehren] {
            ausfuehren();
            const std::lock_guard<std::mutex> gesperrt(lauf->sperre);
            lauf->fertig = true;
            lauf->fertigMeldung.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        ausfuehren(); // no thread to be had: the cleanup runs here, without the bound
        return;
    }
    std::unique_lock<std::mutex> gesperrt(lauf->sperre);
    lauf->fertigMeldung.wait_for(gesperrt, Aufraeumfrist, [&] { return lauf->fertig; });
}

std::vector<void (*)()> aufraeumliste()
{
    const std::lock_guard<std::mutex> gesperrt(aufraeumer().sperre);
    return aufraeumer().liste;
}

void wachen(int lesen)
{
    unsigned char zeichen = 0;
    for (;;) {
        const ssize_t n = ::read(lesen, &zeichen, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return; // the pipe is gone: nothing to watch
    }
    begrenztAufraeumen(aufraeumliste());
    endenWie(zeichen);
}

void einrichten()
{
    int paar[2];
    if (::pipe2(paar, O_CLOEXEC) != 0) return;
    ::fcntl(paar[1], F_SETFL, ::fcntl(paar[1], F_GETFL) | O_NONBLOCK);
    try {
        std::thread(wachen, paar[0]).detach();
    } catch (const std::system_error&) {
        ::close(paar[0]);
        ::close(paar[1]);
        return;
    }
    weckerSchreiben = paar[1];
    struct sigaction aktion {};
    aktion.sa_handler = signalBemerkt;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (const int s : signale) {
        struct sigaction vorher {};
        if (sigaction(s, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_IGN) continue;
        sigaction(s, &aktion, nullptr);
    }
}

std::once_flag eingerichtet;

// The write that raised it returns EPIPE, which its caller handles as the connection's end.
extern "C" void verbindungAbgerissen(int) {}

} // namespace

void abgerisseneVerbindungAlsFehler()
{
    struct sigaction vorher {};
    if (sigaction(SIGPIPE, nullptr, &vorher) != 0 || vorher.sa_handler == SIG_IGN) return;
    struct sigaction aktion {};
    aktion.sa_handler = verbindungAbgerissen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART; // sent from outside, it breaks off no waiting call
    sigaction(SIGPIPE, &aktion, nullptr);
}

void aufraeumenUndBeenden(int status)
{
    begrenztAufraeumen(aufraeumliste());
    _exit(status);
}

void beiSignalAufraeumen(void (*aufraeumen)())
{
    {
        Aufraeumer& a = aufraeumer();
        const std::lock_guard<std::mutex> gesperrt(a.sperre);
        if (std::find(a.liste.begin(), a.liste.end(), aufraeumen) == a.liste.end()) a.liste.push_back(aufraeumen);
    }
    std::call_once(eingerichtet, einrichten);
}

} // namespace platform
