/*
 * Reads and edits the profile folder. The index file lists systems as numbered sections under a
 * count, and each system's file keeps a count of profiles in [Allgemein], numbered profile
 * sections and one default key per member. Readers go through Einstellungsinhalt, so counts are
 * clamped and missing values read as "?". Each editor reads the file, checks the request and sends
 * all changed keys in one writeValues call. It reports Abgelehnt with a translated reason,
 * NichtGeschrieben with the write error, Still when it ignores the input silently, or an Ergebnis
 * left at its defaults when it is done. Stored file names are reduced to bare names within the
 * index file's folder.
 */
#include "profiles/Profilsysteme.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "platform/ini/IniFile.h"
#include "profiles/Einstellungsinhalt.h"
#include "profiles/Profilrollen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Profilsysteme {

namespace ini = platform::ini;

namespace {

const std::string IndexSektion = "Profilsysteme";
const std::string Allgemein = "Allgemein";
const std::string IndexName = "profilsysteme.ini";
const std::string RinnenName = "Regenrinne.ini";

std::string nummer(std::size_t i) { return std::to_string(i); }

// "?" is how a missing value reads; as a name it stands for none.
std::string oderLeer(const std::string& wert) { return wert == "?" ? std::string() : wert; }

std::string ordnerVon(const std::string& datei)
{
    const auto pfad = Stringoperationen::PfadBereinigen(datei);
    const auto schnitt = pfad.find_last_of('/');
    // The folder is kept with its trailing slash, so "a/b/profilsysteme.ini" gives "a/b/"; a path
    // without a slash gives "".
    return schnitt == std::string::npos ? std::string() : pfad.substr(0, schnitt + 1);
}

// The bare file name of a stored Datei: older installations may have written a path, and no
// entry may reach outside the profile folder ("." and ".." name no file: "").
std::string dateiname(const std::string& datei)
{
    const auto pfad = Stringoperationen::PfadBereinigen(datei);
    const auto schnitt = pfad.find_last_of('/');
    const auto name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    // A name that isPlainName rejects becomes "", which every caller takes as no file.
    return platform::isPlainName(name) ? name : std::string();
}

bool gleicheDatei(const std::string& a, const std::string& b)
{
    // Two empty names never count as the same file, so entries without a Datei do not collide with
    // one another.
    return !a.empty() && !b.empty() && platform::ini::foldedName(a) == platform::ini::foldedName(b);
}

// Files of the folder that are not a system's own: the index and the gutter's section.
bool geschuetzt(const std::string& name) { return gleicheDatei(name, IndexName) || gleicheDatei(name, RinnenName); }

Ergebnis abgelehnt(const std::string& text) { return {Ausgang::Abgelehnt, Funktionen::Uebersetze(text)}; }
Ergebnis nichtGeschrieben(const std::string& datei) { return {Ausgang::NichtGeschrieben, Schreibfehler(datei)}; }
// Still carries no text, so the caller shows nothing.
Ergebnis still() { return {Ausgang::Still, {}}; }

std::size_t zeichen(const std::string& text)
{
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "Flügel" is 7 bytes but 6
    // characters.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string getrimmt(const std::string& text)
{
    // Only spaces and tabs are trimmed, and text made of nothing else gives "".
    const auto a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

// Removing entry k of n: later entries move down by one, the last one is emptied. A key missing
// in an entry is carried down as "?", which every reader takes as missing.
void entfernen(const Einstellungsinhalt& inhalt, const std::string& zaehlerSektion, const std::string& zaehler,
               std::size_t k, std::size_t n, const std::vector<std::string>& schluessel,
               std::vector<platform::ini::Entry>& schreiben)
{
    // The new count is written first, and the caller ensures 1 ≤ k ≤ n. With n = 3 and k = 2, the
    // count becomes 2, section 2 takes section 3's values and section 3's keys are emptied.
    schreiben.push_back({zaehlerSektion, zaehler, nummer(n - 1)});
    for (std::size_t j = k; j < n; ++j)
        for (const auto& s : schluessel) schreiben.push_back({nummer(j), s, inhalt.Text(nummer(j + 1), s)});
    for (const auto& s : schluessel) schreiben.push_back({nummer(n), s, ""});
}

std::vector<Eintrag> systemeAus(const Einstellungsinhalt& index)
{
    // Anzahl caps the count at the file's number of sections, so a corrupt count cannot make this
    // loop run long. Entry i comes from section i+1, because sections are numbered from 1.
    std::vector<Eintrag> systeme(index.Anzahl(IndexSektion, "Anzahl"));
    for (std::size_t i = 0; i < systeme.size(); ++i) {
        systeme[i].Name = index.Text(nummer(i + 1), "Name");
        // A missing Datei becomes "", while a missing Name stays "?".
        systeme[i].Datei = oderLeer(index.Text(nummer(i + 1), "Datei"));
    }
    return systeme;
}

Systemdatei systemdateiAus(const Einstellungsinhalt& inhalt)
{
    Systemdatei d;
    d.Profile.resize(inhalt.Anzahl(Allgemein, "AnzahlProfile"));
    // This records whether the stored count was a proper whole number, separately from the clamped
    // size used above.
    d.AnzahlGanz = inhalt.GanzeAnzahl(Allgemein, "AnzahlProfile");
    for (std::size_t i = 0; i < d.Profile.size(); ++i) {
        const auto s = nummer(i + 1);
        const auto preis = inhalt.ZahlOderKeine(s, "PreisNettoLfdm");
        d.Profile[i] = {inhalt.Text(s, "Name"), inhalt.Zahl(s, "Breite"), inhalt.Zahl(s, "Hoehe"), preis.value_or(0),
                        preis.has_value()};
    }
    const auto& rollen = Profilrollen::Tabelle();
    // Defaults are read by row, and "?" becomes "", meaning none.
    for (std::size_t r = 0; r < AnzahlRollen; ++r) d.Standards[r] = oderLeer(inhalt.Text(Allgemein, rollen[r].Standardschluessel));
    return d;
}

} // namespace

std::string Ordner()
{
    // The folder name goes through translation, and the trailing slash lets file names be appended
    // directly.
    auto pfad = Stringoperationen::PfadBereinigen(TALVDeklarationen::ProgrammPfad + Funktionen::Uebersetze("Profile\\"));
    if (pfad.empty() || pfad.back() != '/') pfad += '/';
    return pfad;
}

std::string IndexDatei() { return Ordner() + IndexName; }
std::string Regenrinnendatei() { return Ordner() + RinnenName; }

std::string Schreibfehler(const std::string& datei)
{
    return Funktionen::Uebersetze("Die Einstellungsdatei") + " '" + datei + "' " +
           Funktionen::Uebersetze("konnte nicht geschrieben werden.");
}

// Every call reads the index file anew.
std::vector<Eintrag> SystemeLesen(const std::string& indexDatei) { return systemeAus(Einstellungsinhalt(indexDatei)); }

std::string Systemdateipfad(const std::string& indexDatei, const Eintrag& eintrag)
{
    const auto name = dateiname(eintrag.Datei);
    return name.empty() ? std::string() : ordnerVon(indexDatei) + name;
}

std::string SystemdateiFinden(const std::string& indexDatei, const std::string& systemname)
{
    const auto systeme = SystemeLesen(indexDatei);
    // The first entry with exactly this name wins, whereas SystemPosition returns the last.
    for (const auto& e : systeme)
        if (e.Name == systemname) return Systemdateipfad(indexDatei, e);
    return {};
}

int SystemPosition(const std::vector<Eintrag>& systeme, const std::string& systemname)
{
    int gefunden = -1;
    // The last matching entry wins, and -1 means none.
    for (std::size_t i = 0; i < systeme.size(); ++i)
        if (systeme[i].Name == systemname) gefunden = int(i);
    return gefunden;
}

Systemdatei SystemdateiLesen(const std::string& pfad)
{
    // An empty path gives an empty system without touching the file system.
    if (pfad.empty()) return {};
    return systemdateiAus(Einstellungsinhalt(pfad));
}

const Profil* ProfilFinden(const Systemdatei& datei, const std::string& profilname)
{
    // The match is exact and the first one wins; the pointer points into datei and is valid only
    // while datei lives.
    for (const auto& p : datei.Profile)
        if (p.Name == profilname) return &p;
    return nullptr;
}

std::optional<Profil> ProfilFinden(const std::string& systemdatei, const std::string& profilname)
{
    const auto d = SystemdateiLesen(systemdatei);
    // The profile is copied out, because d is local to this call.
    if (const auto* p = ProfilFinden(d, profilname)) return *p;
    return std::nullopt;
}

std::array<std::optional<Profil>, AnzahlRollen> ProfileDesWintergartens(const CWintergarten& wg,
                                                                         const std::string& indexDatei)
{
    std::array<std::optional<Profil>, AnzahlRollen> profile;
    // When the system is not found, all thirteen rows stay empty; otherwise only the rows whose
    // name the system lacks do.
    const auto pfad = SystemdateiFinden(indexDatei, wg.Profilsystem);
    if (pfad.empty()) return profile;
    const auto d = SystemdateiLesen(pfad);
    const auto& rollen = Profilrollen::Tabelle();
    for (std::size_t r = 0; r < AnzahlRollen; ++r)
        if (const auto* p = ProfilFinden(d, wg.*rollen[r].Profil)) profile[r] = *p;
    return profile;
}

Ergebnis SystemAnlegen(const std::string& indexDatei, const std::string& name)
{
    // The order matters: "A.B" is refused with a message before " X" or "" are dropped silently.
    if (name.find_first_of("\\/.") != std::string::npos) return abgelehnt("Sonderzeichen sind nicht erlaubt.");
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return still();

    const Einstellungsinhalt index(indexDatei);
    const auto systeme = systemeAus(index);
    const std::string datei = name + ".ini";
    // A name whose file is already someone's (found without case, as the program opens files)
    // would make two entries share one file, or a system out of the index or the gutter file.
    const bool vergeben = geschuetzt(datei) || std::any_of(systeme.begin(), systeme.end(), [&](const Eintrag& e) {
                              return e.Name == name || gleicheDatei(dateiname(e.Datei), datei);
                          });
    if (vergeben) return abgelehnt("Der Name ist schon vorhanden");

    const std::string pfad = ordnerVon(indexDatei) + datei;
    // This records whether the file already existed, so that a failed index write removes only a
    // file this call created.
    const bool warDa = std::filesystem::exists(platform::resolvePath(pfad));
    // Writing AnzahlProfile = 0 creates the file, or resets the count in an unlisted file of that
    // name.
    if (!platform::ini::writeValues(pfad, {{Allgemein, "AnzahlProfile", "0"}})) return nichtGeschrieben(pfad);

    const auto n = nummer(systeme.size() + 1);
    // The new entry takes number count+1, and the count, name and file go into one write.
    if (!platform::ini::writeValues(indexDatei, {{IndexSektion, "Anzahl", n}, {n, "Name", name}, {n, "Datei", datei}})) {
        std::error_code fehler;
        if (!warDa) std::filesystem::remove(platform::resolvePath(pfad), fehler); // nothing listed, nothing left
        return nichtGeschrieben(indexDatei);
    }
    return {};
}

Ergebnis SystemLoeschen(const std::string& indexDatei, int nummerK)
{
    const Einstellungsinhalt index(indexDatei);
    const auto systeme = systemeAus(index);
    // Checked before the range, so with a single system any number gets this message.
    if (systeme.size() < 2) return abgelehnt("Das letzte Profilsystem darf nicht gelöscht werden.");
    if (nummerK < 1 || std::size_t(nummerK) > systeme.size()) return still();

    const auto k = std::size_t(nummerK);
    // The file name is taken before the entries below shift down.
    const auto datei = dateiname(systeme[k - 1].Datei);
    std::vector<platform::ini::Entry> schreiben;
    entfernen(index, IndexSektion, "Anzahl", k, systeme.size(), {"Name", "Datei"}, schreiben);
    if (!platform::ini::writeValues(indexDatei, schreiben)) return nichtGeschrieben(indexDatei);

    // A file that another entry still names (or that is not a system's at all) stays.
    bool nochGenannt = datei.empty() || geschuetzt(datei);
    for (std::size_t i = 0; i < systeme.size(); ++i)
        if (i != k - 1 && gleicheDatei(dateiname(systeme[i].Datei), datei)) nochGenannt = true;
    if (nochGenannt) return {};

    const auto pfad = platform::resolvePath(ordnerVon(indexDatei) + datei);
    std::error_code fehler;
    // Only a regular file is removed. A failed removal still reports Erledigt, because the index
    // has already been rewritten.
    if (std::filesystem::is_regular_file(pfad, fehler) && !std::filesystem::remove(pfad, fehler))
        return {Ausgang::Erledigt,
                Funktionen::Uebersetze("Die Datei") + " '" + pfad + "' " + Funktionen::Uebersetze("konnte nicht gelöscht werden.")};
    return {};
}

Ergebnis ProfilHinzufuegen(const std::string& systemdatei, const std::string& name)
{
    const std::string neu = getrimmt(name);
    if (neu.empty()) return still();
    const Einstellungsinhalt inhalt(systemdatei);
    const auto d = systemdateiAus(inhalt);
    // A duplicate is checked by exact name, before the length.
    if (ProfilFinden(d, neu)) return abgelehnt("Der Name ist schon vorhanden");
    // The limit counts characters, not bytes.
    if (zeichen(neu) > NameHoechstlaenge) return abgelehnt("Der Name ist zu lang.");
    const auto m = nummer(d.Profile.size() + 1);
    // The new profile gets only a Name, so its width, height and price read as missing until it is
    // saved.
    if (!platform::ini::writeValues(systemdatei, {{Allgemein, "AnzahlProfile", m}, {m, "Name", neu}}))
        return nichtGeschrieben(systemdatei);
    return {};
}

Ergebnis ProfilSpeichern(const std::string& systemdatei, int nummerK, const std::string& breiteMm,
                         const std::string& hoeheMm, const std::string& preis)
{
    const auto d = SystemdateiLesen(systemdatei);
    if (nummerK < 1 || std::size_t(nummerK) > d.Profile.size()) return still();

    struct Feld {
        const std::string& text;
        double hoechstens;
    };
    const Feld felder[] = {{breiteMm, 1000}, {hoeheMm, 1000}, {preis, 10000}};
    std::string geprueft[3];
    for (int i = 0; i < 3; ++i) {
        geprueft[i] = Stringoperationen::EingabePruefen(felder[i].text, 0, felder[i].hoechstens);
        // EingabePruefen returns "x" for a rejected field, and the field's index (0 width, 1
        // height, 2 price) goes with the refusal.
        if (geprueft[i] == "x") return {Ausgang::Abgelehnt, Funktionen::Uebersetze("Ungültiger Wert"), i};
    }
    const auto s = nummer(std::size_t(nummerK));
    const std::vector<platform::ini::Entry> schreiben = {
        {s, "Breite", Zahlen::ZahlAlsText(Stringoperationen::TextZuZahl(geprueft[0]) / 1000)},
        {s, "Hoehe", Zahlen::ZahlAlsText(Stringoperationen::TextZuZahl(geprueft[1]) / 1000)},
        {s, "PreisNettoLfdm", geprueft[2]},
    };
    if (!platform::ini::writeValues(systemdatei, schreiben)) return nichtGeschrieben(systemdatei);
    return {};
}

Ergebnis ProfilEntfernen(const std::string& systemdatei, int nummerK, const CWintergarten& wg)
{
    const Einstellungsinhalt inhalt(systemdatei);
    const auto d = systemdateiAus(inhalt);
    if (nummerK < 1 || std::size_t(nummerK) > d.Profile.size()) return still();
    const auto& name = d.Profile[std::size_t(nummerK) - 1].Name;
    const auto& rollen = Profilrollen::Tabelle();
    // The check goes by name on any of the thirteen members, whichever system is being edited.
    if (ProfilVerwendet(wg, name)) return abgelehnt("Dieses Profil wird gerade verwendet.");

    std::vector<platform::ini::Entry> schreiben;
    entfernen(inhalt, Allgemein, "AnzahlProfile", std::size_t(nummerK), d.Profile.size(),
              {"Name", "Breite", "Hoehe", "PreisNettoLfdm"}, schreiben);
    for (std::size_t r = 0; r < AnzahlRollen; ++r)
        if (d.Standards[r] == name) schreiben.push_back({Allgemein, rollen[r].Standardschluessel, ""});
    if (!platform::ini::writeValues(systemdatei, schreiben)) return nichtGeschrieben(systemdatei);
    return {};
}

// Whatever system is being edited: a profile of another system bearing a name in use counts
// too, as the conservatory keeps names only.
bool ProfilVerwendet(const CWintergarten& wg, const std::string& profilname)
{
    const auto& rollen = Profilrollen::Tabelle();
    return std::any_of(rollen.begin(), rollen.end(), [&](const Profilrollen::Rolle& r) { return wg.*r.Profil == profilname; });
}

Ergebnis StandardsSchreiben(const std::string& systemdatei, const std::array<std::string, AnzahlRollen>& namen)
{
    if (systemdatei.empty()) return still(); // no system chosen: nothing to write to
    const auto& rollen = Profilrollen::Tabelle();
    // Confirming the dialog without changing a profile need not rewrite the file. The defaults
    // stand at its top, so they are looked up in the text as it is.
    const auto inhalt = platform::ini::readFile(systemdatei);
    bool gleich = true;
    for (std::size_t r = 0; r < AnzahlRollen && gleich; ++r)
        gleich = inhalt.value(Allgemein, rollen[r].Standardschluessel).value_or("") == namen[r];
    // The write is skipped only when every default already matches and fileState reports Text.
    if (gleich && ini::fileState(systemdatei) == ini::FileState::Text) return {};
    std::vector<platform::ini::Entry> schreiben;
    // The keys are written in the fixed order given by Standardreihenfolge.
    for (const int r : Profilrollen::Standardreihenfolge())
        schreiben.push_back({Allgemein, rollen[std::size_t(r)].Standardschluessel, namen[std::size_t(r)]});
    if (!platform::ini::writeValues(systemdatei, schreiben)) return nichtGeschrieben(systemdatei);
    return {};
}

// Converts metres to millimetres, so 0.06 becomes the text for 60.
std::string MillimeterText(double meter) { return Zahlen::ZahlAlsText(meter * 1000); }

Profilanzeige Anzeige(const Profil& profil)
{
    // The price is narrowed to float before it is formatted with two decimals.
    float preis = float(profil.PreisNettoLfdm);
    return {MillimeterText(profil.Breite), MillimeterText(profil.Hoehe), Stringoperationen::FormatZweiNachkomma(preis)};
}

} // namespace Profilsysteme
