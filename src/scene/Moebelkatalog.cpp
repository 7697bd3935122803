/*
 * Reads the category list from the main settings file and lists each category folder's object
 * files with their catalogue names. It also checks catalogue entries and writes them.
 * KategorienLesen turns the settings section into folders through KategorieOrdner. ObjekteLesen
 * and EintragLesen read the catalogue that KatalogDatei finds. ImportnameFehler and
 * EintragSchreiben check the file name before mitEintrag rebuilds the whole catalogue in memory
 * and replaceFile writes it. Section and key names are compared with platform::ini::sameName
 * throughout.
 */
#include "scene/Moebelkatalog.h"

#include "core/FunktionenUebersetzung.h"
#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/common/ReplaceFile.h"
#include "platform/ini/IniFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace Moebelkatalog {
namespace {

constexpr const char* kAbschnitt = "Objekt-Kategorien";
// More categories than a tab strip can show are a typing slip, not a catalogue.
constexpr std::int32_t kHoechsteAnzahl = 999;

std::string ohneSchraegstrich(std::string pfad)
{
    while (pfad.size() > 1 && (pfad.back() == '/' || pfad.back() == '\\')) pfad.pop_back();
    return pfad;
}

std::string klein(std::string s)
{
    // The cast keeps bytes above 127, as in UTF-8 names, from reaching std::tolower as negative
    // values, which it does not accept.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "Anzahl" as a whole number: digits only (blanks around are trimmed by the reader).
std::optional<std::int32_t> ganzeZahl(const std::string& text)
{
    // At most nine digits keep std::stoi below 2^31 (999999999 fits). A sign, an inner blank or a
    // decimal point gives no number.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

bool hatAbschnitt(const platform::ini::Contents& c, const std::string& name)
{
    for (const auto& s : c.sections())
        if (platform::ini::sameName(s.name, name)) return true;
    return false;
}

std::string wert(const platform::ini::Contents& c, const std::string& abschnitt, const std::string& schluessel)
{
    const auto v = c.value(abschnitt, schluessel);
    return v && !v->empty() ? *v : std::string("?");
}

// The message for a category entry that cannot be used, or "" when it names a folder.
std::string ordnerFehler(std::int32_t n, const std::optional<std::string>& name, const std::string& ordner)
{
    // The checks run in this order: a missing or empty key, a name that isPlainName refuses, then
    // a path that is no folder. The error_code overload turns a failed lookup into "no folder"
    // instead of an exception.
    const std::string schluessel = "Verzeichnis" + std::to_string(n);
    if (!name || name->empty())
        return Funktionen::Uebersetze("Im Abschnitt [Objekt-Kategorien] fehlt der Eintrag") + " \"" + schluessel + "\".";
    if (!platform::isPlainName(*name))
        return Funktionen::Uebersetze("Der Kategorieordner ist kein einfacher Ordnername:") + " " + schluessel + "=" + *name;
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler))
        return Funktionen::Uebersetze("Der Ordner der Kategorie fehlt:") + " " + ordner;
    return {};
}

} // namespace

std::string KategorieOrdner(const std::string& objektPfad, const std::string& ordnername)
{
    std::string basis = objektPfad;
    // A separator is added only when objektPfad lacks one, so "D:/Daten" and "D:/Daten/" both give
    // "D:/Daten/Einrichtung/Pflanzen" before resolving. An empty objektPfad gives a relative path.
    if (!basis.empty() && basis.back() != '/' && basis.back() != '\\') basis += '/';
    return ohneSchraegstrich(platform::resolvePath(basis + "Einrichtung/" + ordnername));
}

std::string KatalogDatei(const std::string& ordner)
{
    return platform::resolvePath(ohneSchraegstrich(ordner) + "/objektdaten.ini");
}

bool IstObjektdatei(const std::string& dateiname)
{
    if (dateiname.size() < 3) return false;
    const auto ende = klein(dateiname.substr(dateiname.size() - 3));
    // No dot is required: "tabaco" counts, and so do "x.aco" and "Y.O2C".
    return ende == "aco" || ende == "o2c";
}

