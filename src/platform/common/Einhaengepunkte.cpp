#include "platform/common/Einhaengepunkte.h"

#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/ReadRegularFile.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace Einhaengepunkte {
namespace {

namespace fs = std::filesystem;

// The text's lines.
std::vector<std::string_view> zeilen(std::string_view text)
{
    std::vector<std::string_view> liste;
    while (!text.empty()) {
        const std::size_t ende = text.find('\n');
        liste.push_back(text.substr(0, ende));
        text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
    }
    return liste;
}

// The line split at blanks and tabs into its fields.
std::vector<std::string_view> felder(std::string_view zeile)
{
    std::vector<std::string_view> liste;
    for (;;) {
        const std::size_t anfang = zeile.find_first_not_of(" \t\r");
        if (anfang == std::string_view::npos) return liste;
        zeile.remove_prefix(anfang);
        const std::size_t ende = zeile.find_first_of(" \t\r");
        liste.push_back(zeile.substr(0, ende));
        if (ende == std::string_view::npos) return liste;
        zeile.remove_prefix(ende);
    }
}

std::string_view getrimmt(std::string_view s)
{
    const std::size_t anfang = s.find_first_not_of(" \t\r");
    if (anfang == std::string_view::npos) return {};
    return s.substr(anfang, s.find_last_not_of(" \t\r") - anfang + 1);
}

// Both tables write a blank, tab, newline or backslash of a path as "\" and three octal digits.
std::string entschluesselt(std::string_view feld)
{
    std::string pfad;
    for (std::size_t i = 0; i < feld.size(); ++i) {
        const auto oktal = [&](std::size_t k) { return k < feld.size() && feld[k] >= '0' && feld[k] <= '7'; };
        if (feld[i] == '\\' && oktal(i + 1) && oktal(i + 2) && oktal(i + 3)) {
            pfad += char((feld[i + 1] - '0') * 64 + (feld[i + 2] - '0') * 8 + (feld[i + 3] - '0'));
            i += 3;
        } else {
            pfad += feld[i];
        }
    }
    return pfad;
}

// An absolute path lexically normal, without a closing "/"; nothing for another field.
std::optional<std::string> alsOrdner(std::string_view feld)
{
    const fs::path pfad = fs::path(entschluesselt(feld)).lexically_normal();
    if (!pfad.is_absolute()) return std::nullopt;
    const fs::path ohneSchluss = pfad.has_filename() || pfad == pfad.root_path() ? pfad : pfad.parent_path();
    return ohneSchluss.string();
}

// Whether the file at datei is a device (a unit masked by a link to /dev/null), which names nothing.
bool istGeraet(const std::string& datei)
{
    std::error_code ec;
    return fs::is_character_file(datei, ec);
}

// The file's text; nothing where there is none to read: not there, or a device. A file that is
// there but cannot be read, or is no file (a folder), is also added to ungelesen: what it names
// cannot be told.
std::optional<std::string> lesen(const std::string& datei, std::vector<std::string>& ungelesen)
{
    const platform::ReadResult r = platform::readRegularFile(datei, platform::kMaxSettingsBytes);
    if (r) return r.bytes;
    if (!r.missing() && !(r.error == platform::ReadError::NotRegular && istGeraet(datei))) ungelesen.push_back(datei);
    return std::nullopt;
}

bool endetAuf(std::string_view name, std::string_view endung)
{
    return name.size() > endung.size() && name.substr(name.size() - endung.size()) == endung;
}

// The Where= of every mount and automount unit; of two units of one name the first folder's
// counts, be it empty (a unit masked by a link to /dev/null names nothing). A folder that is not
// there names nothing; one that cannot be listed, or only part way, goes to ungelesen.
void ausUnits(const std::vector<std::string>& ordner, std::vector<std::string>& punkte, std::vector<std::string>& ungelesen)
{
    std::set<std::string> gesehen;
    for (const std::string& o : ordner) {
        std::error_code ec;
        for (fs::directory_iterator i(o, ec), ende; !ec && i != ende; i.increment(ec)) {
            const std::string name = i->path().filename().string();
            if (!(endetAuf(name, ".mount") || endetAuf(name, ".automount")) || !gesehen.insert(name).second) continue;
            if (const auto text = lesen(i->path().string(), ungelesen))
                if (std::string wo = AusUnit(*text); !wo.empty()) punkte.push_back(std::move(wo));
        }
        if (ec && ec != std::errc::no_such_file_or_directory) ungelesen.push_back(o);
    }
}

// The file systems of shares: a network's, a user-space one (sshfs, a desktop's shares), an
// automount's. A share that hangs hangs every look inside it, so nothing below one is looked at.
bool istFreigabe(std::string_view typ)
{
    static constexpr std::string_view netz[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "glusterfs",
                                                "lustre", "ncpfs", "coda", "davfs", "fuse", "autofs"};
    return std::find(std::begin(netz), std::end(netz), typ) != std::end(netz) || typ.starts_with("fuse.");
}

// The fields of a mountinfo line after its separator "-": the file system's type first.
std::string_view dateisystem(const std::vector<std::string_view>& f)
{
    const auto trenner = std::find(f.begin() + std::min<std::size_t>(f.size(), 6), f.end(), "-");
    return trenner != f.end() && trenner + 1 != f.end() ? *(trenner + 1) : std::string_view();
}

// Each mount point of a mountinfo-like text (its fifth field, decoded and normal as in fstab),
// with the type of its file system.
void jederEinhaengepunkt(std::string_view text, const std::function<void(std::string, std::string_view)>& tun)
{
    for (const std::string_view zeile : zeilen(text))
        if (const auto f = felder(zeile); f.size() >= 5)
            if (auto ordner = alsOrdner(f[4])) tun(std::move(*ordner), dateisystem(f));
}

} // namespace

