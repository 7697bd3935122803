/*
 * Tests runtimelayout::layout, which copies the files of the source folders into the program
 * folder and uses a manifest in that folder (.talvenor-manifest) to tell shipped copies from ones
 * the user changed. Each test builds a Layout in a temporary folder, writes source and program
 * files, runs the layout one or more times and checks the Result counts, the kept and error lists,
 * and the file contents. The first run installs files; later runs update only copies that still
 * hold what was installed and report a copy they hold back.
 */
#include "RuntimeLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// A source folder (the authored content), a second one (generator output) and the program folder.
struct Layout {
    // Members are initialised in declaration order, so tmp must stay first: the three paths below
    // are derived from it.
    TempDir tmp;
    fs::path data = tmp / "data";
    fs::path generated = tmp / "generated";
    fs::path runtime = tmp / "runtime";

    // The sources are listed data first, generated second; a file of the same name in generated
    // wins. Excluding "sql" keeps the authored scripts out of the program folder.
    runtimelayout::Result run() const
    {
        runtimelayout::Options o;
        o.dest = runtime;
        o.sources = {data, generated};
        o.exclude = {"sql"};
        return runtimelayout::layout(o);
    }

    // Rewrites a source file and moves its time on, so the change shows whatever the clock's grain.
    void changeSource(const std::string& rel, const std::string& bytes) const
    {
        const fs::path p = data / rel;
        // The new time is the old one plus two seconds rather than now, so even a coarse
        // file-system clock sees the file as newer.
        const auto before = fs::last_write_time(p);
        writeFile(p, bytes);
        fs::last_write_time(p, before + std::chrono::seconds(2));
    }
};

} // namespace

// Two files count as installed: the ini and the database. The .keep marker only makes its folder
// exist and is not copied, and the sql folder is excluded. A second run then finds both copies
// unchanged.
TEST(RuntimeLayout, FreshLayoutCopiesFilesAndMarkedFoldersButNotScriptsOrMarkers)
{
    Layout l;
    writeFile(l.data / "Standards/talvenor.ini", "[Wintergarten]\nErststart=0\n");
    writeFile(l.data / "Gespeicherte Bilder/.keep", "");
    writeFile(l.data / "sql/Auftragsdaten/000.sql", "CREATE TABLE t (a);");
    writeFile(l.generated / "Data/Auftragsdaten.mdb", "SQLite format 3");

    auto r = l.run();
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.installed, 2);
    EXPECT_EQ(readFile(l.runtime / "Standards/talvenor.ini"), "[Wintergarten]\nErststart=0\n");
    EXPECT_EQ(readFile(l.runtime / "Data/Auftragsdaten.mdb"), "SQLite format 3");
    EXPECT_TRUE(fs::is_directory(l.runtime / "Gespeicherte Bilder"));
    EXPECT_FALSE(fs::exists(l.runtime / "Gespeicherte Bilder/.keep"));
    EXPECT_FALSE(fs::exists(l.runtime / "sql"));

    r = l.run();
    EXPECT_EQ(r.installed + r.updated, 0);
    EXPECT_EQ(r.unchanged, 2);
}