Kategorien KategorienLesen(const std::string& iniDatei, const std::string& objektPfad)
{
    Kategorien ergebnis;
    const auto ini = platform::ini::readFile(iniDatei);
    if (!hatAbschnitt(ini, kAbschnitt)) {
        ergebnis.Meldungen.push_back(Funktionen::Uebersetze("In der Einstellungsdatei fehlt der Abschnitt") +
                                     " [Objekt-Kategorien]: " + iniDatei);
        return ergebnis;
    }
    const auto anzahlText = ini.value(kAbschnitt, "Anzahl");
    auto anzahl = ganzeZahl(anzahlText.value_or(""));
    // Zero or a value above 999 is reported like non-numeric text, and the count is dropped rather
    // than clamped.
    if (!anzahl || *anzahl < 1 || *anzahl > kHoechsteAnzahl) {
        ergebnis.Meldungen.push_back(Funktionen::Uebersetze("Die Anzahl der Objekt-Kategorien ist keine gültige Zahl:") +
                                     " \"" + anzahlText.value_or("") + "\"");
        anzahl.reset();
    }
    // Without a usable count the consecutive entries from "Verzeichnis1" on are taken.
    for (std::int32_t n = 1; anzahl ? n <= *anzahl : n <= kHoechsteAnzahl; ++n) {
        const auto name = ini.value(kAbschnitt, "Verzeichnis" + std::to_string(n));
        // With a count, gaps are reported and skipped: Anzahl 3 without Verzeichnis2 gives
        // categories 1 and 3 plus a message. Without a count, entries 1 and 2 present and 3
        // missing give 1 and 2, and Verzeichnis4 is never read.
        if (!anzahl && (!name || name->empty())) break;
        const auto ordner = name ? KategorieOrdner(objektPfad, *name) : std::string();
        if (auto fehler = ordnerFehler(n, name, ordner); !fehler.empty()) {
            ergebnis.Meldungen.push_back(std::move(fehler));
            continue;
        }
        ergebnis.Liste.push_back({n, *name, ordner});
    }
    return ergebnis;
}

Eintrag EintragLesen(const platform::ini::Contents& katalog, const std::string& dateiname)
{
    Eintrag e;
    e.Name = wert(katalog, dateiname, "Name");
    e.AufErdeFallen = wert(katalog, dateiname, "AufErdeFallen");
    e.ArtikelNr = wert(katalog, dateiname, "ArtikelNr");
    e.Farbe = wert(katalog, dateiname, "Farbe");
    e.Ausfuehrung = wert(katalog, dateiname, "Ausfuehrung");
    e.Preis = wert(katalog, dateiname, "Preis");
    e.System = wert(katalog, dateiname, "System");
    e.EinbauhoeheFix = wert(katalog, dateiname, "EinbauhoeheFix");
    e.TexturAutoTausch = wert(katalog, dateiname, "TexturAutoTausch");
    return e;
}

Eintrag EintragLesen(const std::string& katalogDatei, const std::string& dateiname)
{
    return EintragLesen(platform::ini::readFile(katalogDatei), dateiname);
}

Objektliste ObjekteLesen(const std::string& ordner)
{
    Objektliste liste;
    std::error_code fehler;
    // The error_code forms make an unreadable folder an empty list instead of an exception, and a
    // failing step ends the listing with what was found so far.
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const auto name = it->path().filename().string();
        // rfind at position 0 is a starts-with test, so names beginning with platform::kTempPrefix
        // are left out.
        if (name.rfind(platform::kTempPrefix, 0) == 0 || !IstObjektdatei(name)) continue;
        std::error_code f;
        // This is checked after the name, so a folder called "x.aco" is not listed.
        if (!it->is_regular_file(f)) continue;
        liste.Objekte.push_back({name, "?"});
    }
    std::sort(liste.Objekte.begin(), liste.Objekte.end(), [](const Objekt& a, const Objekt& b) {
        const auto ka = klein(a.Datei), kb = klein(b.Datei);
        // Ties of the lowered names fall back to exact order, so the result is fixed: "Ficus.aco"
        // comes before "ficus.aco".
        return ka != kb ? ka < kb : a.Datei < b.Datei;
    });
    // With no object files, the catalogue is not looked at and KatalogFehlt stays false.
    if (liste.Objekte.empty()) return liste;
    const auto datei = KatalogDatei(ordner);
    liste.KatalogFehlt = platform::ini::fileState(datei) == platform::ini::FileState::Missing;
    const auto katalog = platform::ini::readFile(datei);
    for (auto& o : liste.Objekte) o.Name = wert(katalog, o.Datei, "Name");
    return liste;
}

