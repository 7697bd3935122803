// The program as the user starts it (its binary, on a copy of its folder) losing its display while
// it runs: it ends by exit with status 1, the way Qt ends a program whose X connection broke, never
// by SIGPIPE, which leaves no cleanup. The program reaches its X server through a relay of the
// test's, which at the chosen moment takes nothing more from the program while still passing the
// server's events on: the program's next write to its display meets a connection whose other end
// has gone, as when the server ends while the program paints. An exposure of its window makes it
// write.
#include "support/Kindprozess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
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

using Uhr = std::chrono::steady_clock;
// Only against a hang: the program's start on a busy machine under the sanitizers takes seconds.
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

// An X server of its own: its display number once it accepts connections.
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
        pid = starten({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, &dateien);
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
// Once abreissen is set it shuts its reading side of every program connection, so that the
// program's writes fail, and passes the server's bytes on.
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
        for (int fd : fds_) ::close(fd);
        if (lauscher_ >= 0) ::close(lauscher_);
    }
    int nummer = -1;
    std::atomic<bool> abreissen{false};

private:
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
    // Passes what one side has to the other; false once that side has ended.
    static bool weitergeben(int von, int nach)
    {
        char puffer[65536];
        const ssize_t n = ::read(von, puffer, sizeof puffer);
        if (n <= 0) return false;
        for (ssize_t weg = 0; weg < n;) {
            const ssize_t w = ::send(nach, puffer + weg, size_t(n - weg), MSG_NOSIGNAL);
            if (w <= 0) return false;
            weg += w;
        }
        return true;
    }
    void laufen()
    {
        std::vector<std::pair<int, int>> paare; // program side, server side
        bool abgerissen = false;
        while (!ende_) {
            if (abreissen && !abgerissen) {
                for (const auto& [programm, server] : paare) ::shutdown(programm, SHUT_RD);
                abgerissen = true;
            }
            std::vector<pollfd> p{{lauscher_, POLLIN, 0}};
            for (const auto& [programm, server] : paare) {
                p.push_back({programm, short(abgerissen ? 0 : POLLIN), 0});
                p.push_back({server, POLLIN, 0});
            }
            if (::poll(p.data(), p.size(), 20) <= 0) continue;
            if (p[0].revents & POLLIN) {
                const int programm = ::accept4(lauscher_, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = programm >= 0 ? zumServer() : -1;
                if (server >= 0) {
                    paare.emplace_back(programm, server);
                    fds_.push_back(programm), fds_.push_back(server);
                }
            }
            for (std::size_t i = 0; i < paare.size(); ++i) {
                if (p[1 + 2 * i].revents & POLLIN) weitergeben(paare[i].first, paare[i].second);
                if (p[2 + 2 * i].revents & POLLIN) weitergeben(paare[i].second, paare[i].first);
            }
        }
    }

    int server_;
    int lauscher_ = -1;
    std::vector<int> fds_;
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

// Whether the child still runs; one that ended is left to be waited for.
bool laeuft(pid_t pid)
{
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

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
    xcb_connection_t* x = xcb_connect((":" + std::to_string(server.nummer)).c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(x), 0);

    const std::string ordner = (tmp / "Talvenor").string();
    const pid_t programm = starten({ordner + "/talvenor"},
                                   {"DISPLAY=:" + std::to_string(relais.nummer), "QT_QPA_PLATFORM=xcb",
                                    "XDG_CONFIG_HOME=" + (tmp / "config").string(), "XDG_RUNTIME_DIR=" + tmp.str(),
                                    "TMPDIR=" + tmp.str()});
    ASSERT_GT(programm, 0);
    const auto beginn = Uhr::now();
    while (sichtbareFenster(x).empty() && laeuft(programm) && Uhr::now() - beginn < Frist)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (sichtbareFenster(x).empty()) {
        ::kill(programm, SIGKILL);
        ::waitpid(programm, nullptr, 0);
        FAIL() << "the program showed no window";
    }

    // The display goes; each exposure asks the program to paint, which writes to it.
    relais.abreissen = true;
    const auto abgerissen = Uhr::now();
    while (laeuft(programm) && Uhr::now() - abgerissen < Frist) {
        for (const xcb_window_t f : sichtbareFenster(x)) xcb_clear_area(x, 1, f, 0, 0, 0, 0);
        xcb_flush(x);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::optional<int> status = testsupport::endeDesKindes(programm);
    xcb_disconnect(x);
    EXPECT_TRUE(testsupport::endeteMit(status, 1));
}
