// Files written through a temporary file: the target is whole, old or new, and nothing is left
// beside it.
#include "platform/common/ReplaceFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

std::vector<std::string> namen(const fs::path& ordner)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(ordner)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(ReplaceFile, WritesOverTheOldFileAndLeavesNothingBeside)
{
    TempDir dir;
    writeFile(dir / "a.ini", "alt");
    EXPECT_FALSE(platform::replaceFile(dir / "a.ini", [](std::ostream& out) { return bool(out << "neu"); }));
    EXPECT_EQ(readFile(dir / "a.ini"), "neu");
    EXPECT_FALSE(platform::replaceFile(dir / "leer.ini", [](std::ostream&) { return true; }));
    EXPECT_TRUE(fs::exists(dir / "leer.ini"));
    EXPECT_EQ(namen(dir.path()), (std::vector<std::string>{"a.ini", "leer.ini"}));
}

// A writer that gives up, a folder that is missing, a target that is a folder, a source that
// cannot be read: each is reported, the old file stays, and no temporary file is left.
TEST(ReplaceFile, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    writeFile(dir / "a.ini", "alt");
    fs::create_directory(dir / "ordner");
    writeFile(dir / "unlesbar.ini", "geheim");
    fs::permissions(dir / "unlesbar.ini", fs::perms::none);

    EXPECT_TRUE(platform::replaceFile(dir / "a.ini", [](std::ostream& out) {
        out << "halb";
        return false;
    }));
    EXPECT_TRUE(platform::replaceFile(dir / "fehlt/a.ini", [](std::ostream&) { return true; }));
    EXPECT_TRUE(platform::replaceFile(dir / "ordner", [](std::ostream& out) { return bool(out << "x"); }));
    testsupport::alsGewoehnlicherBenutzer({dir.path()}, [&] {
        EXPECT_EQ(platform::copyFile(dir / "unlesbar.ini", dir / "a.ini"), std::errc::permission_denied);
    });
    EXPECT_EQ(platform::copyFile(dir / "fehlt.ini", dir / "a.ini"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(platform::copyFile(dir / "ordner", dir / "a.ini"), std::errc::invalid_argument);
    EXPECT_EQ(readFile(dir / "a.ini"), "alt");
    EXPECT_TRUE(fs::is_directory(dir / "ordner"));
    EXPECT_EQ(namen(dir.path()), (std::vector<std::string>{"a.ini", "ordner", "unlesbar.ini"}));
}

TEST(ReplaceFile, CopiesEveryByte)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += char(i * 7);
    writeFile(dir / "quelle.mdb", bytes);
    writeFile(dir / "ziel.mdb", "alt");
    EXPECT_FALSE(platform::copyFile(dir / "quelle.mdb", dir / "ziel.mdb"));
    EXPECT_EQ(readFile(dir / "ziel.mdb"), bytes);
    EXPECT_FALSE(platform::copyFile(dir / "quelle.mdb", dir / "neu.mdb"));
    EXPECT_EQ(readFile(dir / "neu.mdb"), bytes);
}
