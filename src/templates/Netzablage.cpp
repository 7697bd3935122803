/*
 * Builds the user-facing texts about template folders that lie on a network share that is not
 * mounted. ausgehaengt turns a folder into an absolute path, reads the system's mount table and
 * finds the mount point it belongs to; beschreibung words that finding, naming folders through
 * benannt relative to the templates folder. OrdnerHinweis and SpeichernAbgelehnt return "" when
 * ausgehaengt finds nothing, so callers can test for an empty text. The remaining functions build
 * sentence parts from lists of names (places not read, shares not connected, mount tables not
 * read), choosing singular or plural wording by the list sizes, and every fixed phrase passes
 * through the translation.
 */
#include "templates/Netzablage.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/common/PathResolver.h"
#include "templates/Angebotszuordnung.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

namespace Netzablage {
namespace {

namespace fs = std::filesystem;

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

std::string inAnfuehrung(const std::string& s) { return "\"" + s + "\""; }

// The folder lexically normal, without a closing "/".
fs::path normal(const fs::path& ordner)
{
    const fs::path n = ordner.lexically_normal();
    // A path ending in "/" normalises to one with an empty filename, so "a/b/" becomes "a/b"; the
    // root "/" has no filename either but is kept, since its parent is itself.
    return n.has_filename() || n == n.root_path() ? n : n.parent_path();
}

// Where the folder at ordner lies: its parent where the system's lookup leads, its own name as it
// stands (a mount point that is a link lies where its name is).
fs::path ort(const fs::path& ordner, const Einhaengepunkte::Tabelle& tabelle)
{
    const fs::path name = normal(ordner);
    // Only the parent goes through the table's lookup, so a last component that is a link keeps
    // its own name.
    return tabelle.Ort(name.parent_path()) / name.filename();
}

// How the user reads a folder, as the delete names templates: the templates folder by its name, one
// below it by its path from there (as written, else where it lies), any other whole.
std::string benannt(const fs::path& ordner, const Einhaengepunkte::Tabelle& tabelle)
{
    const std::optional<std::string> vorlagen = Angebotszuordnung::Vorlagenordner();
    // Without a known templates folder every folder is shown as its whole path.
    if (!vorlagen) return ordner.string();
    const fs::path v = normal(*vorlagen);
    // Tried in order: the paths as written, then where both lie by the table; the first match
    // wins. With templates "/v", "/v" gives "v" and "/v/kunden/a" gives "kunden/a".
    const std::pair<fs::path, fs::path> wege[] = {{normal(ordner), v}, {ort(ordner, tabelle), tabelle.Ort(v)}};
    for (const auto& [o, oben] : wege) {
        if (o == oben) return oben.filename().string();
        if (platform::liegtUnter(o, oben)) return o.lexically_relative(oben).generic_string();
    }
    return ordner.string();
}

// A folder on a share not mounted: the one it is, the mount point as its table names it.
struct Ausgehaengt {
    fs::path ordner, punkt;
    Einhaengepunkte::Tabelle tabelle;
};

std::optional<Ausgehaengt> ausgehaengt(const std::string& ordner)
{
    std::error_code ec;
    const fs::path absolut = fs::absolute(ordner, ec);
    if (ec) return std::nullopt;
    Einhaengepunkte::Tabelle tabelle = Einhaengepunkte::Tabelle::Lesen();
    // Nothing away, nothing to look up.
    if (tabelle.Ausgehaengte().empty()) return std::nullopt;
    // nullopt when the table names no mount point for the folder's location, which also makes
    // OrdnerHinweis and SpeichernAbgelehnt return "".
    const auto punkt = tabelle.Einhaengepunkt(tabelle.Ort(absolut));
    if (!punkt) return std::nullopt;
    return Ausgehaengt{absolut, *punkt, std::move(tabelle)};
}

// "Der Ordner "X" ist der Einhängepunkt eines Netzlaufwerks, das nicht eingehängt ist" or, for one
// below, "... liegt im Einhängepunkt "M" eines Netzlaufwerks ...".
std::string beschreibung(const Ausgehaengt& a)
{
    // Compared by location, so a folder reached through a link that leads to the mount point
    // counts as the point itself and gets the "ist der Einhängepunkt" wording.
    const bool selbst = a.tabelle.Ort(a.ordner) == a.tabelle.Ort(a.punkt);
    return uebersetze("Der Ordner") + " " + inAnfuehrung(benannt(a.ordner, a.tabelle)) + " " +
           (selbst ? uebersetze("ist der Einhängepunkt")
                   : uebersetze("liegt im Einhängepunkt") + " " + inAnfuehrung(benannt(a.punkt, a.tabelle))) +
           " " + uebersetze("eines Netzlaufwerks, das gerade nicht verbunden (nicht eingehängt) ist");
}

} // namespace

std::optional<std::string> Einhaengepunkt(const std::string& ordner)
{
    const auto a = ausgehaengt(ordner);
    return a ? std::optional(a->punkt.string()) : std::nullopt;
}

std::string OrdnerHinweis(const std::string& ordner)
{
    const auto a = ausgehaengt(ordner);
    if (!a) return {};
    return beschreibung(*a) + ": " +
           uebersetze("Die Liste zeigt nicht die Vorlagen des Netzlaufwerks, nur was auf diesem Rechner im Ordner "
                      "darunter liegt. Verbinden Sie das Netzlaufwerk (hängen Sie es ein), schließen Sie dieses "
                      "Fenster und öffnen Sie es dann erneut.");
}

std::string SpeichernAbgelehnt(const std::string& datei)
{
    const std::string ordner = fs::path(datei).parent_path().string();
    // A bare file name has an empty parent; "." stands for the working directory, which
    // fs::absolute then resolves.
    const auto a = ausgehaengt(ordner.empty() ? "." : ordner);
    if (!a) return {};
    return uebersetze("Die Vorlage wird nicht gespeichert.") + " " + beschreibung(*a) + ": " +
           uebersetze("Gespeichert würde sie in den Ordner darunter auf diesem Rechner, den das Netzlaufwerk "
                      "verdeckt, sobald es verbunden ist. Verbinden Sie das Netzlaufwerk (hängen Sie es ein) und "
                      "speichern Sie dann erneut, oder wählen Sie einen anderen Ordner.");
}

// Keeps the order and any repeats of namen, dropping every name equal to an entry of ohne.
std::vector<std::string> Ohne(const std::vector<std::string>& namen, const std::vector<std::string>& ohne)
{
    std::vector<std::string> rest;
    std::copy_if(namen.begin(), namen.end(), std::back_inserter(rest),
                 [&](const std::string& n) { return std::find(ohne.begin(), ohne.end(), n) == ohne.end(); });
    return rest;
}

std::string NichtVerbunden(const std::vector<std::string>& netz, const std::string& wo)
{
    // Singular wording only for exactly one name; zero names take the plural.
    const bool eins = netz.size() == 1;
    return uebersetze(eins ? "das Netzlaufwerk" : "die Netzlaufwerke") + " " + Stringoperationen::Namensliste(netz) +
           (wo.empty() ? "" : " " + wo) + " " +
           uebersetze(eins ? "ist gerade nicht verbunden (nicht eingehängt)"
                           : "sind gerade nicht verbunden (nicht eingehängt)");
}

std::string NichtGelesen(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& nichtVerbunden)
{
    // The places that were not read for a reason other than an unconnected share.
    const std::vector<std::string> andere = Ohne(nichtGelesen, nichtVerbunden);
    std::string grund;
    if (!andere.empty())
        grund = Stringoperationen::Namensliste(andere) + " " +
                uebersetze(andere.size() == 1 ? "kann nicht gelesen werden" : "können nicht gelesen werden");
    // With both kinds present the share part follows after ", und "; with only shares it stands
    // alone, with no location text.
    if (!nichtVerbunden.empty()) grund += (grund.empty() ? "" : ", " + uebersetze("und") + " ") + NichtVerbunden(nichtVerbunden);
    // Number agreement follows all unread places, e.g. a single unconnected share ends in ", und
    // dort kann eine Vorlage liegen, die es nennt."
    return grund + ", " +
           uebersetze(nichtGelesen.size() == 1 ? "und dort kann eine Vorlage liegen, die es nennt."
                                               : "und dort können Vorlagen liegen, die es nennen.");
}

std::string WiederLesbar(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& nichtVerbunden)
{
    const bool einer = nichtGelesen.size() == 1;
    // Only the counts are compared; when they are equal the advice is just to connect, otherwise
    // it lists the general ways to make the places readable again.
    if (nichtVerbunden.size() == nichtGelesen.size())
        return uebersetze(einer ? "verbinden Sie das Netzlaufwerk (hängen Sie es ein)"
                                : "verbinden Sie die Netzlaufwerke (hängen Sie sie ein)");
    return uebersetze(einer ? "machen Sie den Ort wieder lesbar" : "machen Sie diese Orte wieder lesbar") + " " +
           uebersetze("(das Netzlaufwerk einhängen, das Ziel der Verknüpfung wiederherstellen oder das Leserecht "
                      "geben)");
}

std::string TabellenUngelesen(const std::vector<std::string>& tabellen)
{
    // As in NichtVerbunden, only a single table takes the singular wording.
    const bool eine = tabellen.size() == 1;
    return uebersetze(eine ? "die Liste der Netzlaufwerke" : "die Listen der Netzlaufwerke") + " " +
           Stringoperationen::Namensliste(tabellen) + " " +
           uebersetze(eine ? "kann nicht gelesen werden" : "können nicht gelesen werden") + ", " +
           uebersetze("und so lässt sich nicht sagen, ob ein Ordner mit Vorlagen ein Netzlaufwerk ist, das gerade "
                      "nicht eingehängt ist");
}

} // namespace Netzablage
