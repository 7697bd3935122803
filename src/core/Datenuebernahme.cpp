#include "core/Datenuebernahme.h"

#include "core/Inilesen.h"
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/PathResolver.h"
#include "platform/common/ReplaceFile.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Datenuebernahme {
namespace {

// Earlier versions recorded themselves below HKEY_LOCAL_MACHINE\SOFTWARE\classes\Quorvant.
const char* const RegistryZweig = "classes\\Quorvant";

const char* const SchlussSatz =
    "Der Talvenor 6.0 wird nach Klick auf 'OK' gestartet. Bitte haben Sie aber ein paar Sekunden Geduld.";

// More failures than this are summed up in one line, so the message still fits the screen.
constexpr std::size_t MaxFehlerZeilen = 10;

std::string RegistryWert(const std::string& zweig, const std::string& wert)
{
    try {
        return MRegistry::RegistryLesen(RegistryZweig, zweig, wert, "");
    } catch (const std::exception&) {
        return {}; // a key that cannot be read names no installation
    }
}

bool ProgrammdateiDa(const std::string& ordner, const char* datei)
{
    if (ordner.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(platform::resolveBelow(ordner, datei), ec);
}

std::string OhneEndTrenner(std::string pfad)
{
    while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

std::string SystemGrund(const std::error_code& ec) { return platform::errorText(ec); }

// True when the file starts with SQLite's header; the program's databases are SQLite files and a
// database of another kind (an Access file of a Windows installation) would stop the next start.
bool IstSQLiteDatei(const fs::path& datei)
{
    static const char kopf[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                  'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const platform::ReadResult gelesen = platform::readRegularFile(datei, sizeof kopf, platform::BeyondBound::Cut);
    return gelesen && gelesen.bytes.size() == sizeof kopf && std::equal(kopf, kopf + sizeof kopf, gelesen.bytes.begin());
}

// True when pfad lies below ordner (not when it is ordner itself).
bool Darunter(const fs::path& pfad, const fs::path& ordner)
{
    std::error_code ecPfad, ecOrdner;
    const fs::path p = fs::weakly_canonical(pfad, ecPfad);
    const fs::path o = fs::weakly_canonical(ordner, ecOrdner);
    return !ecPfad && !ecOrdner && platform::liegtUnter(p, o);
}

bool DerselbeOrt(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

enum class Ausgang { Fehlt, Kopiert, Fehlgeschlagen };

// One run of the takeover: the source folder, the targets and what happened so far.
class Lauf {
public:
    Lauf(const std::string& quelle, const Ziele& ziele, const Fortschritt& fortschritt)
        : quelle_(quelle), ziele_(ziele), fortschritt_(fortschritt) {}

    Bericht bericht;

    void Marke(int wert)
    {
        if (fortschritt_) fortschritt_(wert);
    }

    void Zeile(const std::string& text) { bericht.Zeilen.push_back(text); }

    // A file below the source folder to a file below the data or program folder. The source
    // folder is the one chosen, exactly; the program's names below it are found in any case.
    Ausgang Datei(const std::string& relativ, const std::string& ziel, bool nurDatenbank = false)
    {
        std::error_code ec;
        const fs::path von = platform::resolveBelow(quelle_, relativ);
        if (!fs::is_regular_file(von, ec)) return Ausgang::Fehlt;
        if (nurDatenbank && !IstSQLiteDatei(von)) {
            Fehler(von, "keine SQLite-Datenbank (nicht lesbar oder aus einer Windows-Installation); "
                        "die Datenbank des Programms bleibt unverändert");
            return Ausgang::Fehlgeschlagen;
        }
        return DateiKopieren(von, platform::resolvePath(ziel)) ? Ausgang::Kopiert : Ausgang::Fehlgeschlagen;
    }

    Ausgang Datenbank(const std::string& relativ, const std::string& ziel) { return Datei(relativ, ziel, true); }

    // A folder below the source folder, with all its content, into the program folder under
    // the same name; files already there are overwritten.
    Ausgang Ordner(const std::string& name)
    {
        std::error_code ec;
        const fs::path von = platform::resolveBelow(quelle_, name);
        if (!fs::is_directory(von, ec)) return Ausgang::Fehlt;
        const std::size_t vorher = bericht.Fehlschlaege.size();
        const fs::path nach = platform::resolvePath(ziele_.ProgrammPfad + von.filename().string());
        // The new version installed into the folder of the old one: its files are already there.
        if (DerselbeOrt(von, nach)) return Ausgang::Kopiert;
        if (Darunter(nach, von)) {
            // Copying a folder into itself would never end.
            Fehler(von, "der Ordner enthält den Programmordner '" + nach.string() + "'");
            return Ausgang::Fehlgeschlagen;
        }
        OrdnerKopieren(von, nach);
        return bericht.Fehlschlaege.size() == vorher ? Ausgang::Kopiert : Ausgang::Fehlgeschlagen;
    }

    std::string Daten(const std::string& name) const { return ziele_.DatenPfad + name; }
    std::string Programm(const std::string& relativ) const { return ziele_.ProgrammPfad + relativ; }

private:
    void Fehler(const fs::path& was, const std::string& grund)
    {
        bericht.Fehlschlaege.push_back({was.string(), grund});
    }

    // Writes through a temporary file beside the target, so a failed copy leaves the old file.
    // The copy is a new file: files from a read-only medium arrive writable, as the program
    // writes its settings back.
    bool DateiKopieren(const fs::path& von, const fs::path& nach)
    {
        std::error_code ec;
        if (DerselbeOrt(von, nach)) return true; // already in place
        fs::create_directories(nach.parent_path(), ec);
        if (!ec) ec = platform::copyFile(von, nach);
        if (!ec) return true;
        Fehler(von, "Kopieren nach '" + nach.string() + "' fehlgeschlagen (" + SystemGrund(ec) + ")");
        return false;
    }

    // Names inside the folder are matched without regard to letter case, so "Pic/Haus.JPG" lands
    // on an existing "Pic/haus.jpg" instead of beside it.
    void OrdnerKopieren(const fs::path& von, const fs::path& nach)
    {
        std::error_code ec;
        fs::create_directories(nach, ec);
        if (ec || !fs::is_directory(nach, ec)) {
            Fehler(von, "Ordner '" + nach.string() + "' konnte nicht angelegt werden (" + SystemGrund(ec) + ")");
            return;
        }
        fs::directory_iterator it(von, ec);
        if (ec) {
            Fehler(von, "Ordner konnte nicht gelesen werden (" + SystemGrund(ec) + ")");
            return;
        }
        std::error_code lesen;
        for (; it != fs::directory_iterator(); it.increment(lesen)) {
            const fs::path eintrag = it->path();
            const fs::path ziel = platform::resolvePath((nach / eintrag.filename()).string());
            std::error_code art;
            // A linked folder may point back up the tree: it is not followed, and the report says
            // so. Linked files are copied.
            if (it->is_directory(art) && it->is_symlink(art))
                Fehler(eintrag, "verknüpfter Ordner, wird nicht mitkopiert");
            else if (it->is_directory(art))
                OrdnerKopieren(eintrag, ziel);
            else if (it->is_regular_file(art))
                DateiKopieren(eintrag, ziel);
        }
        if (lesen) Fehler(von, "Ordner konnte nicht vollständig gelesen werden (" + SystemGrund(lesen) + ")");
    }

    std::string quelle_;
    Ziele ziele_;
    Fortschritt fortschritt_;
};

void ZeileWennKopiert(Lauf& lauf, Ausgang ausgang, const char* zeile)
{
    if (ausgang == Ausgang::Kopiert) lauf.Zeile(zeile);
}

// Folder steps report success whether or not the folder was there, but never after a failure.
void ZeileWennOhneFehler(Lauf& lauf, bool fehlerfrei, const char* zeile)
{
    if (fehlerfrei) lauf.Zeile(zeile);
}

bool OhneFehler(Ausgang ausgang) { return ausgang != Ausgang::Fehlgeschlagen; }

void WintergaertenUebernehmen(Lauf& lauf)
{
    ZeileWennKopiert(lauf, lauf.Datenbank("data/talv-unterbau.mdb", lauf.Daten("talv-unterbau.mdb")),
                     "Unterbautenkatalog erfolgreich übernommen.");
    lauf.Marke(10);
    ZeileWennKopiert(lauf, lauf.Datenbank("data/auftragsdaten.mdb", lauf.Daten("auftragsdaten.mdb")),
                     "Auftragsdatenbank erfolgreich übernommen.");
    lauf.Marke(20);
    lauf.Datei("data/ft.ini", lauf.Daten("FT.ini"));
    lauf.Marke(30);
    ZeileWennKopiert(lauf, lauf.Datenbank("data/zubehoer.mdb", lauf.Daten("zubehoer.mdb")),
                     "Zubehördatenbank erfolgreich übernommen.");
    lauf.Marke(40);
    const bool vorlagen = OhneFehler(lauf.Ordner("Vorlagen"));
    lauf.Marke(50);
    const bool bilder = OhneFehler(lauf.Ordner("pic"));
    lauf.Marke(60);
    ZeileWennOhneFehler(lauf, vorlagen && bilder, "Gespeicherte Wintergärten erfolgreich übernommen.");
}

void ProfileUebernehmen(Lauf& lauf)
{
    ZeileWennKopiert(lauf, lauf.Datei("standards/talvenor.ini", lauf.Programm("standards/talvenor.ini")),
                     "Materialeinstellungen erfolgreich übernommen.");
    lauf.Marke(70);
    ZeileWennOhneFehler(lauf, OhneFehler(lauf.Ordner("Profile")), "Profildaten erfolgreich übernommen.");
}

void KalkulationUebernehmen(Lauf& lauf)
{
    ZeileWennKopiert(lauf,
                     lauf.Datei("standards/kalkulationsgrundlage.ini",
                                lauf.Programm("standards/kalkulationsgrundlage.ini")),
                     "Kalkulationseinstellungen erfolgreich übernommen.");
}

void BilderUebernehmen(Lauf& lauf)
{
    ZeileWennOhneFehler(lauf, OhneFehler(lauf.Ordner("Hintergrundbilder")),
                        "Hintergrundbilder erfolgreich übernommen.");
    lauf.Marke(90);
    ZeileWennOhneFehler(lauf, OhneFehler(lauf.Ordner("Gespeicherte Bilder")),
                        "Gespeicherte Bilder erfolgreich übernommen.");
}

} // namespace

Fund InstallationSuchen()
{
    std::string version = RegistryWert("Talvenor5", "Version");
    if (version.empty()) version = RegistryWert("Talvenor", "Version");

    if (version == "4.0") {
        // 4.x recorded a file of its program folder, not the folder itself.
        const std::string datei = Stringoperationen::PfadBereinigen(RegistryWert("Talvenor", "path"));
        const std::string ordner = GespeicherterOrdner(Stringoperationen::UebergeordnetesVerzeichnis(datei));
        if (ProgrammdateiDa(ordner, "talv40.exe")) return {Version::V4, ordner};
    }
    if (version == "5.0") {
        const std::string ordner = GespeicherterOrdner(RegistryWert("Talvenor5", "path"));
        if (ProgrammdateiDa(ordner, "talv50.exe")) return {Version::V5, ordner};
    }
    return {};
}

std::string SuchErgebnisText(const Fund& fund)
{
    switch (fund.version) {
    case Version::V4:
        return "Eine Version des Talvenors 4.x wurde in folgendem Verzeichnis gefunden. Sie können hier aber "
               "auch eine andere Version für die Datenübernahme wählen (per Doppelklick):";
    case Version::V5:
        return "Eine Version des Talvenors 5.x wurde in folgendem Verzeichnis gefunden. Sie können hier aber "
               "auch eine andere Version für die Datenübernahme wählen (per Doppelklick):";
    case Version::Keine:
        break;
    }
    return "Es konnte keine Version des Talvenors 4.x oder 5.x automatisch gefunden werden, bitte wählen Sie "
           "das Programmverzeichnis manuell (z.B. C:\\Programme\\Talvenor 5.0) per Doppelklick:";
}

bool IstInstallation(const std::string& ordner)
{
    return ProgrammdateiDa(ordner, "talv40.exe") || ProgrammdateiDa(ordner, "talv50.exe");
}

std::string KeineInstallationText(const std::string& ordner)
{
    return "Im Verzeichnis: '" + ordner +
           "' konnte keine Installation des Talvenors 4.x oder 5.x gefunden werden. Bitte markieren Sie ein "
           "gültiges Verzeichnis mit Doppelklick.";
}

std::string GespeicherterOrdner(const std::string& pfad)
{
    std::string ordner = Stringoperationen::PfadBereinigen(pfad);
    const bool laufwerk = ordner.size() >= 2 && std::isalpha(static_cast<unsigned char>(ordner[0])) && ordner[1] == ':';
    if (laufwerk) {
        ordner.erase(0, 2);
        if (ordner.empty() || ordner.front() != '/') ordner.insert(0, "/");
    }
    if (ordner.empty()) return {};
    return OhneEndTrenner(platform::resolvePath(ordner));
}

Ziele Ziele::AusDeklarationen()
{
    return {TALVDeklarationen::DatenPfad, TALVDeklarationen::ProgrammPfad, TALVDeklarationen::IniDatei};
}

std::string Bericht::Meldungstext(const std::string& iniDatei) const
{
    std::string text;
    for (const auto& zeile : Zeilen) text += zeile + "\n";
    if (!Fehlschlaege.empty()) {
        text += "\nNicht übernommen werden konnte:\n";
        for (std::size_t i = 0; i < Fehlschlaege.size() && i < MaxFehlerZeilen; ++i)
            text += "'" + Fehlschlaege[i].Quelle + "': " + Fehlschlaege[i].Grund + "\n";
        if (Fehlschlaege.size() > MaxFehlerZeilen)
            text += "… und " + std::to_string(Fehlschlaege.size() - MaxFehlerZeilen) + " weitere.\n";
    }
    if (!ErststartGeschrieben)
        text += "\nDas Ende des ersten Starts konnte nicht in '" + iniDatei +
                "' gespeichert werden; der Datenübernahme-Assistent erscheint beim nächsten Start erneut.\n";
    return text + "\n" + SchlussSatz + "\n";
}

Bericht Uebernehmen(const std::string& quelle, const Gruppen& gruppen, const Ziele& ziele,
                    const Fortschritt& fortschritt)
{
    // The folder chosen, exactly: a "\\" in its name is no separator.
    Lauf lauf(OhneEndTrenner(quelle), ziele, fortschritt);
    lauf.Marke(1);
    if (gruppen.Wintergaerten) WintergaertenUebernehmen(lauf);
    if (gruppen.Profile) ProfileUebernehmen(lauf);
    if (gruppen.Kalkulation) KalkulationUebernehmen(lauf);
    lauf.Marke(80);
    if (gruppen.Bilder) BilderUebernehmen(lauf);
    lauf.Marke(99);

    // Recorded after the main settings file was taken over, so the flag lands in that file;
    // recorded before the message, so the message can say when it could not be stored.
    Bericht bericht = std::move(lauf.bericht);
    bericht.ErststartGeschrieben = ErststartBeenden(ziele.IniDatei);
    const bool sauber = bericht.Fehlschlaege.empty() && bericht.ErststartGeschrieben;
    Meldung::Zeigen(bericht.Meldungstext(ziele.IniDatei), "", sauber ? Meldung::Art::Information : Meldung::Art::Warnung);
    return bericht;
}

bool ErststartBeenden(const std::string& iniDatei)
{
    if (iniDatei.empty()) return false;
    try {
        return Inilesen::IniSchreiben("Wintergarten", "Erststart", "0", iniDatei) &&
               Inilesen::IniLesen(iniDatei, "Wintergarten", "Erststart") == "0";
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Datenuebernahme
