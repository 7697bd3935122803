#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>
#include <sys/fsuid.h>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto name = "talv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() % 100000);
        path_ = base / name;
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path sourcePath(const std::string& relative)
{
    const char* env = std::getenv("TALV_SOURCE_DIR");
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
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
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
    if (::geteuid() != 0) {
        f();
        return;
    }
    constexpr unsigned niemand = 65534;
    for (const auto& o : ordner) {
        ASSERT_EQ(::lchown(o.c_str(), niemand, niemand), 0) << o;
        for (const auto& e : std::filesystem::recursive_directory_iterator(o))
            ASSERT_EQ(::lchown(e.path().c_str(), niemand, niemand), 0) << e.path();
    }
    // The file-system identity is the thread's own and gives up the superuser's right to
    // override permissions while it is not root; setting it back restores them.
    ::setfsgid(niemand);
    ::setfsuid(niemand);
    struct Zurueck {
        ~Zurueck()
        {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    } zurueck;
    ASSERT_EQ(unsigned(::setfsuid(-1)), niemand) << "the file-system identity did not change";
    f();
}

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
    return readFile(opfer_) == inhalt_ && std::filesystem::is_regular_file(std::filesystem::symlink_status(opfer_));
}

std::filesystem::perms rechte(const std::filesystem::path& file)
{
    return std::filesystem::symlink_status(file).permissions() & std::filesystem::perms::mask;
}

} // namespace testsupport
