// The program as the user starts it (its binary, on a copy of its folder) losing its display while
// it runs: it ends by exit with status 1, the way Qt ends a program whose X connection broke, never
// by SIGPIPE, which leaves no cleanup. The program reaches its X server through a relay of the
// test's, which passes X's messages whole, the descriptors that travel with them included (Qt's
// drawing shares memory with the server so). Once the server shows a window of the program
// painted, the relay takes nothing more from the program while still passing the server's events
// on, and an exposure of its windows makes it paint: its next write to its display meets a
// connection whose other end has gone, as when the server ends while the program paints. Should
// the program then stand still, waiting on its display, the server's side ends too.
#include "support/Kindprozess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Only against a hang of the X server's start or of the relay's thread, which answer in a fraction
// of a second.
constexpr auto Frist = std::chrono::seconds(120);

pid_t starten(const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung,
              const posix_spawn_file_actions_t* dateien = nullptr)
{
    std::vector<char*> argv, envp;
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(umgebung);
    for (char** e = environ; *e; ++e) env.emplace_back(*e); // the first of a name wins
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], dateien, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// An X server of its own: its display number once it accepts connections. Its screen is black
// (-br), so a window not yet painted, which shows what lies beneath, is one colour.
struct XServer {
    pid_t pid = -1;
    int nummer = -1;
    XServer()
    {
        int rohr[2];
        if (::pipe2(rohr, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t dateien;
        posix_spawn_file_actions_init(&dateien);
        posix_spawn_file_actions_adddup2(&dateien, rohr[1], 3);
        posix_spawn_file_actions_addopen(&dateien, 2, "/dev/null", O_WRONLY, 0);
        pid = starten({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp"}, {}, &dateien);
        posix_spawn_file_actions_destroy(&dateien);
        ::close(rohr[1]);
        std::string zeile;
        char c;
        pollfd p{rohr[0], POLLIN, 0};
        while (pid > 0 && ::poll(&p, 1, int(std::chrono::milliseconds(Frist).count())) > 0 && ::read(rohr[0], &c, 1) == 1 && c != '\n')
            zeile += c;
        ::close(rohr[0]);
        if (!zeile.empty()) nummer = std::atoi(zeile.c_str());
    }
    ~XServer()
    {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
};

// The relay: a display of its own (the abstract socket an X client tries first: a name in the
// kernel's socket namespace, no file; a number whose socket file a real server holds is passed
// over, and one another relay holds fails to bind) whose connections it passes to the server's.
// The display goes in two steps, each done once its call returns: abreissen shuts the relay's
// reading side of every program connection, so that the program's writes fail, while the
// server's messages still reach it; schliessen then ends the connections and the display, so
// that the program reads their end, as of a server that has ended.
class Relais {
public:
    explicit Relais(int server) : server_(server)
    {
        for (int n = 200; n < 1000 && nummer < 0; ++n) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            name.copy(a.sun_path + 1, name.size());
            const auto laenge = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (!fs::exists(name) && ::bind(fd, reinterpret_cast<sockaddr*>(&a), laenge) == 0 && ::listen(fd, 8) == 0) {
                lauscher_ = fd;
                nummer = n;
            } else {
                ::close(fd);
            }
        }
        if (nummer >= 0) faden_ = std::thread([this] { laufen(); });
    }
    ~Relais()
    {
        ende_ = true;
        if (faden_.joinable()) faden_.join();
        alleSchliessen();
    }
    int nummer = -1;
    // Each returns true once the relay's thread has taken that step.
    bool abreissen() { return bis(Abgerissen); }
    bool schliessen() { return bis(Geschlossen); }

private:
    enum Stufe { Verbunden, Abgerissen, Geschlossen };
    struct Paar {
        int programm, server;
        bool offen = true;
    };

    int zumServer()
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The test's own server, where X servers keep their sockets; only read here.
        const std::string pfad = "/tmp/.X11-unix/X" + std::to_string(server_);
        pfad.copy(a.sun_path, sizeof a.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
        ::close(fd);
        return -1;
    }
    // Passes what one side has to the other whole: its bytes and the descriptors that came with
    // them, which go with the first of them (the receiver takes a descriptor no later than the
    // message it belongs to), and are closed here once passed on. False once that side has ended
    // or the other takes nothing more.
    static bool weitergeben(int von, int nach)
    {
        char puffer[65536];
        // As many descriptors as one message can carry (the kernel's SCM_MAX_FD): none is cut off.
        alignas(cmsghdr) char steuerung[CMSG_SPACE(253 * sizeof(int))];
        iovec teil{puffer, sizeof puffer};
        msghdr nachricht{};
        nachricht.msg_iov = &teil;
        nachricht.msg_iovlen = 1;
        nachricht.msg_control = steuerung;
        nachricht.msg_controllen = sizeof steuerung;
        const ssize_t n = ::recvmsg(von, &nachricht, MSG_CMSG_CLOEXEC);
        if (n <= 0) return false;
        std::vector<int> deskriptoren;
        for (cmsghdr* c = CMSG_FIRSTHDR(&nachricht); c; c = CMSG_NXTHDR(&nachricht, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            const std::size_t anzahl = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            deskriptoren.resize(deskriptoren.size() + anzahl);
            std::memcpy(deskriptoren.data() + deskriptoren.size() - anzahl, CMSG_DATA(c), anzahl * sizeof(int));
        }
        const bool weiter = senden(nach, puffer, std::size_t(n), deskriptoren);
        for (const int fd : deskriptoren) ::close(fd);
        return weiter;
    }
    // Sends the bytes whole, the descriptors with the first of them; false once nach takes nothing.
    static bool senden(int nach, const char* bytes, std::size_t laenge, const std::vector<int>& deskriptoren)
    {
        alignas(cmsghdr) char steuerung[CMSG_SPACE(253 * sizeof(int))];
        iovec teil{const_cast<char*>(bytes), laenge};
        msghdr nachricht{};
        nachricht.msg_iov = &teil;
        nachricht.msg_iovlen = 1;
        if (!deskriptoren.empty()) {
            nachricht.msg_control = steuerung;
            nachricht.msg_controllen = CMSG_SPACE(deskriptoren.size() * sizeof(int));
            cmsghdr* c = CMSG_FIRSTHDR(&nachricht);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(deskriptoren.size() * sizeof(int));
            std::memcpy(CMSG_DATA(c), deskriptoren.data(), deskriptoren.size() * sizeof(int));
        }
        ssize_t w = ::sendmsg(nach, &nachricht, MSG_NOSIGNAL);
        for (std::size_t weg = 0; w > 0 && (weg += std::size_t(w)) < laenge;)
            w = ::send(nach, bytes + weg, laenge - weg, MSG_NOSIGNAL);
        return w > 0;
    }
    // The display goes for this connection: the program's writes from now on fail. What it wrote
    // before still reaches the server, so a request of the program's gets its answer and no
    // program waits for one that never comes.
    static void abreissenBei(Paar& p)
    {
        ::shutdown(p.programm, SHUT_RD);
        while (weitergeben(p.programm, p.server)) {
        }
    }
    bool bis(Stufe stufe)
    {
        gewuenscht_ = stufe;
        const auto beginn = std::chrono::steady_clock::now();
        while (erreicht_ < stufe && faden_.joinable() && std::chrono::steady_clock::now() - beginn < Frist)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return erreicht_ >= stufe;
    }
    void alleSchliessen()
    {
        for (const Paar& p : paare_) {
            ::close(p.programm);
            ::close(p.server);
        }
        paare_.clear();
        if (lauscher_ >= 0) ::close(lauscher_);
        lauscher_ = -1;
    }
    void laufen()
    {
        while (!ende_) {
            if (gewuenscht_ >= Abgerissen && erreicht_ < Abgerissen) {
                for (Paar& p : paare_) abreissenBei(p);
                erreicht_ = Abgerissen;
            }
            if (gewuenscht_ >= Geschlossen && erreicht_ < Geschlossen) {
                alleSchliessen();
                erreicht_ = Geschlossen;
            }
            const bool abgerissen = erreicht_ >= Abgerissen;
            std::vector<pollfd> p{{lauscher_, short(lauscher_ >= 0 ? POLLIN : 0), 0}};
            for (const Paar& paar : paare_) {
                p.push_back({paar.programm, short(abgerissen ? 0 : POLLIN), 0});
                p.push_back({paar.server, POLLIN, 0});
            }
            if (::poll(p.data(), p.size(), 20) <= 0) continue;
            for (std::size_t i = 0; i < paare_.size(); ++i) {
                Paar& paar = paare_[i];
                const short programm = p[1 + 2 * i].revents, server = p[2 + 2 * i].revents;
                // A program gone after the cut is only told by its hangup: nothing is read from it.
                if (programm & POLLIN) paar.offen = weitergeben(paar.programm, paar.server);
                else if (programm & (POLLHUP | POLLERR)) paar.offen = false;
                if (paar.offen && (server & POLLIN)) paar.offen = weitergeben(paar.server, paar.programm);
            }
            for (const Paar& paar : paare_) {
                if (paar.offen) continue;
                ::close(paar.programm);
                ::close(paar.server);
            }
            std::erase_if(paare_, [](const Paar& paar) { return !paar.offen; });
            if (p[0].revents & POLLIN) {
                const int programm = ::accept4(lauscher_, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = programm >= 0 ? zumServer() : -1;
                if (server >= 0) {
                    paare_.push_back({programm, server});
                    // A connection opened once the display is gone meets it gone.
                    if (abgerissen) abreissenBei(paare_.back());
                } else if (programm >= 0) {
                    ::close(programm);
                }
            }
        }
    }

    int server_;
    int lauscher_ = -1;
    std::vector<Paar> paare_; // only the relay's thread changes them while it runs
    std::atomic<Stufe> gewuenscht_{Verbunden}, erreicht_{Verbunden};
    std::atomic<bool> ende_{false};
    std::thread faden_;
};

// The top-level windows the server shows.
std::vector<xcb_window_t> sichtbareFenster(xcb_connection_t* x)
{
    std::vector<xcb_window_t> fenster;
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_query_tree_reply_t* baum = xcb_query_tree_reply(x, xcb_query_tree(x, wurzel), nullptr);
    if (!baum) return fenster;
    const xcb_window_t* kinder = xcb_query_tree_children(baum);
    for (int i = 0; i < xcb_query_tree_children_length(baum); ++i) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, kinder[i]), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) fenster.push_back(kinder[i]);
        std::free(a);
    }
    std::free(baum);
    return fenster;
}

// Whether the server shows a top-level window painted: more than one colour where it lies on the
// screen, read from the screen's root (a window's own contents may be read only where it lies
// wholly on the screen).
bool bemalt(xcb_connection_t* x)
{
    const xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    for (const xcb_window_t f : sichtbareFenster(x)) {
        xcb_get_geometry_reply_t* lage = xcb_get_geometry_reply(x, xcb_get_geometry(x, f), nullptr);
        if (!lage) continue;
        const int links = std::max<int>(lage->x, 0), oben = std::max<int>(lage->y, 0);
        const int rechts = std::min<int>(lage->x + lage->width, bildschirm->width_in_pixels);
        const int unten = std::min<int>(lage->y + lage->height, bildschirm->height_in_pixels);
        std::free(lage);
        if (rechts <= links || unten <= oben) continue;
        xcb_get_image_reply_t* bild =
            xcb_get_image_reply(x,
                                xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, bildschirm->root, std::int16_t(links), std::int16_t(oben),
                                              std::uint16_t(rechts - links), std::uint16_t(unten - oben), ~0u),
                                nullptr);
        if (!bild) continue;
        // 24 bits of colour in 32 a pixel; the fourth byte is no colour.
        const std::uint8_t* daten = xcb_get_image_data(bild);
        const int laenge = xcb_get_image_data_length(bild);
        bool mehrfarbig = false;
        for (int i = 4; i + 4 <= laenge && !mehrfarbig; i += 4) mehrfarbig = std::memcmp(daten, daten + i, 3) != 0;
        std::free(bild);
        if (mehrfarbig) return true;
    }
    return false;
}

// Whether the child still runs; one that ended is left to be waited for.
bool laeuft(pid_t pid)
{
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// The program started, ended with the test, however the test ends.
struct Gestartet {
    pid_t pid;
    ~Gestartet()
    {
        if (pid <= 0 || !laeuft(pid)) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

} // namespace

TEST(Programmende, DerVerlustDerAnzeigeEndetMitExitUndNichtDurchSigpipe)
{
    testsupport::TempDir tmp;
    fs::copy(testsupport::programmOrdner(), tmp / "Talvenor", fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(tmp / "Talvenor" / "talvenor")) << "no program in " << testsupport::programmOrdner();
    XServer server;
    ASSERT_GE(server.nummer, 0) << "the X server did not start";
    Relais relais(server.nummer);
    ASSERT_GE(relais.nummer, 0) << "no display free for the relay";
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> verbindung(
        xcb_connect((":" + std::to_string(server.nummer)).c_str(), nullptr), xcb_disconnect);
    xcb_connection_t* x = verbindung.get();
    ASSERT_EQ(xcb_connection_has_error(x), 0);

    const std::string ordner = (tmp / "Talvenor").string();
    const Gestartet programm{starten({ordner + "/talvenor"},
                                     {"DISPLAY=:" + std::to_string(relais.nummer), "QT_QPA_PLATFORM=xcb",
                                      "XDG_CONFIG_HOME=" + (tmp / "config").string(), "XDG_RUNTIME_DIR=" + tmp.str(),
                                      "TMPDIR=" + tmp.str()})};
    ASSERT_GT(programm.pid, 0);
    // The cut comes after the program's first paint: its first paints set up the memory it shares
    // with the server to draw.
    testsupport::Stillstand start(programm.pid);
    while (!bemalt(x) && laeuft(programm.pid) && !start.haengt()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(bemalt(x)) << "the program painted no window: " << (laeuft(programm.pid) ? "it stopped working" : "it ended");

    // The display goes; an exposure of each window asks the program to paint, which writes to it.
    ASSERT_TRUE(relais.abreissen());
    for (const xcb_window_t f : sichtbareFenster(x)) xcb_clear_area(x, 1, f, 0, 0, 0, 0);
    xcb_flush(x);
    // A write that fails while the program's display library waits for an answer leaves it waiting
    // for good on a connection whose other end still sends: once the program stands still, the
    // server's side ends too, and the program reads the end, as of a server that has ended.
    testsupport::Stillstand danach(programm.pid);
    while (laeuft(programm.pid) && !danach.haengt()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(relais.schliessen());
    EXPECT_TRUE(testsupport::endeteMit(testsupport::endeDesKindes(programm.pid), 1));
}
