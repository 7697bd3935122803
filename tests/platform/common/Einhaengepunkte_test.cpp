// The mount points the system names and whether each is mounted: the lines of fstab that name
// one (and those that do not), the Where= of units, the kernel's table with its escapes, and a
// mount point named through a link in its parent or as a link itself, and tables that cannot be
// read.
#include "platform/common/Einhaengepunkte.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::TempDir;
using Namen = std::vector<std::string>;

namespace {

// Vorlagen/Netzablage in echt, a link to ziel as written; the name the table gives it.
fs::path linkNach(const std::string& ziel, const fs::path& echt)
{
    fs::create_directory_symlink(ziel, echt / "Vorlagen" / "Netzablage");
    return echt / "Vorlagen" / "Netzablage";
}

} // namespace

TEST(Einhaengepunkte, FstabNenntNurEinhaengepunkte)
{
    const struct {
        const char* was;
        const char* zeile;
        Namen punkte;
    } faelle[] = {
        {"ein Netzlaufwerk", "//server/freigabe /srv/Vorlagen/Netz cifs credentials=/etc/x,noauto 0 0", {"/srv/Vorlagen/Netz"}},
        {"eine Quelle UUID=", "UUID=0a1b-2c3d /mnt/usb vfat noauto,user 0 0", {"/mnt/usb"}},
        {"eine Quelle LABEL=, Tabs", "LABEL=Archiv\t/mnt/archiv\text4\tdefaults\t0\t2", {"/mnt/archiv"}},
        {"Leerzeichen als \\040", "server:/a /mnt/Kunde\\040Sym nfs defaults 0 0", {"/mnt/Kunde Sym"}},
        {"ein Tab als \\011, ein Backslash als \\134", "x /mnt/a\\011b\\134c nfs defaults", {"/mnt/a\tb\\c"}},
        {"ein schließender Schrägstrich", "server:/b /mnt/netz/ nfs defaults 0 0", {"/mnt/netz"}},
        {"doppelte Schrägstriche und ..", "server:/c /mnt//x/../netz nfs defaults", {"/mnt/netz"}},
        {"die Wurzel", "UUID=1 / ext4 errors=remount-ro 0 1", {"/"}},
        {"ein Kommentar", "# /dev/sdb1 /mnt/alt ext4 defaults 0 0", {}},
        {"ein eingerückter Kommentar", "   #server:/d /mnt/d nfs", {}},
        {"swap mit none", "UUID=2 none swap sw 0 0", {}},
        {"swap als Einhängepunkt", "/dev/sda3 swap swap defaults 0 0", {}},
        {"swap auf einem Pfad", "/swapfile /swapfile swap defaults 0 0", {}},
        {"none bei tmpfs", "tmpfs none tmpfs defaults 0 0", {}},
        {"eine Leerzeile", "   \t ", {}},
        {"nur ein Feld", "/dev/sdc1", {}},
        {"ein relativer Pfad", "server:/e netz nfs defaults", {}},
        {"Windows-Zeilenende", "server:/f /mnt/f nfs defaults 0 0\r", {"/mnt/f"}},
    };
    std::string ganz;
    Namen alle;
    for (const auto& f : faelle) {
        EXPECT_EQ(Einhaengepunkte::AusFstab(f.zeile), f.punkte) << f.was;
        ganz += std::string(f.zeile) + "\n";
        alle.insert(alle.end(), f.punkte.begin(), f.punkte.end());
    }
    EXPECT_EQ(Einhaengepunkte::AusFstab(ganz), alle) << "the lines together";
}

TEST(Einhaengepunkte, UnitsUndKernelTabelle)
{
    const struct {
        const char* was;
        const char* text;
        const char* wo;
    } units[] = {
        {"eine mount-Unit", "[Unit]\nDescription=Netz\n\n[Mount]\nWhat=//server/a\nWhere=/srv/Netz\nType=cifs\n", "/srv/Netz"},
        {"Leerzeichen um =, im Pfad", "[Automount]\n  Where = /srv/Kunde Sym/ \n", "/srv/Kunde Sym"},
        {"ein Kommentar", "[Mount]\n#Where=/srv/alt\n;Where=/srv/alt2\n", ""},
        {"keine Where=", "[Mount]\nWhat=/dev/sdb1\n", ""},
        {"WhereX= ist ein anderer Schlüssel", "[Mount]\nWhereX=/srv/x\n", ""},
    };
    for (const auto& u : units) EXPECT_EQ(Einhaengepunkte::AusUnit(u.text), u.wo) << u.was;

    const std::string mountinfo = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n"
                                  "36 22 0:33 / /srv/Kunde\\040Sym rw,relatime - cifs //server/a rw\n"
                                  "37 22 0:34 /sub /mnt/netz rw shared:5 - nfs server:/b rw\n"
                                  "kaputt\n";
    EXPECT_EQ(Einhaengepunkte::AusMountinfo(mountinfo), (Namen{"/", "/srv/Kunde Sym", "/mnt/netz"}));
}

