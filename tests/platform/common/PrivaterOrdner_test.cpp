// The process's own folder for a print's files: made under the user's temporary folder, for the
// user alone. Whatever takes its name meanwhile (a link, a file, a folder of another user or mode,
// another folder of the same name) is neither written into nor removed: the folder is made anew
// under a fresh name, and what stands at the old name stays as it is.
#include "platform/common/PrivaterOrdner.h"
#include "platform/common/Programmzustand.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What stands at a path, to see it unchanged: its kind, owner and mode, and the names it holds.
std::string befund(const fs::path& pfad)
{
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) return "nothing";
    std::string b = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid);
    if (S_ISDIR(st.st_mode))
        for (const auto& e : fs::directory_iterator(pfad)) b += " " + e.path().filename().string();
    return b;
}

// How a user's TMPDIR may spell a folder: as it is, with a closing "/", or with a "//" or "/./"
// before its last name. The program takes it clean; the tests compare folders, never spellings.
const char* const schreibweisen[] = {"sauber", "mit / am Ende", "mit //", "mit /./"};

std::string geschrieben(const fs::path& ordner, const std::string& schreibweise)
{
    const std::string oben = ordner.parent_path().string(), name = ordner.filename().string();
    if (schreibweise == "mit / am Ende") return ordner.string() + "/";
    if (schreibweise == "mit //") return oben + "//" + name;
    if (schreibweise == "mit /./") return oben + "/./" + name;
    return ordner.string();
}

