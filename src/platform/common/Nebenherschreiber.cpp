#include "platform/common/Nebenherschreiber.h"

#include "platform/common/Programmzustand.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

struct Schreiber {
    std::mutex sperre;
    std::condition_variable neu, erledigt;
    std::deque<std::function<void()>> auftraege;
    bool schreibt = false; // a write taken from the list is under way
    std::thread::id faden;
    bool gestartet = false;
};

// Never destroyed: the process's end waits for the writes through it, after other objects are gone.
Schreiber& schreiber()
{
    static Schreiber* s = new Schreiber;
    return *s;
}

void laufen()
{
    Schreiber& s = schreiber();
    std::unique_lock<std::mutex> lock(s.sperre);
    for (;;) {
        s.neu.wait(lock, [&] { return !s.auftraege.empty(); });
        std::function<void()> auftrag = std::move(s.auftraege.front());
        s.auftraege.pop_front();
        s.schreibt = true;
        lock.unlock();
        try {
            auftrag();
        } catch (...) {
        }
        lock.lock();
        s.schreibt = false;
        s.erledigt.notify_all();
    }
}

// The thread, started at the first write; false where none can be. The process's end and the
// program's reset wait for what it was given.
bool gestartet(Schreiber& s)
{
    if (s.gestartet) return true;
    try {
        std::thread faden(laufen);
        s.faden = faden.get_id();
        faden.detach(); // waits for work for the rest of the process
    } catch (const std::system_error&) {
        return false;
    }
    s.gestartet = true;
    std::atexit(nebenherAbwarten);
    Programmzustand::Anmelden(nebenherAbwarten);
    return true;
}

} // namespace

void nebenherSchreiben(std::function<void()> schreiben)
{
    Schreiber& s = schreiber();
    {
        const std::lock_guard<std::mutex> gesperrt(s.sperre);
        if (gestartet(s)) {
            s.auftraege.push_back(std::move(schreiben));
            s.neu.notify_one();
            return;
        }
    }
    try {
        schreiben();
    } catch (...) {
    }
}

void nebenherAbwarten()
{
    Schreiber& s = schreiber();
    std::unique_lock<std::mutex> lock(s.sperre);
    if (!s.gestartet || std::this_thread::get_id() == s.faden) return;
    s.erledigt.wait(lock, [&] { return s.auftraege.empty() && !s.schreibt; });
}

} // namespace platform