namespace {

bool hatZeilenumbruch(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// A file name the catalogue can key an entry by: a section name that stays in its folder.
bool alsEintragsname(const std::string& dateiname)
{
    // A section is written as "[" name "]", so a bracket would end the header early and a line
    // break would split it over two lines.
    return !dateiname.empty() && dateiname.find_first_of("[]/\\\r\n") == std::string::npos;
}

// The object file of ordner other than dateiname whose name the catalogue takes for dateiname.
std::optional<std::string> namensvetter(const std::string& ordner, const std::string& dateiname)
{
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const auto name = it->path().filename().string();
        // The file itself is excluded by exact comparison, so importing "Ficus.aco" over itself is
        // not refused. Only a name that sameName matches with different letters is refused.
        if (name != dateiname && IstObjektdatei(name) && platform::ini::sameName(name, dateiname)) return name;
    }
    return std::nullopt;
}

// The catalogue's sections with the entry of dateiname set: the first section of that name gets
// the two keys (each in place when it is there; alone when its other keys go), or a new section
// is appended.
std::vector<platform::ini::Contents::Section> mitEintrag(std::vector<platform::ini::Contents::Section> abschnitte,
                                                         const std::string& dateiname, const std::string& name,
                                                         bool aufErdeFallen, AndereSchluessel andere)
{
    const std::pair<std::string, std::string> neu[] = {{"Name", name}, {"AufErdeFallen", aufErdeFallen ? "1" : "0"}};
    auto ziel = std::find_if(abschnitte.begin(), abschnitte.end(),
                             [&](const auto& s) { return platform::ini::sameName(s.name, dateiname); });
    if (ziel == abschnitte.end()) {
        abschnitte.push_back({dateiname, {}});
        ziel = std::prev(abschnitte.end());
    }
    // Verwerfen clears the section first, so it ends with only Name and AufErdeFallen.
    if (andere == AndereSchluessel::Verwerfen) ziel->entries.clear();
    for (const auto& [schluessel, w] : neu) {
        auto e = std::find_if(ziel->entries.begin(), ziel->entries.end(),
                              [&](const auto& p) { return platform::ini::sameName(p.first, schluessel); });
        // An existing key keeps its spelling and place and only takes the new value; a missing key
        // is appended after the others.
        if (e != ziel->entries.end()) e->second = w;
        else ziel->entries.emplace_back(schluessel, w);
    }
    return abschnitte;
}

std::string schreibGrund(const std::error_code& fehler)
{
    // A write-protected target gets its own sentence; other errors go through errorText as a write
    // failure.
    if (fehler == platform::ReplaceError::ReadOnlyTarget)
        return Funktionen::Uebersetze("Die Katalogdatei ist schreibgeschützt.");
    return Funktionen::Uebersetze(platform::errorText(fehler, platform::FileOperation::Write));
}

} // namespace

std::string ImportnameFehler(const std::string& ordner, const std::string& dateiname)
{
    const std::string umbenennen = Funktionen::Uebersetze("Bitte benennen Sie die Datei um und importieren Sie sie dann erneut.");
    // The name check comes first, so only a name the catalogue can hold is compared with the
    // folder's other files.
    if (!alsEintragsname(dateiname))
        return Funktionen::Uebersetze("Der Katalog kann keinen Dateinamen mit \"\\\", \"[\" oder \"]\" aufnehmen:") + " " +
               dateiname + "\n" + umbenennen;
    if (const auto vetter = namensvetter(ordner, dateiname))
        return "'" + *vetter + "' " + Funktionen::Uebersetze("liegt bereits in der Kategorie, und der Katalog unterscheidet") +
               " '" + dateiname + "' " + Funktionen::Uebersetze("nicht davon (nur die Groß- und Kleinschreibung ist anders).") +
               "\n" + umbenennen;
    return {};
}

std::string EintragSchreiben(const std::string& ordner, const std::string& dateiname, const std::string& name,
                             bool aufErdeFallen, AndereSchluessel andere)
{
    if (!alsEintragsname(dateiname))
        return Funktionen::Uebersetze("Der Dateiname darf weder \"[\", \"]\" noch einen Ordner enthalten:") + " " + dateiname;
    if (hatZeilenumbruch(name)) return Funktionen::Uebersetze("Der Name darf keinen Zeilenumbruch enthalten.");
    std::error_code f;
    // All checks come before the catalogue is read, so a failing check returns with the file
    // untouched.
    if (!fs::is_directory(ordner, f)) return Funktionen::Uebersetze("Der Ordner der Kategorie fehlt:") + " " + ordner;
    const auto datei = KatalogDatei(ordner);
    const auto zustand = platform::ini::fileState(datei);
    // A catalogue that cannot be read as text is refused, because the rewrite below replaces the
    // file with only what readFile returned.
    if (zustand == platform::ini::FileState::Unreadable || zustand == platform::ini::FileState::NotText)
        return Funktionen::Uebersetze("Die Katalogdatei kann nicht gelesen werden:") + " " + datei;
    if (platform::isReadOnly(datei))
        return Funktionen::Uebersetze("Die Katalogdatei ist schreibgeschützt:") + " " + datei;

    const auto abschnitte = mitEintrag(platform::ini::readFile(datei).sections(), dateiname, name, aufErdeFallen, andere);
    const auto fehler = platform::replaceFile(datei, [&](std::ostream& aus) {
        bool erster = true;
        for (const auto& s : abschnitte) {
            // Sections are separated by one blank line and written as "[name]" followed by
            // "key=value" lines in stored order. Only the sections read are written back.
            if (!erster) aus << "\n";
            erster = false;
            aus << '[' << s.name << "]\n";
            for (const auto& [k, w] : s.entries) aus << k << '=' << w << "\n";
        }
        // The stream state tells replaceFile whether the output failed, so a failed write is
        // reported instead of being renamed into place.
        return bool(aus);
    });
    if (fehler) return Funktionen::Uebersetze("Die Katalogdatei wurde nicht geschrieben:") + " " + datei + " (" + schreibGrund(fehler) + ")";
    return {};
}

} // namespace Moebelkatalog
