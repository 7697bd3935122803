#include "platform/common/Einhaengepunkte.h"

#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/ReadRegularFile.h"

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

// The file's text; nothing where there is none to read: not there, or no regular file (a unit
// masked by a link to /dev/null). A file that is there but cannot be read is also added to
// ungelesen: what it names cannot be told.
std::optional<std::string> lesen(const std::string& datei, std::vector<std::string>& ungelesen)
{
    const platform::ReadResult r = platform::readRegularFile(datei, platform::kMaxSettingsBytes);
    if (r) return r.bytes;
    if (!r.missing() && r.error != platform::ReadError::NotRegular) ungelesen.push_back(datei);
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

// Where a folder lies: its parent's links resolved, its own name as it stands.
fs::path ort(const fs::path& ordner)
{
    std::error_code ec;
    const fs::path eltern = fs::weakly_canonical(ordner.parent_path(), ec);
    return ec || !ordner.has_filename() ? ordner : eltern / ordner.filename();
}

// Where the named entry leads when it is a link (mount follows it): each link read by itself
// (lstat, readlink of the entry, never a look inside what it names), the parents' links resolved
// at each step. It stops at a place the kernel lists as mounted, whose entry is a share's root.
fs::path aufgeloest(fs::path wo, const std::set<fs::path>& eingehaengt)
{
    // As many links as the system follows in one path.
    for (int schritt = 0; schritt < 40 && !eingehaengt.count(wo); ++schritt) {
        std::error_code ec;
        const fs::file_status eintrag = fs::symlink_status(wo, ec);
        if (ec || !fs::is_symlink(eintrag)) break;
        const fs::path ziel = fs::read_symlink(wo, ec);
        if (ec) break;
        wo = ort((wo.parent_path() / ziel).lexically_normal());
    }
    return wo;
}

} // namespace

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
    for (const std::string_view zeile : zeilen(text))
        if (const auto f = felder(zeile); f.size() >= 5)
            if (auto ordner = alsOrdner(f[4])) punkte.push_back(std::move(*ordner));
    return punkte;
}

Tabelle Tabelle::Lesen(const Quellen& quellen)
{
    Tabelle t;
    std::vector<std::string> genannt;
    if (const auto fstab = lesen(quellen.Fstab, t.ungelesen_)) genannt = AusFstab(*fstab);
    ausUnits(quellen.Unitordner, genannt, t.ungelesen_);
    if (genannt.empty()) return t;
    std::vector<std::string> ohneBelang;
    const std::optional<std::string> mountinfo = lesen(quellen.Mountinfo, ohneBelang);
    std::set<fs::path> eingehaengt;
    if (mountinfo)
        for (const std::string& p : AusMountinfo(*mountinfo)) eingehaengt.insert(p);
    for (const std::string& p : genannt) {
        const fs::path geschrieben = ort(p);
        if (eingehaengt.count(geschrieben)) continue;
        const fs::path echt = aufgeloest(geschrieben, eingehaengt);
        if (eingehaengt.count(echt)) continue;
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