// A test's own tables: what fstab and the units name, against what its mountinfo holds. The
// parent of a mount point may be named through a link (/home a link to /data/home): the kernel
// names where it lies.
TEST(Einhaengepunkte, NichtEingehaengtIstWasGenanntUndNichtEingehaengtIst)
{
    TempDir t;
    const fs::path daten = t / "data", link = t / "home";
    fs::create_directories(daten / "netz");
    fs::create_directories(daten / "usb");
    fs::create_directories(daten / "da");
    fs::create_directory_symlink(daten, link);
    fs::create_directories(t / "units" / "etc");
    fs::create_directories(t / "units" / "lib");
    const fs::path echt = fs::canonical(daten);
    testsupport::writeFile(t / "fstab", "# Netz\nserver:/a " + (link / "netz").string() + "/ nfs noauto 0 0\n" +
                                           "server:/b " + (link / "da").string() + " nfs defaults 0 0\n");
    // A unit below in the order counts only where none of its name comes before it: the
    // administrator's link to /dev/null masks the system's unit.
    testsupport::writeFile(t / "units" / "lib" / "usb.automount", "[Automount]\nWhere=" + (link / "usb").string() + "\n");
    testsupport::writeFile(t / "units" / "lib" / "maskiert.mount", "[Mount]\nWhere=" + (echt / "maskiert").string() + "\n");
    fs::create_symlink("/dev/null", t / "units" / "etc" / "maskiert.mount");
    testsupport::writeFile(t / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n36 22 0:33 / " + (echt / "da").string() +
                                                " rw - nfs server:/b rw\n");
    Einhaengepunkte::Quellen quellen{(t / "fstab").string(),
                                     {(t / "units" / "etc").string(), (t / "units" / "lib").string()},
                                     (t / "mountinfo").string()};

    const auto tabelle = Einhaengepunkte::Tabelle::Lesen(quellen);
    EXPECT_EQ(tabelle.Ausgehaengte(), (std::set<fs::path>{echt / "netz", echt / "usb"}));
    EXPECT_TRUE(tabelle.NichtEingehaengt(echt / "netz"));
    EXPECT_TRUE(tabelle.NichtEingehaengt(echt / "netz" / "Kunden")) << "below one";
    EXPECT_FALSE(tabelle.NichtEingehaengt(echt / "netzwerk")) << "a name that only begins alike";
    EXPECT_FALSE(tabelle.NichtEingehaengt(echt / "da")) << "mounted";
    EXPECT_FALSE(tabelle.NichtEingehaengt(echt));

    // Whether it is mounted cannot be told without the kernel's table: every one named counts.
    quellen.Mountinfo = (t / "fehlt").string();
    EXPECT_EQ(Einhaengepunkte::Tabelle::Lesen(quellen).Ausgehaengte(), (std::set<fs::path>{echt / "netz", echt / "usb", echt / "da"}));
    // Nothing named, nothing away.
    EXPECT_TRUE(Einhaengepunkte::Tabelle::Lesen({(t / "fehlt").string(), {}, (t / "mountinfo").string()}).Ausgehaengte().empty());
}

