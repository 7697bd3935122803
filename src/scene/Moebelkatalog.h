#pragma once
// The furniture catalogue on disk, read and extended in one place (the furnishing panel, the
// import dialog, the furniture records and the template load all come here).
//
// The main settings file lists the categories in section "Objekt-Kategorien": "Anzahl" and, for
// n = 1 .. Anzahl, "Verzeichnis" & n, the folder name of category n below
// ObjektPfad & "Einrichtung/". Each folder holds the object files (".aco", ".o2c", any case) and
// the catalogue file "objektdaten.ini" with one section per object file name. Every path goes
// through the case-insensitive resolver, so "ObjektDaten.ini" and "objektdaten.ini" are one file.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::ini {
class Contents;
}

namespace Moebelkatalog {

// One usable category: its number n, its folder name (the untranslated caption) and its folder.
struct Kategorie {
    std::int32_t Nummer = 0;
    std::string Ordnername;
    std::string Ordner; // resolved, no trailing "/"
};

// The categories that can be used, in number order, and a German message for each entry that
// cannot (the section or "Anzahl" missing, a "Verzeichnis" key missing, empty, holding ".." or a
// separator, or naming no folder). A bad entry is left out; the others stay usable.
struct Kategorien {
    std::vector<Kategorie> Liste;
    std::vector<std::string> Meldungen;
};
Kategorien KategorienLesen(const std::string& iniDatei, const std::string& objektPfad);

// The folder of a category: objektPfad & "Einrichtung/" & ordnername, resolved, no trailing "/".
std::string KategorieOrdner(const std::string& objektPfad, const std::string& ordnername);
// The catalogue file of a category folder, resolved (the name of an existing file in whatever
// case it has, else "objektdaten.ini").
std::string KatalogDatei(const std::string& ordner);

// True for a file name whose last three characters are "aco" or "o2c" in any case.
bool IstObjektdatei(const std::string& dateiname);

// The catalogue keys of one object, as read: a missing or empty key reads as "?".
struct Eintrag {
    std::string Name = "?";
    std::string AufErdeFallen = "?";
    std::string ArtikelNr = "?";
    std::string Farbe = "?";
    std::string Ausfuehrung = "?";
    std::string Preis = "?";
    std::string System = "?";
    std::string EinbauhoeheFix = "?";
    std::string TexturAutoTausch = "?";
};
// The entry of section dateiname (file name with extension, no folder) of a read catalogue.
Eintrag EintragLesen(const platform::ini::Contents& katalog, const std::string& dateiname);
// The same, reading the catalogue file.
Eintrag EintragLesen(const std::string& katalogDatei, const std::string& dateiname);

// One object of a category's list: the file name and the catalogue name ("?" without an entry).
struct Objekt {
    std::string Datei;
    std::string Name;
};
// The object files of a category folder sorted by name without regard to case, each with its
// catalogue name; the catalogue file is read once. KatalogFehlt is true when the folder has
// object files but no catalogue file.
struct Objektliste {
    std::vector<Objekt> Objekte;
    bool KatalogFehlt = false;
};
Objektliste ObjekteLesen(const std::string& ordner);

// Why an object file named dateiname cannot join the category folder ordner, in German sentences
// that say what to do; "" when it can. The catalogue keys its entries by file name compared
// without regard to letter case, as settings files do, and stored data reads "\" as a folder: a
// name holding "[", "]", a separator or a line break is refused, and so is a name that another
// object file of the folder bears in other letter case ("ficus.aco" beside "Ficus.aco"), whose
// entry it would take over.
std::string ImportnameFehler(const std::string& ordner, const std::string& dateiname);

// What becomes of an entry's other keys (article number, colour, price ...) when its two keys
// are written: they stay while the entry still names the object they describe, and go with an
// object that a new one under the same file name replaced.
enum class AndereSchluessel { Behalten, Verwerfen };

// Adds or replaces the entry of dateiname in the catalogue file of ordner: "Name" := name,
// "AufErdeFallen" := "1" or "0"; the entry's other keys stay or go as andere says, every other
// section stays. The new contents are built in memory and written once (temporary file renamed
// into place). Returns "" on success, else a German message saying what failed; the file is then
// unchanged. Refused: a file name holding "[", "]", a separator or a line break, a name holding a
// line break, a missing folder, a catalogue file that cannot be read as text or is write-protected.
std::string EintragSchreiben(const std::string& ordner, const std::string& dateiname, const std::string& name,
                             bool aufErdeFallen, AndereSchluessel andere = AndereSchluessel::Behalten);

} // namespace Moebelkatalog