Kernelliste Kernelliste::AusMountinfo(std::string_view text)
{
    Kernelliste k;
    jederEinhaengepunkt(text, [&k](std::string ordner, std::string_view typ) {
        // A system whose own root is a share (a diskless one) looks at its own files all the same.
        if (istFreigabe(typ) && ordner != "/") k.freigaben_.emplace_back(ordner);
        k.eingehaengt_.emplace(std::move(ordner));
    });
    return k;
}

bool Kernelliste::AufFreigabe(const fs::path& wo) const
{
    return std::any_of(freigaben_.begin(), freigaben_.end(), [&](const fs::path& f) { return platform::liegtUnter(wo, f); });
}

bool Kernelliste::Unbesehen(const fs::path& wo) const { return eingehaengt_.count(wo) || AufFreigabe(wo); }

fs::path Kernelliste::Ort(const fs::path& pfad) const
{
    std::error_code ec;
    const fs::path absolut = pfad.is_absolute() ? pfad : fs::current_path(ec) / pfad;
    // The names still to go, the next at the back; a link's target goes in front of the rest.
    std::vector<fs::path> offen;
    const auto voran = [&offen](const fs::path& p) {
        const fs::path teil = p.relative_path();
        const std::vector<fs::path> namen(teil.begin(), teil.end());
        offen.insert(offen.end(), namen.rbegin(), namen.rend());
    };
    voran(absolut);
    fs::path hier = absolut.root_path();
    // As many links as the system follows in one path; past them it fails, and what is left is
    // taken as written.
    int links = 0;
    while (!offen.empty()) {
        const fs::path name = std::move(offen.back());
        offen.pop_back();
        if (name.empty() || name == ".") continue;
        // ".." goes up from where the path has led so far, a link's target, not its name.
        if (name == "..") {
            hier = hier.parent_path();
            continue;
        }
        fs::path weiter = hier / name;
        ec.clear();
        const bool link = links < 40 && !Unbesehen(weiter) && fs::is_symlink(fs::symlink_status(weiter, ec)) && !ec;
        const fs::path ziel = link ? fs::read_symlink(weiter, ec) : fs::path();
        if (!link || ec) {
            hier = std::move(weiter);
            continue;
        }
        ++links;
        if (ziel.is_absolute()) hier = ziel.root_path();
        voran(ziel);
    }
    return hier;
}

Quellen& Aktuelle() { return Programmzustand::Einzeln<Quellen>(); }

std::vector<std::string> AusFstab(std::string_view text)
{
    std::vector<std::string> punkte;
    for (const std::string_view zeile : zeilen(text)) {
        const auto f = felder(zeile);
        if (f.size() < 2 || f[0].front() == '#' || (f.size() >= 3 && f[2] == "swap")) continue;
        if (auto ordner = alsOrdner(f[1])) punkte.push_back(std::move(*ordner));
    }
    return punkte;
}

std::string AusUnit(std::string_view text)
{
    std::string wo;
    for (const std::string_view zeile : zeilen(text)) {
        // "Where=/pfad" or "Where = /pfad"; the value runs to the line's end, blanks in it included.
        const std::size_t gleich = zeile.find('=');
        if (gleich != std::string_view::npos && getrimmt(zeile.substr(0, gleich)) == "Where")
            wo = alsOrdner(getrimmt(zeile.substr(gleich + 1))).value_or("");
    }
    return wo;
}

std::vector<std::string> AusMountinfo(std::string_view text)
{
    std::vector<std::string> punkte;
    jederEinhaengepunkt(text, [&punkte](std::string ordner, std::string_view) { punkte.push_back(std::move(ordner)); });
    return punkte;
}

Tabelle Tabelle::Lesen(const Quellen& quellen)
{
    Tabelle t;
    std::vector<std::string> genannt;
    if (const auto fstab = lesen(quellen.Fstab, t.ungelesen_)) genannt = AusFstab(*fstab);
    ausUnits(quellen.Unitordner, genannt, t.ungelesen_);
    // Read all the same: Ort follows no link into a share, whatever the tables name.
    std::vector<std::string> ohneBelang;
    if (const std::optional<std::string> mountinfo = lesen(quellen.Mountinfo, ohneBelang))
        t.kernel_ = Kernelliste::AusMountinfo(*mountinfo);
    for (const std::string& p : genannt) {
        const fs::path name(p);
        const fs::path geschrieben = name.has_filename() ? t.kernel_.Ort(name.parent_path()) / name.filename() : name;
        if (t.kernel_.Eingehaengt(geschrieben)) continue;
        const fs::path echt = t.kernel_.Ort(name);
        if (t.kernel_.Eingehaengt(echt)) continue;
        for (const fs::path& wo : {geschrieben, echt}) {
            t.ausgehaengt_.insert(wo);
            t.genannt_.emplace(wo, fs::path(p));
        }
    }
    return t;
}

std::optional<fs::path> Tabelle::Einhaengepunkt(const fs::path& wo) const
{
    for (const fs::path& punkt : ausgehaengt_)
        if (wo == punkt || platform::liegtUnter(wo, punkt)) return genannt_.at(punkt);
    return std::nullopt;
}

} // namespace Einhaengepunkte