// The table names the mount point through a link of its own (Vorlagen/Netzablage, a link to the
// folder the share is mounted on; mount follows it): the folder it leads to counts, links of
// links too, and the kernel lists the share where it lies. Mounted there, it counts as mounted.
TEST(Einhaengepunkte, EinLinkAlsEinhaengepunktZaehltMitSeinemZiel)
{
    TempDir t;
    const fs::path echt = fs::canonical(t.path());
    fs::create_directories(echt / "mnt" / "netz");
    fs::create_directories(echt / "Vorlagen");
    fs::create_directory_symlink(echt / "mnt" / "netz", echt / "Vorlagen" / "Zwischen");
    fs::create_directory_symlink("Zwischen", echt / "Vorlagen" / "Netzablage"); // relative, a link to a link
    const fs::path genannt = echt / "Vorlagen" / "Netzablage";
    testsupport::writeFile(t / "fstab", "//server/a " + genannt.string() + " cifs noauto 0 0\n");
    const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
    testsupport::writeFile(t / "mountinfo", wurzel);
    const Einhaengepunkte::Quellen quellen{(t / "fstab").string(), {}, (t / "mountinfo").string()};

    const auto tabelle = Einhaengepunkte::Tabelle::Lesen(quellen);
    EXPECT_TRUE(tabelle.NichtEingehaengt(echt / "mnt" / "netz")) << "where the link leads";
    EXPECT_TRUE(tabelle.NichtEingehaengt(echt / "mnt" / "netz" / "Kunden"));
    EXPECT_TRUE(tabelle.NichtEingehaengt(genannt)) << "as written";
    EXPECT_EQ(tabelle.Einhaengepunkt(echt / "mnt" / "netz"), std::optional(genannt)) << "named as the table names it";
    EXPECT_FALSE(tabelle.NichtEingehaengt(echt / "mnt"));
    EXPECT_TRUE(tabelle.Ungelesen().empty());

    testsupport::writeFile(t / "mountinfo", wurzel + "36 22 0:33 / " + (echt / "mnt" / "netz").string() + " rw - cifs //server/a rw\n");
    EXPECT_TRUE(Einhaengepunkte::Tabelle::Lesen(quellen).Ausgehaengte().empty()) << "mounted where the link leads";
}

// However the link to the mount folder is written, the mount point counts where the system's
// lookup leads: a closing "/", "/.", a relative target, a chain of links, a relative target
// through another link and "..", a link above the mount point. Away, the folder it leads to and
// one below it count as not mounted, asked where the system leads (Ort) or where they lie
// (canonical); mounted there, nothing counts, and a folder below the share is an ordinary one.
TEST(Einhaengepunkte, JedeFormDesLinksFuehrtZumEinhaengepunkt)
{
    const struct {
        const char* was;
        // Builds the links in echt, which holds ext/mnt/Kunden and Vorlagen; returns the name the
        // table gives the mount point.
        std::function<fs::path(const fs::path& echt)> bauen;
    } faelle[] = {
        {"ein schließender /", [](const fs::path& e) { return linkNach((e / "ext" / "mnt").string() + "/", e); }},
        {"/. am Ende", [](const fs::path& e) { return linkNach((e / "ext" / "mnt").string() + "/.", e); }},
        {"relativ mit /", [](const fs::path& e) { return linkNach("../ext/mnt/", e); }},
        {"eine Kette, der erste Link mit /",
         [](const fs::path& e) {
             fs::create_directory_symlink("ext/mnt", e / "zwischen");
             return linkNach((e / "zwischen").string() + "/", e);
         }},
        {"relativ durch einen Link und ..",
         [](const fs::path& e) {
             fs::create_directories(e / "ext2" / "mnt"); // where the letters lead
             fs::create_directories(e / "ext" / "sub");
             fs::create_directory_symlink(e / "ext" / "sub", e / "ext2" / "lsub");
             return linkNach("../ext2/lsub/../mnt", e);
         }},
        {"ein Link über dem Einhängepunkt",
         [](const fs::path& e) {
             fs::remove(e / "Vorlagen");
             fs::create_directories(e / "srv" / "vorlagen" / "Netzablage" / "Kunden");
             fs::create_directory_symlink(e / "srv" / "vorlagen", e / "Vorlagen");
             return e / "srv" / "vorlagen" / "Netzablage";
         }},
    };
    for (const auto& f : faelle) {
        TempDir t;
        const fs::path echt = fs::canonical(t.path());
        fs::create_directories(echt / "ext" / "mnt" / "Kunden");
        fs::create_directories(echt / "Vorlagen");
        const fs::path genannt = f.bauen(echt);
        // The folder the share is mounted on, and one below it as the user reaches it.
        const fs::path mnt = fs::canonical(genannt), kunden = echt / "Vorlagen" / "Netzablage" / "Kunden";
        testsupport::writeFile(t / "fstab", "//server/a " + genannt.string() + " cifs noauto 0 0\n");
        const std::string wurzel = "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n";
        testsupport::writeFile(t / "mountinfo", wurzel);
        const Einhaengepunkte::Quellen quellen{(t / "fstab").string(), {}, (t / "mountinfo").string()};

        const auto weg = Einhaengepunkte::Tabelle::Lesen(quellen);
        EXPECT_EQ(weg.Ort(kunden), mnt / "Kunden") << f.was;
        EXPECT_EQ(weg.Einhaengepunkt(weg.Ort(kunden)), std::optional(genannt)) << f.was;
        EXPECT_TRUE(weg.NichtEingehaengt(fs::canonical(kunden))) << f.was;
        EXPECT_TRUE(weg.NichtEingehaengt(mnt)) << f.was;

        testsupport::writeFile(t / "mountinfo", wurzel + "36 22 0:33 / " + mnt.string() + " rw - cifs //server/a rw\n");
        const auto da = Einhaengepunkte::Tabelle::Lesen(quellen);
        EXPECT_EQ(da.Ausgehaengte(), std::set<fs::path>{}) << f.was << ": mounted";
        EXPECT_FALSE(da.NichtEingehaengt(da.Ort(kunden))) << f.was << ": mounted";
    }
}

