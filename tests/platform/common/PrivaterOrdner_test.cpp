// The process's own folder for a print's files: made under the user's temporary folder, for the
// user alone; one removed from outside is made anew under a fresh name, and so is one whose name a
// symbolic link took meanwhile (to a folder another user can read or writes): the print's files
// never go where it points.
#include "platform/common/PrivaterOrdner.h"
#include "platform/common/Programmzustand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// TMPDIR points at a folder of the test's own while one lives.
struct EigenesTmp {
    testsupport::TempDir tmp;
    std::string vorher = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    bool gesetzt = std::getenv("TMPDIR") != nullptr;
    EigenesTmp() { ::setenv("TMPDIR", tmp.path().c_str(), 1); }
    ~EigenesTmp()
    {
        ProgrammzustandZuruecksetzen();
        if (gesetzt) ::setenv("TMPDIR", vorher.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
};

} // namespace

TEST(PrivaterOrdner, EinFremderOrdnerAnSeinerStelleWirdNieGenommen)
{
    EigenesTmp umgebung;
    ProgrammzustandZuruecksetzen();
    const std::string erster = platform::privaterOrdner();
    ASSERT_FALSE(erster.empty());
    EXPECT_EQ(fs::path(erster).parent_path().parent_path(), umgebung.tmp.path());
    struct stat st{};
    ASSERT_EQ(::stat(erster.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::privaterOrdner(), erster) << "kept while it is there";

    const fs::path fremd = umgebung.tmp / "fremd";
    fs::create_directories(fremd);
    // What the foreign folder holds is never the program's to remove: not when the program makes
    // its folder anew, not at its reset or end with the link still in place.
    const fs::path fremdeDatei = fremd / "kunde.txt";
    std::ofstream(fremdeDatei) << "fremd";
    const struct {
        const char* name;
        void (*ersetzen)(const fs::path& ordner, const fs::path& fremd);
    } faelle[] = {
        {"removed", [](const fs::path& ordner, const fs::path&) { fs::remove_all(ordner); }},
        {"a link in its place", [](const fs::path& ordner, const fs::path& fremd) {
             fs::remove_all(ordner);
             fs::create_directory_symlink(fremd, ordner);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string vorher = platform::privaterOrdner();
        const fs::path ordner = fs::path(vorher).parent_path();
        f.ersetzen(ordner, fremd);
        const std::string neu = platform::privaterOrdner();
        ASSERT_FALSE(neu.empty());
        EXPECT_NE(neu, vorher);
        EXPECT_TRUE(fs::is_directory(neu));
        EXPECT_FALSE(fs::is_symlink(fs::path(neu).parent_path()));
        EXPECT_TRUE(fs::exists(fremdeDatei));
        fs::remove(ordner); // the link (none where it was only removed)
    }

    const fs::path ordner = fs::path(platform::privaterOrdner()).parent_path();
    fs::remove_all(ordner);
    fs::create_directory_symlink(fremd, ordner);
    ProgrammzustandZuruecksetzen();
    EXPECT_TRUE(fs::exists(fremdeDatei)) << "the reset followed the link that took the folder's name";
    EXPECT_FALSE(fs::exists(fs::symlink_status(ordner)));
}