TEST(RuntimeLayout, NeverOverwritesWhatTheUserChanged)
{
    struct Case {
        const char* what;
        bool userEdits, userDeletes, sourceChanges;
        const char* expected;
        bool reportedKept;
    };
    // Only an untouched copy follows its source. A deleted copy is installed again from the
    // current source, "alt" or "neu". A kept file is reported only when a source change is
    // actually held back, so the third case edits the copy but reports nothing.
    const Case cases[] = {
        {"source changed, copy untouched", false, false, true, "neu", false},
        {"source changed, copy edited", true, false, true, "meins", true},
        {"source unchanged, copy edited", true, false, false, "meins", false},
        {"copy deleted", false, true, false, "alt", false},
        {"copy deleted, source changed", false, true, true, "neu", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        writeFile(l.data / "Standards/Anwenderdaten.ini", "alt");
        // The first run installs "alt" and records it, so the later run can compare the copy with
        // what was installed.
        l.run();
        if (c.userEdits) writeFile(l.runtime / "Standards/Anwenderdaten.ini", "meins");
        if (c.userDeletes) fs::remove(l.runtime / "Standards/Anwenderdaten.ini");
        if (c.sourceChanges) l.changeSource("Standards/Anwenderdaten.ini", "neu");

        auto r = l.run();
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(readFile(l.runtime / "Standards/Anwenderdaten.ini"), c.expected);
        EXPECT_EQ(r.kept.size(), c.reportedKept ? 1u : 0u);

        // A later build leaves the outcome alone and does not report the kept file again.
        r = l.run();
        EXPECT_EQ(readFile(l.runtime / "Standards/Anwenderdaten.ini"), c.expected);
        EXPECT_TRUE(r.kept.empty());
        EXPECT_EQ(r.installed + r.updated, 0);
    }
}

// An edited copy stays through v2 and v3, and the run that holds back v3 still names the file in
// kept.
TEST(RuntimeLayout, EditedCopyStaysThroughSeveralSourceChanges)
{
    Layout l;
    writeFile(l.data / "Data/hersteller.ini", "v1");
    l.run();
    writeFile(l.runtime / "Data/hersteller.ini", "meins");
    l.changeSource("Data/hersteller.ini", "v2");
    l.run();
    l.changeSource("Data/hersteller.ini", "v3");
    auto r = l.run();
    EXPECT_EQ(readFile(l.runtime / "Data/hersteller.ini"), "meins");
    EXPECT_EQ(r.kept, std::vector<std::string>{"Data/hersteller.ini"});

    // Once the user puts the shipped content back, the file follows its source again.
    writeFile(l.runtime / "Data/hersteller.ini", "v3");
    l.changeSource("Data/hersteller.ini", "v4");
    l.run();
    EXPECT_EQ(readFile(l.runtime / "Data/hersteller.ini"), "v4");
}

// With no manifest, a program file equal to its source is taken over as installed and later
// updated. One that differs is kept as the user's, even after a source change of only one blank
// line.
TEST(RuntimeLayout, FileFoundWithoutManifestIsTakenOverOnlyWhenEqual)
{
    Layout l;
    writeFile(l.data / "Standards/language.ini", "[language]\nlanguage=deutsch\n");
    writeFile(l.data / "Standards/Texturen.ini", "geliefert");
    writeFile(l.runtime / "Standards/language.ini", "[language]\nlanguage=english\n");
    writeFile(l.runtime / "Standards/Texturen.ini", "geliefert");

    auto r = l.run();
    EXPECT_EQ(readFile(l.runtime / "Standards/language.ini"), "[language]\nlanguage=english\n");
    EXPECT_EQ(r.kept, std::vector<std::string>{"Standards/language.ini"});

    l.changeSource("Standards/language.ini", "[language]\nlanguage=deutsch\n\n");
    l.changeSource("Standards/Texturen.ini", "neu geliefert");
    l.run();
    EXPECT_EQ(readFile(l.runtime / "Standards/language.ini"), "[language]\nlanguage=english\n");
    EXPECT_EQ(readFile(l.runtime / "Standards/Texturen.ini"), "neu geliefert");
}

TEST(RuntimeLayout, DamagedManifestNeverCostsTheUserAFile)
{
    Layout l;
    writeFile(l.data / "Standards/talvenor.ini", "alt");
    writeFile(l.data / "Profile/Regenrinne.ini", "alt");
    l.run();
    writeFile(l.runtime / "Standards/talvenor.ini", "meins");
    // The manifest has its header line but then malformed lines. The run must still report no
    // errors, and both files count as kept, even Regenrinne.ini, which still holds the "alt" that
    // was installed.
    writeFile(l.runtime / ".talvenor-manifest", "talvenor-manifest 1\nkaputt\tzeile\n\x01\x02\n");
    l.changeSource("Standards/talvenor.ini", "neu");
    l.changeSource("Profile/Regenrinne.ini", "neu");

    auto r = l.run();
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(readFile(l.runtime / "Standards/talvenor.ini"), "meins");
    // Without a record of what was installed, an older shipped copy also counts as the user's.
    EXPECT_EQ(readFile(l.runtime / "Profile/Regenrinne.ini"), "alt");
    EXPECT_EQ(r.kept.size(), 2u);
}

TEST(RuntimeLayout, GeneratorOutputWinsOverAuthoredFileOfTheSameName)
{
    Layout l;
    writeFile(l.data / "Texturen/Kiefer.bmp", "von Hand");
    // The same relative path exists in both sources; the one from generated, listed second, is
    // what lands in the program folder.
    writeFile(l.generated / "Texturen/Kiefer.bmp", "erzeugt");
    l.run();
    EXPECT_EQ(readFile(l.runtime / "Texturen/Kiefer.bmp"), "erzeugt");
}

TEST(RuntimeLayout, FolderInPlaceOfAFileIsReportedAndTheRestGoesOn)
{
    Layout l;
    writeFile(l.data / "Data/ft.ini", "x");
    writeFile(l.data / "Data/hersteller.ini", "y");
    // A folder sits where ft.ini should go: the run reports exactly one error naming it, installs
    // hersteller.ini anyway and leaves the folder as it is.
    fs::create_directories(l.runtime / "Data/ft.ini");

    auto r = l.run();
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("ft.ini"), std::string::npos);
    EXPECT_EQ(readFile(l.runtime / "Data/hersteller.ini"), "y");
    EXPECT_TRUE(fs::is_directory(l.runtime / "Data/ft.ini"));
}

TEST(RuntimeLayout, MissingSourceFolderIsNoError)
{
    Layout l;
    writeFile(l.data / "Standards/talvenor.ini", "x");
    auto r = l.run(); // "generated" does not exist
    EXPECT_TRUE(r.errors.empty());
    // Only data contributes, so the one ini is installed.
    EXPECT_EQ(r.installed, 1);
}