// Nothing inside a share that is mounted is looked at (a share that hangs would hang the look): a
// link there is taken as the folder its name gives, while one on a disk of the computer's own is
// followed.
TEST(Einhaengepunkte, InEinerFreigabeWirdNichtsAngesehen)
{
    TempDir t;
    const fs::path echt = fs::canonical(t.path());
    fs::create_directories(echt / "mnt" / "sub");
    fs::create_directory_symlink(echt / "mnt" / "sub", echt / "mnt" / "link");
    testsupport::writeFile(t / "fstab", "");
    const auto mit = [&](const std::string& typ) {
        testsupport::writeFile(t / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n36 22 0:33 / " +
                                                    (echt / "mnt").string() + " rw - " + typ + " quelle rw\n");
        return Einhaengepunkte::Tabelle::Lesen({(t / "fstab").string(), {}, (t / "mountinfo").string()});
    };
    EXPECT_EQ(mit("nfs4").Ort(echt / "mnt" / "link" / "x"), echt / "mnt" / "link" / "x");
    EXPECT_EQ(mit("fuse.sshfs").Ort(echt / "mnt" / "link"), echt / "mnt" / "link");
    EXPECT_EQ(mit("ext4").Ort(echt / "mnt" / "link" / "x"), echt / "mnt" / "sub" / "x");
}

// A table that is there but cannot be read is unknown, never "names nothing": a link that loops
// (the system cannot open it, as for a file the user may not read), a unit folder that is a file.
// One that is not there names nothing, as does a unit masked by a link to /dev/null.
TEST(Einhaengepunkte, EineUnlesbareTabelleIstUnbekannt)
{
    TempDir t;
    fs::create_symlink(t / "fstab", t / "fstab"); // ELOOP
    testsupport::writeFile(t / "keinOrdner", "");
    fs::create_directories(t / "units");
    fs::create_symlink("/dev/null", t / "units" / "maskiert.mount");
    testsupport::writeFile(t / "mountinfo", "22 1 0:21 / / rw - ext4 /dev/sda1 rw\n");
    const std::string mountinfo = (t / "mountinfo").string();
    const struct {
        const char* was;
        Einhaengepunkte::Quellen quellen;
        Namen ungelesen;
    } faelle[] = {
        {"fstab nicht zu öffnen", {(t / "fstab").string(), {}, mountinfo}, {(t / "fstab").string()}},
        {"ein Unitordner, der eine Datei ist",
         {(t / "fehlt").string(), {(t / "keinOrdner").string()}, mountinfo},
         {(t / "keinOrdner").string()}},
        {"fstab ein Ordner", {(t / "units").string(), {}, mountinfo}, {(t / "units").string()}},
        {"nichts da, eine maskierte Unit",
         {(t / "fehlt").string(), {(t / "fehlt2").string(), (t / "units").string()}, mountinfo},
         {}},
    };
    for (const auto& f : faelle) {
        const auto tabelle = Einhaengepunkte::Tabelle::Lesen(f.quellen);
        EXPECT_EQ(tabelle.Ungelesen(), f.ungelesen) << f.was;
        EXPECT_TRUE(tabelle.Ausgehaengte().empty()) << f.was;
    }
    // The user may not read it: only where the permission is checked at all (not for root).
    if (::geteuid() != 0) {
        testsupport::writeFile(t / "geschuetzt", "//server/a /mnt/a cifs noauto 0 0\n");
        fs::permissions(t / "geschuetzt", fs::perms::none);
        EXPECT_EQ(Einhaengepunkte::Tabelle::Lesen({(t / "geschuetzt").string(), {}, mountinfo}).Ungelesen(),
                  Namen{(t / "geschuetzt").string()});
    }
}