// TMPDIR points at a folder of the test's own while one lives, spelled as given; the program
// state starts fresh.
struct EigenesTmp {
    testsupport::TempDir tmp;
    std::string vorher = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    bool gesetzt = std::getenv("TMPDIR") != nullptr;
    fs::path pfad; // the folder as TMPDIR spells it
    // A folder of someone else's, with what it holds, for a link to point to.
    fs::path fremd;
    std::string fremdVorher;
    explicit EigenesTmp(const std::string& schreibweise = "sauber")
        : pfad(geschrieben(tmp.path(), schreibweise)), fremd(pfad / "fremd")
    {
        ::setenv("TMPDIR", pfad.c_str(), 1);
        ProgrammzustandZuruecksetzen();
        fs::create_directories(fremd);
        testsupport::writeFile(fremd / "kunde.txt", "fremd");
        fremdVorher = befund(fremd);
    }
    ~EigenesTmp()
    {
        ProgrammzustandZuruecksetzen();
        if (gesetzt) ::setenv("TMPDIR", vorher.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
};

// Another user than the one running the test, for a folder of another owner (root alone can
// give a folder away).
constexpr uid_t andererNutzer = 65534;

// What may become of the folder's name meanwhile: the folder goes (a cleaner of old files removes
// it) and something else takes its name, each foreign folder holding a file of its own; or the
// folder itself is opened to others or given away. False where the test cannot make it here.
struct Veraenderung {
    const char* name;
    bool (*machen)(const fs::path& ordner, const fs::path& fremd);
};

bool neuerOrdner(const fs::path& ordner, mode_t modus, uid_t eigentuemer, bool leer = false)
{
    fs::remove_all(ordner);
    fs::create_directory(ordner);
    if (!leer) testsupport::writeFile(ordner / "fremd.txt", "fremd");
    return ::chmod(ordner.c_str(), modus) == 0 && ::chown(ordner.c_str(), eigentuemer, uid_t(-1)) == 0;
}

const Veraenderung veraenderungen[] = {
    {"removed", [](const fs::path& ordner, const fs::path&) { return fs::remove_all(ordner) > 0; }},
    {"a link to a folder", [](const fs::path& ordner, const fs::path& fremd) {
         fs::remove_all(ordner);
         fs::create_directory_symlink(fremd, ordner);
         return true;
     }},
    {"a file", [](const fs::path& ordner, const fs::path&) {
         fs::remove_all(ordner);
         testsupport::writeFile(ordner, "fremd");
         return true;
     }},
    {"another user's folder, mode 0777", [](const fs::path& ordner, const fs::path&) {
         return neuerOrdner(ordner, 0777, andererNutzer);
     }},
    {"another user's folder, mode 0700", [](const fs::path& ordner, const fs::path&) {
         return neuerOrdner(ordner, 0700, andererNutzer);
     }},
    {"a folder of the user, mode 0777", [](const fs::path& ordner, const fs::path&) {
         return neuerOrdner(ordner, 0777, ::geteuid());
     }},
    {"another folder of the user, mode 0700", [](const fs::path& ordner, const fs::path&) {
         return neuerOrdner(ordner, 0700, ::geteuid());
     }},
    {"another empty folder of the user, mode 0700", [](const fs::path& ordner, const fs::path&) {
         return neuerOrdner(ordner, 0700, ::geteuid(), true);
     }},
    {"the folder itself opened to everybody", [](const fs::path& ordner, const fs::path&) {
         return ::chmod(ordner.c_str(), 0777) == 0;
     }},
    {"the folder itself given to another user", [](const fs::path& ordner, const fs::path&) {
         return ::chown(ordner.c_str(), andererNutzer, uid_t(-1)) == 0;
     }},
};

// The print folder the program hands out now, with the customer's figures written into it.
fs::path druckordnerMitKalkulation()
{
    const std::string ordner = platform::privaterOrdner();
    EXPECT_FALSE(ordner.empty());
    testsupport::writeFile(ordner + "Kalkulation.rtf", "Summe 12.345,67 EUR");
    return fs::path(ordner).parent_path();
}

// Whatever takes the folder's name is neither written into nor removed: the next use makes a
// folder anew, for the user alone, in the folder TMPDIR names.
void wasSeinenNamenNahm(const std::string& schreibweise)
{
    EigenesTmp umgebung(schreibweise);
    const fs::path& fremd = umgebung.fremd;
    for (const Veraenderung& f : veraenderungen) {
        SCOPED_TRACE(f.name);
        const fs::path ordner = druckordnerMitKalkulation();
        EXPECT_TRUE(fs::equivalent(ordner.parent_path(), umgebung.pfad)) << ordner << " in " << umgebung.pfad;
        EXPECT_EQ(fs::path(platform::privaterOrdner()).parent_path(), ordner) << "kept while it is there";
        if (!f.machen(ordner, fremd)) {
            std::printf("[ SKIPPED  ] %s: only root can make it\n", f.name);
            fs::remove_all(ordner);
            continue;
        }
        const std::string vorher = befund(ordner);
        const fs::path neu = druckordnerMitKalkulation();
        EXPECT_NE(neu, ordner);
        struct stat st {};
        ASSERT_EQ(::lstat(neu.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(befund(ordner), vorher) << "written into or removed";
        EXPECT_EQ(befund(fremd), umgebung.fremdVorher);
        fs::remove_all(ordner);
    }
}

// The folder's removal (at a signal, at the program's end and reset) takes the folder the process
// made and nothing else: not what took its name, not what a link there points to, not the folder
// itself once it was opened to others or given away.
void nurDerEigene(const std::string& schreibweise)
{
    EigenesTmp umgebung(schreibweise);
    const fs::path& fremd = umgebung.fremd;
    for (const Veraenderung& f : veraenderungen) {
        SCOPED_TRACE(f.name);
        const fs::path ordner = druckordnerMitKalkulation();
        if (!f.machen(ordner, fremd)) {
            std::printf("[ SKIPPED  ] %s: only root can make it\n", f.name);
        } else {
            const std::string vorher = befund(ordner);
            platform::privatenOrdnerEntfernen();
            EXPECT_EQ(befund(ordner), vorher) << "removed or emptied";
            EXPECT_EQ(befund(fremd), umgebung.fremdVorher);
        }
        ProgrammzustandZuruecksetzen(); // a folder is made again
        fs::remove_all(ordner);
    }
    // The folder still in its place goes with all it holds, at the reset as at the end.
    const fs::path ordner = druckordnerMitKalkulation();
    fs::create_directory(ordner / "unter");
    testsupport::writeFile(ordner / "unter/bild.bmp", "BM");
    fs::create_directory_symlink(fremd, ordner / "verweis");
    ProgrammzustandZuruecksetzen();
    EXPECT_FALSE(fs::exists(fs::symlink_status(ordner)));
    EXPECT_EQ(befund(fremd), umgebung.fremdVorher);
}

} // namespace

// Each under every spelling of TMPDIR.
TEST(PrivaterOrdner, WasSeinenNamenNahmWirdNieGenommen)
{
    for (const char* schreibweise : schreibweisen) {
        SCOPED_TRACE(std::string("TMPDIR ") + schreibweise);
        wasSeinenNamenNahm(schreibweise);
    }
}

TEST(PrivaterOrdner, NurDerEigeneOrdnerWirdEntfernt)
{
    for (const char* schreibweise : schreibweisen) {
        SCOPED_TRACE(std::string("TMPDIR ") + schreibweise);
        nurDerEigene(schreibweise);
    }
}

// A test's own folder is named clean under every spelling of TMPDIR, as Qt names it (the display
// tests compare the paths a dialog or a message shows with it).
TEST(PrivaterOrdner, TestordnerHeissenUnterJederSchreibweiseSauber)
{
    for (const char* schreibweise : schreibweisen) {
        SCOPED_TRACE(std::string("TMPDIR ") + schreibweise);
        EigenesTmp umgebung(schreibweise);
        const testsupport::TempDir ordner;
        EXPECT_EQ(ordner.path().string(), QDir::cleanPath(QString::fromStdString(ordner.path().string())).toStdString());
        EXPECT_TRUE(fs::equivalent(ordner.path().parent_path(), umgebung.pfad));
    }
}

// The folder is for the user alone whatever the umask, and stays the one folder of the run: one
// made with the umask's mode would be found foreign at its next use.
TEST(PrivaterOrdner, JedeUmaskGibtEinenOrdnerFuerDenBenutzerAllein)
{
    EigenesTmp umgebung;
    for (const mode_t umask : {mode_t(0), mode_t(0077), mode_t(0777)}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << umask);
        const mode_t vorher = ::umask(umask);
        const std::string erster = platform::privaterOrdner();
        const std::string zweiter = platform::privaterOrdner();
        ::umask(vorher);
        ASSERT_FALSE(erster.empty());
        EXPECT_EQ(zweiter, erster);
        struct stat st {};
        ASSERT_EQ(::lstat(erster.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        ProgrammzustandZuruecksetzen();
    }
}
