/*
 * Shared test helpers: fresh temporary folders, a keep folder per test, source, runtime and
 * fixture paths, file, pipe and socket helpers, running code with an ordinary user's file rights,
 * and a watchdog for readers that hang. The keep folder lives in one static path: ablagePfad makes
 * it on first use, and ablageSchliessen removes or reports it and clears the path. Without that
 * clear, the next test would write into the previous test's folder.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <utility>
#include <stdexcept>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A folder below the system's temporary folder that did not exist before. Its path is clean
// whatever the spelling of TMPDIR ("/tmp/", "/tmp//x", "/tmp/./x"): the program and Qt name paths
// clean, and the tests compare what they show with it.
std::filesystem::path neuerOrdner(const std::string& art)
{
    // Shared by every call in the process; with the pid and a random part, names from parallel
    // runs rarely clash.
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path().lexically_normal();
    for (;;) {
        auto pfad = base / ("talv-" + art + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                            std::to_string(rd() % 100000));
        // create_directory gives false when the folder already exists, so a clash just draws
        // another name; any other error throws out of the loop.
        if (std::filesystem::create_directory(pfad)) return pfad;
    }
}

// The folder of the running test, once it asked for it.
std::filesystem::path& offeneAblage()
{
    // Empty means no folder is open for the running test.
    static std::filesystem::path ordner;
    return ordner;
}

} // namespace

TempDir::TempDir() : path_(neuerOrdner("test")) {}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ablagePfad(const std::string& name)
{
    auto& ordner = offeneAblage();
    if (ordner.empty()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Outside a running test the folder is called "ablage". A '/' would make a subfolder, so
        // "Inst/Suite.Test/0" becomes "Inst_Suite.Test_0".
        std::string art = test ? std::string(test->test_suite_name()) + "." + test->name() : "ablage";
        for (char& c : art)
            if (c == '/') c = '_'; // parameterised names
        ordner = neuerOrdner(art);
    }
    // An empty name gives the folder itself.
    return name.empty() ? ordner : ordner / name;
}

QString ablage(const std::string& name)
{
    return QString::fromStdString(ablagePfad(name).string());
}

void ablageSchliessen(bool fehlgeschlagen)
{
    auto& ordner = offeneAblage();
    if (ordner.empty()) return;
    const char* behalten = std::getenv("TALV_ABLAGE_BEHALTEN");
    if (fehlgeschlagen || (behalten && *behalten == '1')) {
        // The path is printed so the kept pictures can be found after the run.
        std::cout << "Bilder und Dateien des Tests: " << ordner.string() << std::endl;
    } else {
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    // Cleared in both branches, so the next test gets a folder of its own.
    ordner.clear();
}

// GoogleTest sets this internal flag only in the child it starts to run a death test.
bool todestestKind() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

std::filesystem::path sourcePath(const std::string& relative)
{
    const char* env = std::getenv("TALV_SOURCE_DIR");
    // An empty variable counts as unset, so the build's default is used.
    std::filesystem::path root = env && *env ? env : TALV_SOURCE_DIR_DEFAULT;
    return relative.empty() ? root : root / relative;
}

std::filesystem::path programmOrdner(const std::string& relative)
{
    const char* env = std::getenv("TALV_RUNTIME_DIR");
    std::filesystem::path root = env && *env ? env : TALV_RUNTIME_DIR_DEFAULT;
    return relative.empty() ? root : root / relative;
}

std::filesystem::path fixturePath(const std::string& relative)
{
    return sourcePath("tests/fixtures") / relative;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    // A bare file name has no parent, so no folder is made for it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

int inotifyWachen()
{
    int n = 0;
    std::error_code fehler;
    // If /proc/self/fdinfo cannot be read, the loop does not run and the count is 0. Each line
    // starting "inotify wd:" is one watch.
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fdinfo", fehler)) {
        std::ifstream info(e.path());
        for (std::string zeile; std::getline(info, zeile);)
            n += zeile.rfind("inotify wd:", 0) == 0;
    }
    return n;
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void alsGewoehnlicherBenutzer(const std::vector<std::filesystem::path>& ordner, const std::function<void()>& f)
{
    // Without root, permissions already bind, so f runs as it is.
    if (::geteuid() != 0) {
        f();
        return;
    }
    constexpr unsigned niemand = 65534;
    for (const auto& o : ordner) {
        // A failed ASSERT returns from this function, so f is not run then.
        ASSERT_EQ(::lchown(o.c_str(), niemand, niemand), 0) << o;
        for (const auto& e : std::filesystem::recursive_directory_iterator(o))
            ASSERT_EQ(::lchown(e.path().c_str(), niemand, niemand), 0) << e.path();
    }
    // The file-system identity is the thread's own and gives up the superuser's right to
    // override permissions while it is not root; setting it back restores them.
    ::setfsgid(niemand);
    ::setfsuid(niemand);
    // The destructor gives root's file-system identity back even when the check below returns
    // early or f throws.
    struct Zurueck {
        ~Zurueck()
        {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    } zurueck;
    // The argument -1 changes nothing and returns the current file-system uid, which shows whether
    // the switch took hold.
    ASSERT_EQ(unsigned(::setfsuid(-1)), niemand) << "the file-system identity did not change";
    f();
}

// opfer_ is built from draussen_, which is declared before it and so already exists.
Linkfalle::Linkfalle(const std::vector<std::filesystem::path>& namen, std::string inhalt)
    : opfer_(draussen_ / "opfer.txt"), inhalt_(std::move(inhalt))
{
    writeFile(opfer_, inhalt_);
    for (const auto& name : namen) {
        std::filesystem::create_directories(name.parent_path());
        std::filesystem::create_symlink(opfer_, name);
    }
}

bool Linkfalle::unberuehrt() const
{
    // This is false if the content changed or if the name now holds a link or something else.
    // symlink_status looks at the name itself, not at a link's target.
    return readFile(opfer_) == inhalt_ && std::filesystem::is_regular_file(std::filesystem::symlink_status(opfer_));
}

std::filesystem::perms rechte(const std::filesystem::path& file)
{
    return std::filesystem::symlink_status(file).permissions() & std::filesystem::perms::mask;
}

Fifo::Fifo(const std::string& name) : path_(ordner_ / name)
{
    // A name that already exists makes mkfifo fail, and that throws.
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo: " + path_.string());
}

void socketDatei(const std::filesystem::path& path)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero, so a path as long as the array is
    // refused before strcpy.
    if (path.string().size() >= sizeof(adresse.sun_path)) throw std::runtime_error("Socketname zu lang: " + path.string());
    std::strcpy(adresse.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file, and closing the descriptor leaves it in place.
    const bool gebunden = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0;
    if (fd >= 0) ::close(fd);
    if (!gebunden) throw std::runtime_error("bind: " + path.string());
}

bool endetRechtzeitig(const std::function<void()>& f, const std::vector<std::filesystem::path>& pipes, int frist)
{
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false, losgelassen = false;
    // If fertig arrives within frist seconds, the watcher returns without touching any pipe.
    std::thread waechter([&] {
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(frist), [&] { return fertig; })) return;
        losgelassen = true;
        // Until f returns, the watcher opens each pipe every 50 ms. It drops the lock meanwhile so
        // beenden can set fertig.
        while (!fertig) {
            lock.unlock();
            for (const auto& pipe : pipes) {
                // Succeeds only while a reader has it open or waits to; closing it ends that reader's file.
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
            }
            lock.lock();
            cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return fertig; });
        }
    });
    // This runs on both the normal and the throwing path, so the thread is always joined before
    // the locals it captured go.
    auto beenden = [&] {
        {
            std::lock_guard<std::mutex> lock(m);
            fertig = true;
        }
        cv.notify_all();
        waechter.join();
    };
    try {
        f();
    } catch (...) {
        beenden();
        throw;
    }
    beenden();
    // losgelassen is read only after the join, so no lock is needed. The result is true only when
    // the watcher never had to step in.
    return !losgelassen;
}

} // namespace testsupport
