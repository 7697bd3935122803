// The names a save refuses before it writes or asks anything: at the edges of what a Linux file
// system takes (counted in bytes, where "ä" takes two), and a name a folder has.
#include "platform/common/Dateiname.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string zuLang = "Der Dateiname ist zu lang. Wählen Sie einen kürzeren Namen.";
const std::string ae = "\xC3\xA4"; // "ä": two bytes

std::string mal(const std::string& teil, std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += teil;
    return s;
}

// An absolute path of exactly n bytes (n from 4086 to 4336) ending in ".rtf": sixteen folders of
// 254 bytes each (ordner, "a" or "ä" repeated), then the file's name, each part a name a file
// system takes.
std::string pfadMitBytes(std::size_t n, const std::string& ordner)
{
    const std::string pfad = mal("/" + ordner, 16) + "/";
    return pfad + std::string(n - pfad.size() - 4, 'b') + ".rtf";
}

} // namespace

// A name of 255 bytes is a name, one of 256 is not, whether it is the file's or a folder's and
// however many bytes its letters take; a path of 4095 bytes is a path, one of 4096 is not.
TEST(Dateiname, TooLongIsCountedInBytesToTheEdgesOfTheFileSystem)
{
    const struct {
        const char* was;
        std::string datei;
        bool abgelehnt;
    } faelle[] = {
        {"a name of 255 letters", "/ordner/" + std::string(251, 'a') + ".rtf", false},
        {"a name of 256 letters", "/ordner/" + std::string(252, 'a') + ".rtf", true},
        {"a name of 255 bytes with \"ä\"", "/ordner/" + mal(ae, 125) + "a.rtf", false},
        {"a name of 256 bytes with \"ä\" (130 letters)", "/ordner/" + mal(ae, 126) + ".rtf", true},
        {"a folder's name of 255 bytes", "/" + std::string(255, 'a') + "/kurz.rtf", false},
        {"a folder's name of 256 bytes", "/" + mal(ae, 128) + "/kurz.rtf", true},
        {"a path of 4095 bytes", pfadMitBytes(4095, std::string(254, 'a')), false},
        {"a path of 4096 bytes", pfadMitBytes(4096, std::string(254, 'a')), true},
        {"a path of 4095 bytes with \"ä\"", pfadMitBytes(4095, mal(ae, 127)), false},
        {"a path of 4096 bytes with \"ä\"", pfadMitBytes(4096, mal(ae, 127)), true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(platform::dateinameZuLang(fall.datei), fall.abgelehnt) << fall.datei.size() << " bytes";
        EXPECT_EQ(platform::dateinameAbgelehnt(fall.datei, ".rtf"), fall.abgelehnt ? zuLang : "");
    }
}

// A folder of the name, or a link to one, is refused at once, naming it: no file can replace it.
// A file there, or a link to nothing, is a name (the save asks before it replaces it).
TEST(Dateiname, AFoldersNameIsRefusedAtOnce)
{
    testsupport::TempDir ordner;
    fs::create_directory(ordner / "Mappe.rtf");
    fs::create_directory_symlink(ordner / "Mappe.rtf", ordner / "Verweis.rtf");
    testsupport::writeFile(ordner / "Datei.rtf", "alt");
    fs::create_symlink(ordner / "fehlt", ordner / "Ins Leere.rtf");
    const struct {
        const char* name;
        std::string grund;
    } faelle[] = {
        {"Mappe.rtf", "„Mappe.rtf“ ist ein Ordner. Wählen Sie einen anderen Namen für die Datei."},
        {"Verweis.rtf", "„Verweis.rtf“ ist ein Ordner. Wählen Sie einen anderen Namen für die Datei."},
        {"Datei.rtf", ""},
        {"Ins Leere.rtf", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(platform::dateinameAbgelehnt((ordner / fall.name).string(), ".rtf"), fall.grund);
    }
}

// A name typed for a save loses the blanks at its end, which nobody sees, before its ending is
// added: never a second ending after a blank, never a blank before the ending the user did not
// type there. Blanks inside the name, and a blank before an ending typed, stay.
TEST(Dateiname, ATypedNameLosesItsBlanksAtTheEndBeforeItsEnding)
{
    struct Fall {
        const char *getippt, *datei;
    };
    for (const Fall& f : {Fall{"/a/Hinten Leer.rtf ", "/a/Hinten Leer.rtf"}, Fall{"/a/Hinten Leer ", "/a/Hinten Leer.rtf"},
                          Fall{"/a/Hinten Leer.RTF \t ", "/a/Hinten Leer.RTF"}, Fall{"/a/Hinten Leer", "/a/Hinten Leer.rtf"},
                          Fall{"/a/Vorne .rtf", "/a/Vorne .rtf"}, Fall{"/a/In der Mitte.rtf", "/a/In der Mitte.rtf"},
                          Fall{"/a/Nur.rtf.bak  ", "/a/Nur.rtf.bak.rtf"}, Fall{"/a/   ", "/a/.rtf"}, Fall{"", ".rtf"}}) {
        EXPECT_EQ(platform::getippteDatei(f.getippt, ".rtf"), f.datei) << '"' << f.getippt << '"';
    }
    // A name of blanks only stays a name the save refuses as blank.
    EXPECT_EQ(platform::dateinameAbgelehnt(platform::getippteDatei("/a/   ", ".rtf"), ".rtf").rfind("Der Dateiname ist leer", 0), 0u);
}
