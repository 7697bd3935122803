#pragma once
// The folders the system names as mount points (a line of /etc/fstab, the Where= of a systemd
// mount or automount unit) and whether each is mounted now (the kernel's table,
// /proc/self/mountinfo). A share not mounted at the moment leaves an empty folder at its mount
// point, which reads like any empty folder: only these tables tell the two apart. A share
// mounted by hand, which no table names, leaves nothing to tell once it is unmounted.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Einhaengepunkte {

// Where the tables are read: the system's own, unless a test gives its own. Program state: the
// reset gives the system's back.
struct Quellen {
    std::string Fstab = "/etc/fstab";
    // In the order systemd lets one unit of a name hide another: the administrator's first.
    std::vector<std::string> Unitordner = {"/etc/systemd/system", "/run/systemd/system", "/usr/lib/systemd/system"};
    std::string Mountinfo = "/proc/self/mountinfo";
};
Quellen& Aktuelle();

// The mount points an fstab-like text names: the second field of each line, its octal escapes
// ("\040" for a blank) decoded, lexically normal and without a closing "/". Comments, swap and
// "none" name none, nor does a field that is no absolute path.
std::vector<std::string> AusFstab(std::string_view text);
// The Where= of a mount or automount unit's text; "" where it names none.
std::string AusUnit(std::string_view text);
// The mount points of a mountinfo-like text (its fifth field, decoded and normal as above).
std::vector<std::string> AusMountinfo(std::string_view text);

// The kernel's table of mounts, and where a path leads as the system's own lookup goes, name by
// name: "." stays, ".." goes up from where the path has led so far, a link's target (read by
// itself, relative to the link's folder) goes in front of the names left, as many links as the
// system follows. A closing "/", a relative target, a chain of links: each leads where the system
// leads. A place the kernel lists as mounted is taken as the folder it is, never looked at, nor
// is anything below a share's mount point (a network's or user-space file system, an automount):
// a share that hangs would hang the look, and a link inside one is taken as a folder.
class Kernelliste {
public:
    static Kernelliste AusMountinfo(std::string_view text);
    bool Eingehaengt(const std::filesystem::path& wo) const { return eingehaengt_.count(wo) > 0; }
    // Where pfad (absolute, or from the working folder) leads; where it leads nowhere (a name
    // not there) the rest is taken as written.
    std::filesystem::path Ort(const std::filesystem::path& pfad) const;
    // Whether wo (where a path leads, as Ort gives it) lies below the mount point of a share:
    // a look at it may wait for good while the share hangs.
    bool AufFreigabe(const std::filesystem::path& wo) const;

private:
    // Whether the place at wo is not looked at: listed as mounted, or below a share.
    bool Unbesehen(const std::filesystem::path& wo) const;
    std::set<std::filesystem::path> eingehaengt_;
    std::vector<std::filesystem::path> freigaben_;
};

// The folders the tables name as mount points that are not mounted now, each by where it lies,
// both as written (its parent where the system's lookup leads, its own name as it stands) and
// where the system's lookup of the whole name leads (a mount point named through a link, which
// mount follows), as Kernelliste::Ort finds them: nothing inside a share is looked at.
// Where the kernel's table cannot be read every one named counts, since it cannot be told.
// A table that cannot be read (the user may not, a disk fails) is unknown, never "names nothing":
// Ungelesen() names it; only one that is not there at all names nothing.
class Tabelle {
public:
    static Tabelle Lesen(const Quellen& quellen = Aktuelle());
    // Where pfad leads, as the system's lookup goes (Kernelliste::Ort): the place to ask about.
    std::filesystem::path Ort(const std::filesystem::path& pfad) const { return kernel_.Ort(pfad); }
    // Whether the folder at wo (where it leads, as Ort or fs::canonical give it) is such a mount point or
    // lies below one: what it holds is not what the share holds.
    bool NichtEingehaengt(const std::filesystem::path& wo) const { return Einhaengepunkt(wo).has_value(); }
    // The mount point, as its table names it, that wo is or lies below while it is not mounted.
    std::optional<std::filesystem::path> Einhaengepunkt(const std::filesystem::path& wo) const;
    const std::set<std::filesystem::path>& Ausgehaengte() const { return ausgehaengt_; }
    // Whether wo (as Ort gives it) lies below a share mounted now (Kernelliste::AufFreigabe).
    bool AufFreigabe(const std::filesystem::path& wo) const { return kernel_.AufFreigabe(wo); }
    // The tables (a file or folder each) that exist but could not be read: what they name cannot
    // be told, so any folder may be a share that is not mounted.
    const std::vector<std::string>& Ungelesen() const { return ungelesen_; }

private:
    std::set<std::filesystem::path> ausgehaengt_;
    // Each form in ausgehaengt_ with the name its table gives it.
    std::map<std::filesystem::path, std::filesystem::path> genannt_;
    std::vector<std::string> ungelesen_;
    Kernelliste kernel_;
};

} // namespace Einhaengepunkte
