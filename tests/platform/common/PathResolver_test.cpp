#include "platform/common/PathResolver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

TEST(PathResolver, FindsNamesWhateverTheirCase)
{
    TempDir dir;
    testsupport::writeFile(dir / "Standards/talvenor.ini", "[a]\n");
    testsupport::writeFile(dir / "Data/Zubehoer.mdb", "");
    const std::string root = dir.path().string();

    struct Case { std::string asked, expected; };
    const Case cases[] = {
        {root + "/Standards/talvenor.ini", root + "/Standards/talvenor.ini"},
        {root + "/standards/TALVENOR.INI", root + "/Standards/talvenor.ini"},
        {root + "\\standards\\talvenor.ini", root + "/Standards/talvenor.ini"},
        {root + "/data/zubehoer.mdb", root + "/Data/Zubehoer.mdb"},
        // a missing file keeps its own name below the folder that was found
        {root + "/standards/neu.ini", root + "/Standards/neu.ini"},
        {root + "/Fehlt/standards/x.ini", root + "/Fehlt/standards/x.ini"},
        {root + "/STANDARDS/", root + "/Standards/"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::resolvePath(c.asked), c.expected) << c.asked;
}

// A folder the user chose is taken as given ("\\" in its name and all); only the program's names
// below it are resolved. A name chosen is opened as it is, a stored one resolved.
TEST(PathResolver, BelowAChosenFolderOnlyTheProgramsNamesAreResolved)
{
    TempDir dir;
    testsupport::writeFile(dir / "Alt\\Talv/Standards/talvenor.ini", "gewählt");
    testsupport::writeFile(dir / "Alt/Talv/Standards/talvenor.ini", "Nachbar");
    const std::string gewaehlt = (dir / "Alt\\Talv").string();
    struct Case { std::string relative, expected; };
    const Case cases[] = {
        {"Standards/talvenor.ini", gewaehlt + "/Standards/talvenor.ini"},
        {"standards\\TALVENOR.INI", gewaehlt + "/Standards/talvenor.ini"},
        {"standards/neu.ini", gewaehlt + "/Standards/neu.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::resolveBelow(gewaehlt, c.relative), c.expected) << c.relative;

    const std::string datei = gewaehlt + "/Standards/talvenor.ini";
    EXPECT_EQ(platform::zumOeffnen(datei, platform::Namensherkunft::Gewaehlt), datei);
    EXPECT_EQ(platform::zumOeffnen(datei, platform::Namensherkunft::Gespeichert), (dir / "Alt/Talv/Standards/talvenor.ini").string());
}

// Names copied from old Windows shares are often Latin-1, not UTF-8. Such a name never stands in
// for another: a missing one keeps its own bytes, so a write makes the file asked for instead of
// changing its neighbour. Letters fold their case only where both names are text.
TEST(PathResolver, NamesThatAreNotUtf8MatchOnlyThemselves)
{
    const std::string latin1Ae = "Holz\xE4.ini", latin1Ue = "Holz\xFC.ini";
    const std::string ersatzzeichen = "Holz\xEF\xBF\xBD.ini"; // U+FFFD written as UTF-8
    struct Case { std::string present, asked, expected; };
    const Case cases[] = {
        {latin1Ue, latin1Ae, latin1Ae},
        {"Vortext\xFC.rtf", "Vortext\xE4.rtf", "Vortext\xE4.rtf"},
        {latin1Ae, ersatzzeichen, ersatzzeichen},
        {ersatzzeichen, latin1Ae, latin1Ae},
        // what still matches: the same bytes with other ASCII letters' case, and Unicode
        // letters of other case where both names are UTF-8
        {latin1Ae, "HOLZ\xE4.INI", latin1Ae},
        {"Holzä.ini", "HOLZÄ.INI", "Holzä.ini"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        testsupport::writeFile(dir / c.present, "[a]\n");
        EXPECT_EQ(platform::resolvePath((dir / c.asked).string()), (dir / c.expected).string()) << c.asked;
    }
}

// A path lies below a folder name by name: a sibling whose name begins like the folder's does not,
// nor the folder itself.
TEST(PathResolver, LiegtUnterComparesWholeNames)
{
    const struct {
        const char* pfad;
        const char* ordner;
        bool darunter;
    } faelle[] = {
        {"/a/b/c.png", "/a/b", true},  {"/a/b/c/d.png", "/a/b/", true}, {"/a/bc/d.png", "/a/b", false},
        {"/a/b", "/a/b", false},       {"/a/b/", "/a/b", false},        {"/a/c.png", "", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(platform::liegtUnter(f.pfad, f.ordner), f.darunter) << f.pfad << " / " << f.ordner;
}
