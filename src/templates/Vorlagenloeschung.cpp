#include "templates/Vorlagenloeschung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TryStep.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Serialisierung.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vorlagenloeschung {
namespace {

namespace fs = std::filesystem;

const std::string Marke = ".wird-geloescht";

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

std::error_code letzterFehler() { return {errno, std::generic_category()}; }

bool istVorlagendatei(const std::string& name) { return Stringoperationen::MitEndung(name, ".wiv") == name; }

// "X" of ".X.wird-geloescht" and ".X.wird-geloescht-7"; nothing for any other name.
std::optional<std::string> ohneMarke(const std::string& name)
{
    std::size_t ende = name.size();
    const std::size_t strich = name.find_last_of('-');
    if (strich != std::string::npos && strich + 1 < name.size() &&
        name.find_first_not_of("0123456789", strich + 1) == std::string::npos)
        ende = strich;
    if (name.empty() || name[0] != '.' || ende < Marke.size() + 2 ||
        name.compare(ende - Marke.size(), Marke.size(), Marke) != 0)
        return std::nullopt;
    return name.substr(1, ende - Marke.size() - 1);
}

// Renames von to nach where nothing lies at nach: never over a file that took the name. A file
// system that cannot say so in the rename itself is asked first.
std::error_code umbenennenOhneErsetzen(const fs::path& von, const fs::path& nach)
{
    if (::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return letzterFehler();
    std::error_code ec;
    if (fs::symlink_status(nach, ec).type() != fs::file_type::not_found)
        return ec ? ec : std::make_error_code(std::errc::file_exists);
    fs::rename(von, nach, ec);
    return ec;
}

// The hidden folder of a template put aside goes once it is empty; one that is not stays.
void versteckEntfernen(const fs::path& versteck) { ::rmdir(versteck.c_str()); }

// A put-aside template: where it lies and where it belongs.
struct Fund {
    fs::path Datei, Ziel;
};

// Where e (an entry of ordner) is put aside: a hidden folder of this release (its templates are
// found, and the folder goes with them) or a hidden template file of the earlier one. Neither is
// ever a link.
void beiseiteGelegtes(const fs::directory_entry& e, const fs::path& ordner, std::vector<Fund>& funde,
                      std::vector<fs::path>& verstecke)
{
    const std::optional<std::string> name = ohneMarke(e.path().filename().string());
    if (!name) return;
    std::error_code ec;
    const fs::file_type art = e.symlink_status(ec).type();
    if (art == fs::file_type::regular && istVorlagendatei(*name)) funde.push_back({e.path(), ordner / *name});
    if (art != fs::file_type::directory) return;
    verstecke.push_back(e.path());
    for (fs::directory_iterator i(e.path(), ec), ende; !ec && i != ende; i.increment(ec)) {
        std::error_code egal;
        const fs::path datei = i->path();
        if (i->symlink_status(egal).type() == fs::file_type::regular && istVorlagendatei(datei.filename().string()))
            funde.push_back({datei, ordner / datei.filename()});
    }
}

// Every folder the browser shows below vorlagen (a folder that is a link read like any other, each
// once by where it lies, so a link back up ends; hidden ones left out), and in each what a delete
// put aside.
void sammeln(const fs::path& vorlagen, std::vector<Fund>& funde, std::vector<fs::path>& verstecke)
{
    std::set<fs::path> gelesen;
    std::vector<fs::path> offen{vorlagen};
    while (!offen.empty()) {
        const fs::path hier = std::move(offen.back());
        offen.pop_back();
        std::error_code ec;
        const fs::path wo = fs::canonical(hier, ec);
        if (ec || !gelesen.insert(wo).second) continue;
        for (fs::directory_iterator i(hier, ec), ende; !ec && i != ende; i.increment(ec)) {
            std::error_code egal;
            if (i->path().filename().string().starts_with('.')) beiseiteGelegtes(*i, hier, funde, verstecke);
            else if (i->is_directory(egal)) offen.push_back(i->path());
        }
    }
}

enum class Angebot { Da, Weg, Unbekannt };

// Whether the order database still holds the offer the put-aside template opens with. Only a
// header that names an offer, and a database that answers, tell that it is gone.
Angebot angebotVon(const fs::path& datei)
{
    const auto kopf = Serialisierung::VorlagenKopfLesen(datei.string());
    if (!kopf || kopf->ID_Angebot.value_or(0) <= 0) return Angebot::Unbekannt;
    Angebot angebot = Angebot::Unbekannt;
    TryStep::run([&] {
        const std::string daten = Serialisierung::VorlagenDateiLesen(datei.string());
        angebot = Angebotszuordnung::OeffnetMit(*kopf->ID_Angebot, daten) > 0 ? Angebot::Da : Angebot::Weg;
    });
    return angebot;
}

bool frei(const fs::path& pfad)
{
    std::error_code ec;
    return fs::symlink_status(pfad, ec).type() == fs::file_type::not_found;
}

// The delete is finished: the template goes, and its preview where no file has taken the
// template's name meanwhile (the preview of that name is then the other file's).
std::error_code loeschenBeenden(const Fund& f)
{
    const bool nameFrei = frei(f.Ziel);
    std::error_code ec;
    fs::remove(f.Datei, ec);
    if (ec || !nameFrei) return ec;
    const std::string vorschau = Serialisierung::VorhandeneVorschau(f.Ziel.string());
    std::error_code egal;
    if (!vorschau.empty()) fs::remove(vorschau, egal);
    return {};
}

// Back beside the file that took its name: "<Name> (wiederhergestellt).wiv", then "… 2)" …, the
// name shortened so that the new one fits. The new name, or nothing with the reason in fehler.
std::optional<fs::path> nebenDieAndere(const Fund& f, std::error_code& fehler)
{
    const std::string stamm = platform::shortenedName(Stringoperationen::OhneDateiendung(f.Ziel.filename().string()));
    for (int n = 1; n < Versuche; ++n) {
        const std::string zusatz = uebersetze("wiederhergestellt") + (n > 1 ? " " + std::to_string(n) : "");
        const fs::path neu = f.Ziel.parent_path() / (stamm + " (" + zusatz + ").wiv");
        fehler = umbenennenOhneErsetzen(f.Datei, neu);
        if (!fehler) return neu;
        if (fehler != std::errc::file_exists) return std::nullopt;
    }
    return std::nullopt;
}

// The delete of a template whose offer is gone is finished; any other template is back, under its
// name where that is free. Each is noted in r by its path below vorlagen.
void zurueckholen(const Fund& f, const fs::path& vorlagen, Rueckholung& r)
{
    const std::string name = f.Ziel.lexically_relative(vorlagen).generic_string();
    std::error_code ec;
    if (angebotVon(f.Datei) == Angebot::Weg) {
        ec = loeschenBeenden(f);
        if (!ec) {
            r.Geloescht.push_back(name);
            return;
        }
    } else {
        ec = umbenennenOhneErsetzen(f.Datei, f.Ziel);
        if (!ec) {
            r.Zurueck.push_back(name);
            return;
        }
        const auto neu = ec == std::errc::file_exists ? nebenDieAndere(f, ec) : std::nullopt;
        if (neu) {
            r.UnterNeuemNamen.push_back({name, neu->lexically_relative(vorlagen).generic_string()});
            return;
        }
    }
    r.NichtZurueck.push_back({name, f.Datei.string(), platform::errorText(ec)});
}

// "\"A\", \"B\"": the names in quotes.
std::string liste(const std::vector<std::string>& namen)
{
    std::string text;
    for (const std::string& n : namen) text += (text.empty() ? "\"" : ", \"") + n + "\"";
    return text;
}

} // namespace

std::string Beiseiteordner(const std::string& dateiname, int versuch)
{
    return "." + platform::shortenedName(dateiname) + Marke + (versuch > 0 ? "-" + std::to_string(versuch) : "");
}

std::optional<fs::path> Beiseitelegen(const fs::path& pfad, std::error_code& fehler)
{
    const fs::path ordner = pfad.has_parent_path() ? pfad.parent_path() : fs::path(".");
    const std::string name = pfad.filename().string();
    fehler = std::make_error_code(std::errc::file_exists);
    for (int n = 0; n < Versuche; ++n) {
        const fs::path versteck = ordner / Beiseiteordner(name, n);
        if (::mkdir(versteck.c_str(), 0777) != 0) {
            // Anything but a name taken (a folder that allows no change, say) refuses at once.
            if (errno == EEXIST) continue;
            fehler = letzterFehler();
            return std::nullopt;
        }
        const fs::path beiseite = versteck / name;
        if (::rename(pfad.c_str(), beiseite.c_str()) == 0) {
            fehler.clear();
            return beiseite;
        }
        fehler = letzterFehler();
        versteckEntfernen(versteck);
        return std::nullopt;
    }
    return std::nullopt;
}

bool Zuruecklegen(const fs::path& beiseite, const fs::path& pfad)
{
    if (umbenennenOhneErsetzen(beiseite, pfad)) return false;
    versteckEntfernen(beiseite.parent_path());
    return true;
}

std::error_code Entfernen(const fs::path& beiseite)
{
    std::error_code ec;
    fs::remove(beiseite, ec);
    if (!ec) versteckEntfernen(beiseite.parent_path());
    return ec;
}

Rueckholung Aufraeumen()
{
    Rueckholung r;
    if (TALVDeklarationen::ProgrammPfad.empty()) return r;
    const fs::path vorlagen = platform::resolvePath(TALVDeklarationen::ProgrammPfad + uebersetze("Vorlagen"));
    std::vector<Fund> funde;
    std::vector<fs::path> verstecke;
    sammeln(vorlagen, funde, verstecke);
    for (const Fund& f : funde) zurueckholen(f, vorlagen, r);
    // Also those a delete emptied and was ended before it removed them.
    for (const fs::path& versteck : verstecke) versteckEntfernen(versteck);
    // Named in the order of their names, not of the walk.
    const auto nachName = [](const auto& a, const auto& b) { return a.Name < b.Name; };
    std::sort(r.Zurueck.begin(), r.Zurueck.end());
    std::sort(r.UnterNeuemNamen.begin(), r.UnterNeuemNamen.end(), nachName);
    std::sort(r.Geloescht.begin(), r.Geloescht.end());
    std::sort(r.NichtZurueck.begin(), r.NichtZurueck.end(), nachName);
    return r;
}

std::string Meldungstext(const Rueckholung& r)
{
    if (r.Leer()) return {};
    std::string text = uebersetze("Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig, weil das Programm "
                                  "dabei beendet wurde.");
    if (!r.Zurueck.empty())
        text += "\n" + uebersetze("Wieder da, mit ihrem Angebot:") + " " + liste(r.Zurueck) + ".";
    for (const auto& u : r.UnterNeuemNamen)
        text += "\n" + uebersetze("Wieder da, mit ihrem Angebot, aber unter neuem Namen, weil eine andere Datei ihren "
                                  "Namen trägt:") + " \"" + u.Name + "\" " + uebersetze("heißt jetzt") + " \"" +
                u.NeuerName + "\".";
    if (!r.Geloescht.empty())
        text += "\n" + uebersetze("Gelöscht, weil ihr Angebot schon gelöscht war:") + " " + liste(r.Geloescht) + ".";
    for (const auto& g : r.NichtZurueck)
        text += "\n" + uebersetze("Nicht zurückgeholt:") + " \"" + g.Name + "\". " + g.Grund + " " +
                uebersetze("Sie liegt noch als") + " \"" + g.Ort + "\"; " +
                uebersetze("verschieben Sie sie mit einem Dateimanager zurück, wenn Sie sie brauchen.");
    return text;
}

void BeimStart()
{
    const Rueckholung r = Aufraeumen();
    if (r.Leer()) return;
    Meldung::Zeigen(Meldungstext(r), uebersetze("Vorlagen"),
                    r.NichtZurueck.empty() ? Meldung::Art::Information : Meldung::Art::Warnung);
}

} // namespace Vorlagenloeschung
