// A save into a share not mounted is refused, and the browser's line says so, however the folder
// is reached: the mount point a link written with a closing "/", or "Vorlagen" itself a link above
// the mount point the table names. Folders are named from "Vorlagen", as the delete names
// templates. Mounted, the folder below the share is an ordinary one.
#include "core/TALVDeklarationen.h"
#include "platform/common/Einhaengepunkte.h"
#include "support/TestSupport.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Netzablage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(Netzablage, DerOrtZaehltWieDasSystemIhnFindet)
{
    const std::string weg = " eines Netzlaufwerks, das gerade nicht verbunden (nicht eingehängt) ist: ";
    const struct {
        const char* was;
        // Builds Vorlagen/Netzablage in echt; returns the name the table gives the mount point
        // and the folder the share is mounted on.
        std::function<std::pair<fs::path, fs::path>(const fs::path& echt)> bauen;
    } faelle[] = {
        {"Netzablage ein Link mit /",
         [](const fs::path& e) {
             fs::create_directories(e / "Vorlagen");
             fs::create_directories(e / "mnt" / "Kunden");
             fs::create_directory_symlink((e / "mnt").string() + "/", e / "Vorlagen" / "Netzablage");
             return std::pair(e / "Vorlagen" / "Netzablage", e / "mnt");
         }},
        {"Vorlagen ein Link über dem Einhängepunkt",
         [](const fs::path& e) {
             fs::create_directories(e / "srv" / "vorlagen" / "Netzablage" / "Kunden");
             fs::create_directory_symlink((e / "srv" / "vorlagen").string() + "/", e / "Vorlagen");
             return std::pair(e / "srv" / "vorlagen" / "Netzablage", e / "srv" / "vorlagen" / "Netzablage");
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        TempDir t;
        const fs::path echt = fs::canonical(t.path());
        const auto [genannt, mnt] = f.bauen(echt);
        TALVDeklarationen::ProgrammPfad = echt.string() + "/";
        const fs::path netzablage = echt / "Vorlagen" / "Netzablage", kunden = netzablage / "Kunden";
        testsupport::writeFile(t / "fstab", "//server/a " + genannt.string() + " cifs noauto 0 0\n");
        const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
        testsupport::writeFile(t / "mountinfo", wurzel);
        Einhaengepunkte::Aktuelle() = {(t / "fstab").string(), {}, (t / "mountinfo").string()};

        EXPECT_EQ(Netzablage::SpeichernAbgelehnt((kunden / "Kunde.wiv").string()),
                  "Die Vorlage wird nicht gespeichert. Der Ordner \"Netzablage/Kunden\" liegt im Einhängepunkt "
                  "\"Netzablage\"" + weg + "Gespeichert würde sie in den Ordner darunter auf diesem Rechner, den das "
                  "Netzlaufwerk verdeckt, sobald es verbunden ist. Verbinden Sie das Netzlaufwerk (hängen Sie es ein) "
                  "und speichern Sie dann erneut, oder wählen Sie einen anderen Ordner.");
        EXPECT_EQ(Netzablage::OrdnerHinweis(netzablage.string() + "/"),
                  "Der Ordner \"Netzablage\" ist der Einhängepunkt" + weg + "Die Liste zeigt nicht die Vorlagen des "
                  "Netzlaufwerks, nur was auf diesem Rechner im Ordner darunter liegt. Verbinden Sie das Netzlaufwerk "
                  "(hängen Sie es ein), schließen Sie dieses Fenster und öffnen Sie es dann erneut.");
        EXPECT_EQ(Netzablage::SpeichernAbgelehnt((echt / "Vorlagen" / "Kunde.wiv").string()), "");

        testsupport::writeFile(t / "mountinfo", wurzel + "36 22 0:33 / " + mnt.string() + " rw - cifs //server/a rw\n");
        EXPECT_EQ(Netzablage::SpeichernAbgelehnt((kunden / "Kunde.wiv").string()), "") << "mounted";
        EXPECT_EQ(Netzablage::OrdnerHinweis(kunden.string()), "") << "mounted";
    }
}

// A file the run saw is kept under the name that led to it, and later read where the system's own
// lookup leads: "link/../Angebot.wiv" is the file beside the link's target, not one beside the link.
TEST(Netzablage, EineGeseheneVorlageIstDortWoIhrNameHinfuehrt) {
    testsupport::TempDir d;
    fs::create_directories(d / "echt" / "unter");
    testsupport::writeFile(d / "echt" / "Angebot.wiv", "x");
    fs::create_directory_symlink(d / "echt" / "unter", d / "link");
    Angebotszuordnung::Gesehene().clear();
    Angebotszuordnung::Gesehen((d / "link" / ".." / "Angebot.wiv").string());
    ASSERT_EQ(Angebotszuordnung::Gesehene().size(), 1u);
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(Angebotszuordnung::Gesehene()[0], d / "echt" / "Angebot.wiv", ec))
        << Angebotszuordnung::Gesehene()[0] << " " << ec.message();
    Angebotszuordnung::Gesehene().clear();
}
