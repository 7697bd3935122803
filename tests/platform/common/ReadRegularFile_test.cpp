// Files read by a name the program did not make: only regular files within the bound for their
// kind are read; pipes and devices are refused at once, in German.
#include "platform/common/ErrorText.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using platform::BeyondBound;
using platform::ReadError;
using platform::readRegularFile;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(ReadRegularFile, ReadsARegularFileWithinItsBound)
{
    TempDir dir;
    writeFile(dir / "a.ini", "[A]\nx=1\n");
    writeFile(dir / "leer.ini", "");
    fs::create_symlink(dir / "a.ini", dir / "link.ini");
    EXPECT_EQ(readRegularFile(dir / "a.ini", 8).bytes, "[A]\nx=1\n");
    EXPECT_EQ(readRegularFile(dir / "link.ini", 100).bytes, "[A]\nx=1\n");
    const auto leer = readRegularFile(dir / "leer.ini", 100);
    EXPECT_TRUE(leer);
    EXPECT_EQ(leer.bytes, "");

    const auto zuGross = readRegularFile(dir / "a.ini", 7);
    EXPECT_EQ(zuGross.error, ReadError::TooLarge);
    EXPECT_TRUE(zuGross.bytes.empty());
    EXPECT_EQ(zuGross.message, "Die Datei „" + (dir / "a.ini").string() + "“ ist größer als 7 Byte und wird nicht gelesen.");
    // A header is the beginning of a file of any size.
    EXPECT_EQ(readRegularFile(dir / "a.ini", 3, BeyondBound::Cut).bytes, "[A]");

    // A file may hold more than it measured (one that grows while it is read; the system's own
    // files measure 0): the bound holds for what is read, never only for what was measured.
    const auto status = readRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status) << status.message;
    EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
    EXPECT_EQ(readRegularFile("/proc/self/status", 16).error, ReadError::TooLarge);

    // Into a byte array (a document's pictures, kept as read; one that held a longer file before):
    // the same bytes, all of a file that holds more than it measured, none of one refused.
    auto inBytes = [](const fs::path& pfad, std::uintmax_t grenze, QByteArray& bytes) {
        platform::ReadResult r;
        const int fd = platform::openRegularFile(pfad, r);
        if (fd < 0) return r;
        r = platform::readOpenFile(fd, pfad, grenze, bytes);
        ::close(fd);
        return r;
    };
    QByteArray bytes;
    ASSERT_TRUE(inBytes("/proc/self/status", 1 << 20, bytes));
    EXPECT_TRUE(bytes.contains("Name:"));
    EXPECT_TRUE(inBytes(dir / "a.ini", 8, bytes));
    EXPECT_EQ(bytes, "[A]\nx=1\n");
    EXPECT_EQ(inBytes(dir / "a.ini", 7, bytes).error, ReadError::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
}

// Each is refused at once with a German message naming the file and what it is; before, a pipe
// kept the reader in open() for good and /dev/zero, whose size reads 0, was read without end.
TEST(ReadRegularFile, RefusesPipesDevicesAndFolders)
{
    TempDir dir;
    testsupport::Fifo pipe;
    fs::create_symlink("/dev/zero", dir / "null.glb");
    fs::create_directory(dir / "ordner");
    testsupport::socketDatei(dir / "socket.ini");
    struct Fall {
        fs::path pfad;
        std::string art;
    };
    const std::vector<Fall> faelle = {
        {pipe.path(), "eine benannte Pipe (FIFO)"},
        {"/dev/zero", "eine Gerätedatei"},
        {dir / "null.glb", "eine Gerätedatei"},
        {dir / "ordner", "ein Ordner"},
        {dir / "socket.ini", "ein Socket"}, // cannot even be opened: the system says only "no such device"
    };
    for (const auto& fall : faelle)
        for (const auto beyond : {BeyondBound::Refuse, BeyondBound::Cut}) {
            platform::ReadResult r;
            EXPECT_TRUE(testsupport::endetRechtzeitig([&] { r = readRegularFile(fall.pfad, 1 << 20, beyond); }, {pipe.path()}))
                << fall.pfad;
            EXPECT_EQ(r.error, ReadError::NotRegular) << fall.pfad;
            EXPECT_EQ(r.message, "Die Datei „" + fall.pfad.string() + "“ ist " + fall.art +
                                     " und keine gewöhnliche Datei; sie wird nicht gelesen.");
        }
}

// The system's reasons reach the user in German, never in the system's English.
TEST(ReadRegularFile, SaysTheSystemsReasonsInGerman)
{
    TempDir dir;
    const fs::path langerName = dir / (std::string(256, 'a') + ".ini");
    const auto lang = readRegularFile(langerName, 100);
    EXPECT_EQ(lang.message, "Die Datei „" + langerName.string() + "“ kann nicht gelesen werden: Der Dateiname ist zu lang.");
    const auto fehlt = readRegularFile(dir / "fehlt.ini", 100);
    EXPECT_TRUE(fehlt.missing());
    EXPECT_EQ(fehlt.reason, "Die Datei oder der Ordner ist nicht vorhanden.");

    // The safe writer's failures, through the same texts.
    const auto ec = platform::replaceFile(langerName, "x");
    EXPECT_EQ(platform::errorText(ec), "Der Dateiname ist zu lang.");
    EXPECT_EQ(platform::errorText(std::error_code(ENOSPC, std::system_category())), "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut.");
    EXPECT_EQ(platform::errorText(platform::ReplaceError::ReadOnlyTarget), "Die Datei ist schreibgeschützt und wurde nicht ersetzt.");
    EXPECT_EQ(platform::errorText(std::error_code(EHWPOISON, std::generic_category())), "Das System meldet den Fehler 133.");
}

// A file opened through a link is where the link led when it was opened: a link turned elsewhere
// afterwards changes neither the place the open file reports nor what is read from it, so a
// caller that checks that place checks the file it reads.
TEST(ReadRegularFile, AnOpenFileIsWhereItWasOpened)
{
    TempDir innen, aussen;
    writeFile(innen / "bild.png", "innen");
    writeFile(aussen / "fremd.png", "aussen");
    fs::create_symlink(innen / "bild.png", innen / "link.png");
    platform::ReadResult abgelehnt;
    const int fd = platform::openRegularFile(innen / "link.png", abgelehnt);
    ASSERT_GE(fd, 0) << abgelehnt.message;
    fs::remove(innen / "link.png");
    fs::create_symlink(aussen / "fremd.png", innen / "link.png");
    EXPECT_EQ(platform::openFilePath(fd), fs::canonical(innen / "bild.png"));
    EXPECT_EQ(platform::readOpenFile(fd, innen / "link.png", 100).bytes, "innen");

    // Removed, it lies nowhere, though the system names it "… (deleted)" and that name exists.
    fs::remove(innen / "bild.png");
    writeFile(innen / "bild.png (deleted)", "anderes");
    EXPECT_EQ(platform::openFilePath(fd), fs::path());
    ::close(fd);
}
