// Files written through a temporary file: the target is whole, old or new, and nothing is left
// beside it.
#include "platform/common/ErrorText.h"
#include "platform/common/PrivaterOrdner.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string_view>
#include <utility>

#include <sched.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_EQ(platform::copyFile(dir / "ordner", dir / "a.ini"), platform::ReadError::NotRegular);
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

// Links planted where a temporary file used to be (or where one might be guessed) are never
// written through: the file they point at stays as it was and the target becomes a plain file.
TEST(ReplaceFile, APlantedLinkIsNeverFollowed)
{
    TempDir dir;
    writeFile(dir / "opfer.txt", "geheim");
    for (const char* falle : {".~a.ini.tmp", ".~a.ini", ".~a.ini.0.tmp"})
        fs::create_symlink(dir / "opfer.txt", dir / falle);
    EXPECT_FALSE(platform::replaceFile(dir / "a.ini", [](std::ostream& out) { return bool(out << "neu"); }));
    EXPECT_FALSE(platform::copyFile(dir / "a.ini", dir / "b.ini"));
    EXPECT_EQ(readFile(dir / "opfer.txt"), "geheim");
    for (const char* ziel : {"a.ini", "b.ini"}) {
        EXPECT_FALSE(fs::is_symlink(dir / ziel)) << ziel;
        EXPECT_EQ(readFile(dir / ziel), "neu") << ziel;
    }
}

// A writer that opens the file by the name it is given (a printer, say) fills the temporary file
// as any other writer: a link at the target is replaced, a writer that gives up leaves the old
// file, and a link someone puts at the temporary name meanwhile is never written through.
TEST(ReplaceFile, AWriterThatOpensByNameFillsTheTemporaryFile)
{
    TempDir dir;
    const auto ziel = dir / "druck.pdf";
    const auto schreiben = [](const std::string& text) {
        return [text](const std::string& name) {
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            return bool(out << text);
        };
    };
    {
        const testsupport::Linkfalle falle({ziel});
        EXPECT_FALSE(platform::replaceFileByName(ziel, schreiben("neu")));
        EXPECT_TRUE(falle.unberuehrt());
    }
    EXPECT_FALSE(fs::is_symlink(ziel));
    EXPECT_EQ(readFile(ziel), "neu");
    EXPECT_TRUE(platform::replaceFileByName(ziel, [](const std::string&) { return false; }));
    EXPECT_EQ(readFile(ziel), "neu");
    EXPECT_EQ(namen(dir.path()), std::vector<std::string>{"druck.pdf"});

    const testsupport::Linkfalle falle({});
    platform::replaceFileByName(ziel, [&](const std::string& name) {
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind(platform::kTempPrefix, 0) == 0) {
                fs::remove(e.path());
                fs::create_symlink(falle.opfer(), e.path());
            }
        return schreiben("umgelenkt")(name);
    });
    EXPECT_TRUE(falle.unberuehrt());
}

// The temporary file is a fresh plain file under a name that differs from save to save.
TEST(ReplaceFile, TheTemporaryNameIsNewEachTime)
{
    TempDir dir;
    std::vector<std::string> gesehen;
    for (int i = 0; i < 2; ++i)
        ASSERT_FALSE(platform::replaceFile(dir / "a.ini", [&](std::ostream& out) {
            for (const auto& name : namen(dir.path()))
                if (name.rfind(".~a.ini.", 0) == 0) {
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name)));
                    gesehen.push_back(name);
                }
            return bool(out << "neu");
        }));
    ASSERT_EQ(gesehen.size(), 2u);
    EXPECT_NE(gesehen[0], gesehen[1]);
    EXPECT_EQ(namen(dir.path()), (std::vector<std::string>{"a.ini"}));
}

