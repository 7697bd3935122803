#include "platform/common/Signalende.h"

#include "platform/common/PrivaterOrdner.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {

// How it is done, and why so: a signal handler may call only the few functions the system marks
// async-signal-safe, and listing and removing a folder whose files change meanwhile is beyond
// them. So the handler only writes the signal's number into a pipe, and a thread of its own,
// started with the handlers and waiting on that pipe, does the rest with ordinary code: it removes
// the folder, restores the signal's default action and raises it again, which ends the process
// with the signal's status. The thread, not the window's event loop, does it, so the folder goes
// even while the window's thread is busy (a long calculation, a modal wait) or hangs. A second
// signal while the first one's cleanup runs (a folder on a disk that does not answer) ends the
// process at once, from the handler. The setting program talvenor-satz needs nothing of this: it
// ends when its connection to the program closes, which the program's end does.
namespace {

const int signale[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe; -1 until the handlers are installed.
std::atomic<int> weckerSchreiben{-1};
// Set by the first signal caught.
volatile std::sig_atomic_t signalGekommen = 0;

extern "C" void signalBemerkt(int signal)
{
    const int gesichert = errno;
    if (signalGekommen) { // ends the process once the handler returns
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    signalGekommen = 1;
    const unsigned char zeichen = static_cast<unsigned char>(signal);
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

void wachen(int lesen)
{
    unsigned char zeichen = 0;
    for (;;) {
        const ssize_t n = ::read(lesen, &zeichen, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return; // the pipe is gone: nothing to watch
    }
    privatenOrdnerEntfernen();
    endenWie(zeichen);
}

void einrichten()
{
    int paar[2];
    if (::pipe2(paar, O_CLOEXEC) != 0) return;
    // The handler never waits on a full pipe: one signal's byte is enough.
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

} // namespace

void beiSignalAufraeumen() { std::call_once(eingerichtet, einrichten); }

} // namespace platform