// A write-protected target is refused with a reason of its own, unless the caller says the user
// agreed; then it is replaced like any other.
TEST(ReplaceFile, AReadOnlyTargetIsReplacedOnlyWhenAllowed)
{
    TempDir dir;
    writeFile(dir / "quelle.ini", "neu");
    const auto schreiben = [](std::ostream& out) { return bool(out << "neu"); };
    using platform::ReadOnlyTarget;
    const std::function<std::error_code(ReadOnlyTarget)> wege[] = {
        [&](ReadOnlyTarget r) { return platform::replaceFile(dir / "a.ini", schreiben, r); },
        [&](ReadOnlyTarget r) { return platform::copyFile(dir / "quelle.ini", dir / "a.ini", r); },
    };
    for (const auto& weg : wege) {
        writeFile(dir / "a.ini", "alt");
        fs::permissions(dir / "a.ini", fs::perms::owner_read | fs::perms::group_read);
        EXPECT_TRUE(platform::isReadOnly(dir / "a.ini"));
        const std::error_code ec = weg(ReadOnlyTarget::Refuse);
        EXPECT_EQ(ec, platform::ReplaceError::ReadOnlyTarget);
        EXPECT_NE(ec.message().find("schreibgeschützt"), std::string::npos);
        EXPECT_EQ(readFile(dir / "a.ini"), "alt");
        EXPECT_EQ(namen(dir.path()), (std::vector<std::string>{"a.ini", "quelle.ini"}));
        EXPECT_FALSE(weg(ReadOnlyTarget::Replace));
        EXPECT_EQ(readFile(dir / "a.ini"), "neu");
        fs::remove(dir / "a.ini");
    }
    EXPECT_FALSE(platform::isReadOnly(dir / "fehlt.ini"));
}

namespace {

// Every way of writing, each putting "neu" at the target (a copy takes it from quelle).
using Weg = std::function<std::error_code(const fs::path& ziel, platform::ReadOnlyTarget)>;
std::vector<Weg> alleWege(const fs::path& quelle)
{
    writeFile(quelle, "neu");
    return {
        [](const fs::path& z, platform::ReadOnlyTarget r) {
            return platform::replaceFile(z, [](std::ostream& out) { return bool(out << "neu"); }, r);
        },
        [](const fs::path& z, platform::ReadOnlyTarget r) { return platform::replaceFile(z, std::string_view("neu"), r); },
        [quelle](const fs::path& z, platform::ReadOnlyTarget r) { return platform::copyFile(quelle, z, r); },
    };
}

} // namespace

// A link at the target itself is replaced by the new file, never written through.
TEST(ReplaceFile, ALinkAtTheTargetIsReplacedNotFollowed)
{
    TempDir dir;
    for (const auto& weg : alleWege(dir / "quelle.ini")) {
        const fs::path ziel = dir / "ziel.ini";
        const testsupport::Linkfalle falle({ziel});
        EXPECT_FALSE(weg(ziel, platform::ReadOnlyTarget::Refuse));
        EXPECT_TRUE(falle.unberuehrt());
        EXPECT_FALSE(fs::is_symlink(ziel));
        EXPECT_EQ(readFile(ziel), "neu");
        fs::remove(ziel);
    }
}

// A replaced file keeps who may read and write it: a private file stays private, a
// write-protected one the user agreed to replace stays write-protected. A new file gets the
// permissions a new file gets, whatever the source of a copy had.
TEST(ReplaceFile, AReplacedFileKeepsItsMode)
{
    TempDir dir;
    using P = fs::perms;
    const auto wege = alleWege(dir / "quelle.ini");
    fs::permissions(dir / "quelle.ini", P::owner_read | P::owner_write);
    for (const P modus : {P::owner_read | P::owner_write, P::owner_read | P::owner_write | P::group_read,
                          P::owner_read | P::owner_write | P::owner_exec, P::owner_read})
        for (std::size_t weg = 0; weg < wege.size(); ++weg) {
            SCOPED_TRACE(std::to_string(int(modus)) + " auf Weg " + std::to_string(weg));
            writeFile(dir / "a.ini", "alt");
            fs::permissions(dir / "a.ini", modus);
            EXPECT_FALSE(wege[weg](dir / "a.ini", platform::ReadOnlyTarget::Replace));
            EXPECT_EQ(readFile(dir / "a.ini"), "neu");
            EXPECT_EQ(testsupport::rechte(dir / "a.ini"), modus);
            fs::remove(dir / "a.ini");
        }
    const mode_t maske = ::umask(0);
    ::umask(maske);
    EXPECT_FALSE(platform::copyFile(dir / "quelle.ini", dir / "neu.ini"));
    EXPECT_EQ(testsupport::rechte(dir / "neu.ini"), P(0666 & ~maske));
}

// A file in the process's private folder goes with the process: it is written as every file is (a
// fresh temporary file renamed into place, a link at its name replaced, never followed), but its
// bytes are not waited onto the disk; a file anywhere else is. Each writer, each kind of target.
// A save ended by a crash or SIGKILL before its rename leaves a whole temporary file beside the
// target. A later save of the target removes it, and only it: no writer locks it. A temporary file
// a save writes now (locked until its rename), another target's, a name not made for a temporary file, a folder
// (the browser's put-aside) and a link under such a name stay, and so does what the link names.
TEST(ReplaceFile, AnEndedSavesTemporaryFileGoesAndALiveOneStays)
{
    TempDir dir, anderswo;
    const fs::path ziel = dir / "Angebot.wiv";
    writeFile(ziel, "alt");
    writeFile(anderswo / "fremd", "fremd");
    writeFile(dir / ".~Angebot.wiv.abcdefgh12.tmp", "ganz");
    const std::vector<std::string> bleiben = {".~Andere.wiv.abcdefgh12.tmp", ".~Angebot.wiv.abc.tmp",
                                              ".~Angebot.wiv.ABCDEFGH12.tmp", "Angebot.wiv.abcdefgh12.tmp",
                                              ".~Angebot.wiv.lebendig12.tmp"};
    for (const auto& name : bleiben) writeFile(dir / name, "x");
    fs::create_directory(dir / ".~Angebot.wiv.beiseite12.tmp");
    fs::create_symlink(anderswo / "fremd", dir / ".~Angebot.wiv.verweis123.tmp");
    const int lebendig = ::open((dir / ".~Angebot.wiv.lebendig12.tmp").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lebendig, 0);
    ASSERT_EQ(::flock(lebendig, LOCK_EX), 0);

    platform::removeStaleTemporaries(ziel);
    std::vector<std::string> erwartet = bleiben;
    erwartet.insert(erwartet.end(), {".~Angebot.wiv.beiseite12.tmp", ".~Angebot.wiv.verweis123.tmp", "Angebot.wiv"});
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(namen(dir.path()), erwartet);
    EXPECT_EQ(readFile(anderswo / "fremd"), "fremd");
    ::close(lebendig);

    // A save under way locks its temporary file while it writes it and until its rename, past the
    // close of the descriptor it wrote through: another save of the target leaves it.
    bool innen = false;
    const auto gesperrtUndGeblieben = [&](const fs::path& temporaer) {
        if (std::exchange(innen, true)) return;
        const int fd = ::open(temporaer.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "its writer holds it";
        ::close(fd);
        platform::removeStaleTemporaries(ziel);
        EXPECT_TRUE(fs::exists(temporaer));
    };
    for (const auto& [halt, inhalt] : {std::pair{&platform::setSyncHold, "neu"}, std::pair{&platform::setRenameHold, "neuer"}}) {
        SCOPED_TRACE(inhalt);
        innen = false;
        halt(gesperrtUndGeblieben);
        EXPECT_FALSE(platform::replaceFile(ziel, std::string_view(inhalt)));
        EXPECT_TRUE(innen);
        EXPECT_EQ(readFile(ziel), inhalt);
        halt({});
    }
}

TEST(ReplaceFile, AFileInThePrivateFolderIsNotSynced)
{
    TempDir dir;
    const std::string privat = platform::privaterOrdner();
    ASSERT_FALSE(privat.empty());
    std::vector<std::string> gesynct;
    platform::setSyncHold([&](const fs::path& temporaer) { gesynct.push_back(temporaer.parent_path().string()); });
    writeFile(dir / "fremd.bmp", "fremd");
    const std::function<std::error_code(const fs::path&)> schreiber[] = {
        [](const fs::path& z) { return platform::replaceFile(z, std::string_view("neu")); },
        [](const fs::path& z) {
            return platform::replaceFileByName(z, [](const std::string& name) { return bool(std::ofstream(name) << "neu"); });
        },
    };
    for (const auto& schreiben : schreiber) {
        gesynct.clear();
        fs::remove(fs::path(privat) / "tempVorne.bmp");
        fs::create_symlink(dir / "fremd.bmp", fs::path(privat) / "tempVorne.bmp");
        EXPECT_FALSE(schreiben(fs::path(privat) / "tempVorne.bmp"));
        EXPECT_FALSE(fs::is_symlink(fs::path(privat) / "tempVorne.bmp"));
        EXPECT_EQ(readFile(fs::path(privat) / "tempVorne.bmp"), "neu");
        EXPECT_EQ(readFile(dir / "fremd.bmp"), "fremd");
        EXPECT_TRUE(gesynct.empty()) << gesynct.front();
        EXPECT_FALSE(schreiben(dir / "bleibt.ini"));
        EXPECT_EQ(readFile(dir / "bleibt.ini"), "neu");
        EXPECT_EQ(gesynct, std::vector<std::string>{dir.path().string()});
    }
    EXPECT_EQ(namen(privat), std::vector<std::string>{"tempVorne.bmp"});
    platform::setSyncHold({});
    ProgrammzustandZuruecksetzen();
}

namespace {

// A user namespace of its own, in which the process is the user it was, with a mount namespace.
bool eigenerBenutzerraum()
{
    const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    return bool(std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1") &&
           bool(std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1");
}

// What a child that runs tun on the folder of a small file system of its own (64 KiB, in a mount
// namespace of its own) ends with: tun's number, or KeinNamensraum where the system lets it have
// none.
constexpr int KeinNamensraum = 20;
int aufEigenerPlatte(const std::function<int(const fs::path& ordner)>& tun)
{
    TempDir dir;
    const fs::path ordner = dir / "platte";
    fs::create_directory(ordner);
    const pid_t kind = ::fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        if (::unshare(CLONE_NEWNS) != 0 && !eigenerBenutzerraum()) ::_exit(KeinNamensraum);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("talv", ordner.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(KeinNamensraum);
        ::_exit(tun(ordner));
    }
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The first word of the file (empty when it cannot be read).
std::string erstesWort(const fs::path& datei)
{
    std::ifstream gelesen(datei);
    std::string inhalt;
    gelesen >> inhalt;
    return inhalt;
}

} // namespace

// A file on a read-only file system is not a write-protected file: no answer of the user's could
// replace it. The save is not asked about, it fails with the file system's reason, and the
// message says the disk is write-protected. Before, the file counted as write-protected ("Die
// Datei ist schreibgeschützt"). Shown in a child of its own, which mounts a small file system of
// its own read-only in a namespace of its own (where the system lets it; else skipped).
TEST(ReplaceFile, AReadOnlyFileSystemIsToldApartFromAWriteProtectedFile)
{
    enum Ausgang { Gut = 0, Gefragt = KeinNamensraum + 1, NichtAbgelehnt, FalscherGrund, Geaendert };
    const int ausgang = aufEigenerPlatte([](const fs::path& ordner) {
        const fs::path datei = ordner / "Angebot.pdf";
        { std::ofstream(datei) << "alt"; }
        if (::mount(nullptr, ordner.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return KeinNamensraum;
        if (platform::isReadOnly(datei)) return int(Gefragt);
        const std::error_code ec = platform::replaceFile(datei, std::string_view("neu"));
        if (!ec) return int(NichtAbgelehnt);
        if (platform::errorText(ec, platform::FileOperation::Write) != "Der Datenträger ist schreibgeschützt.") return int(FalscherGrund);
        return erstesWort(datei) == "alt" ? int(Gut) : int(Geaendert);
    });
    if (ausgang == KeinNamensraum) GTEST_SKIP() << "no mount namespace of its own here";
    EXPECT_EQ(ausgang, Gut) << "20 + (1: asked as a write-protected file, 2: not refused, 3: another reason, 4: changed)";
}

// A write that does not fit on the disk is told as a full disk, with what to do about it, and
// leaves the file as it was and nothing beside it. Shown on a small file system of the test's own
// (where the system lets it have one; else skipped).
TEST(ReplaceFile, AFullDiskIsToldAsSuch)
{
    enum Ausgang { Gut = 0, NichtAbgelehnt = KeinNamensraum + 1, FalscherGrund, Geaendert, Liegengeblieben };
    const int ausgang = aufEigenerPlatte([](const fs::path& ordner) {
        const fs::path datei = ordner / "tempVorne.bmp";
        { std::ofstream(datei) << "alt"; }
        const std::error_code ec = platform::replaceFile(datei, std::string(256 * 1024, 'x'));
        if (!ec) return int(NichtAbgelehnt);
        if (platform::errorText(ec, platform::FileOperation::Write) !=
            "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut.")
            return int(FalscherGrund);
        if (erstesWort(datei) != "alt") return int(Geaendert);
        return namen(ordner) == std::vector<std::string>{"tempVorne.bmp"} ? int(Gut) : int(Liegengeblieben);
    });
    if (ausgang == KeinNamensraum) GTEST_SKIP() << "no mount namespace of its own here";
    EXPECT_EQ(ausgang, Gut) << "20 + (1: not refused, 2: another reason, 3: changed, 4: something left beside it)";
}
