#include "templates/Angebotszuordnung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "platform/common/Einhaengepunkte.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/VorlagenDatei.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace Angebotszuordnung {
namespace {

namespace T = TALVDeklarationen;
namespace fs = std::filesystem;

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

bool istVorlagendatei(const fs::path& pfad)
{
    std::string endung = pfad.extension().string();
    std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return endung == ".wiv";
}

std::optional<fs::path> vorlagenordner()
{
    const std::optional<std::string> ordner = Vorlagenordner();
    return ordner ? std::optional<fs::path>(*ordner) : std::nullopt;
}

// Where a file lies, its folders' links resolved but not a link the file itself is: deleting a
// link leaves the file it points to.
fs::path ort(const fs::path& p)
{
    std::error_code ec;
    const fs::path absolut = fs::absolute(p, ec);
    const fs::path ordner = fs::weakly_canonical(absolut.parent_path(), ec);
    return (ec ? absolut.parent_path() : ordner) / absolut.filename();
}

// Where the file of the entry lies: the file a link points to.
fs::path ort(const fs::directory_entry& e)
{
    std::error_code ec;
    if (e.is_symlink(ec)) {
        const fs::path ziel = fs::canonical(e.path(), ec);
        if (!ec) return ziel;
    }
    return ort(e.path());
}

// The kind of the entry, through a link; nothing when it cannot be told: a link whose target is
// away (a network share not mounted, a USB archive unplugged), lies below a folder that cannot be
// searched, or is a link to itself. An entry gone since the folder was listed is not_found. What
// the listing told of an entry that is no link is taken as it stands: no further look at the disk.
std::optional<fs::file_type> art(const fs::directory_entry& e)
{
    std::error_code ec;
    const bool link = e.is_symlink(ec);
    if (ec) return ec == std::errc::no_such_file_or_directory ? std::optional(fs::file_type::not_found) : std::nullopt;
    if (link) {
        const fs::file_status ziel = e.status(ec);
        if (ec) return std::nullopt;
        return ziel.type();
    }
    if (e.is_directory(ec)) return fs::file_type::directory;
    if (ec) return std::nullopt;
    const bool datei = e.is_regular_file(ec);
    if (ec) return std::nullopt;
    return datei ? fs::file_type::regular : fs::file_type::unknown;
}

// Whether the user may read the file. A template the user may not read may still name the offer,
// as one in a folder the user may not read: only one that can be read and names none names none.
bool lesbar(const fs::path& datei)
{
    return ::faccessat(AT_FDCWD, datei.c_str(), R_OK, AT_EACCESS) == 0;
}

// Every template file (*.wiv) in ordner, and with tief in every folder below it as the browser
// shows them: a folder that is a link is read like any other. Each folder is read once, by where
// it lies, so a link back up ends and a folder reached twice is counted once. Hidden folders,
// which the browser's tree leaves out, are read too: a template there may still be opened (a
// remembered folder, a path typed), and counting one keeps an offer. Returns what could not be
// read, by the path the walk reached it through: a folder that cannot be listed, or only part way
// (the user may not read it, say), the mount point of a share that is not mounted now (an empty
// folder there holds nothing of the share), an entry whose kind cannot be told (a link whose share
// is away; where it is not named like a template only with tief, most likely a linked folder), and
// a template file the user may not open. A copy there may open with the offer once it can be
// read. The walk goes on with the others.
std::set<fs::path> vorlagenIn(const fs::path& ordner, bool tief, const Einhaengepunkte::Tabelle& einhaengepunkte,
                              const std::function<void(const fs::directory_entry&)>& besuchen)
{
    std::set<fs::path> ungelesen;
    std::set<fs::path> gelesen;
    std::vector<fs::path> offen{ordner};
    while (!offen.empty()) {
        const fs::path hier = std::move(offen.back());
        offen.pop_back();
        std::error_code ec;
        const fs::path wo = fs::canonical(hier, ec);
        if (ec || einhaengepunkte.NichtEingehaengt(wo)) {
            ungelesen.insert(hier);
            continue;
        }
        if (!gelesen.insert(wo).second) continue;
        for (fs::directory_iterator i(hier, ec), ende; !ec && i != ende; i.increment(ec)) {
            const bool vorlage = istVorlagendatei(i->path());
            const std::optional<fs::file_type> typ = art(*i);
            if (!typ) {
                if (vorlage || tief) ungelesen.insert(i->path());
            } else if (*typ == fs::file_type::directory) {
                if (tief) offen.push_back(i->path());
            } else if (vorlage && *typ == fs::file_type::regular) {
                if (lesbar(i->path())) besuchen(*i);
                else ungelesen.insert(i->path());
            }
        }
        if (ec) ungelesen.insert(hier);
    }
    return ungelesen;
}

// Whether what could not be read at weg is the mount point of a share not mounted now.
bool istNichtVerbunden(const fs::path& weg, const Einhaengepunkte::Tabelle& einhaengepunkte)
{
    std::error_code ec;
    const fs::path wo = fs::canonical(weg, ec);
    return !ec && einhaengepunkte.NichtEingehaengt(wo);
}

// Whether anything lies at pfad, be it a link to nothing: only where nothing does is there
// nothing to read.
bool eintragDa(const fs::path& pfad)
{
    std::error_code ec;
    return fs::symlink_status(pfad, ec).type() != fs::file_type::not_found;
}

// How the user reads a path a walk reached: the templates folder by its name, a file or folder
// of the template's own folder by its name, one below the templates folder by its path from
// there (through a link as the walk went, else where it lies), anything else whole.
class Benennung {
public:
    Benennung(const fs::path& eigenerOrdner, const std::optional<fs::path>& vorlagen)
        : eigenerOrdner_(eigenerOrdner), vorlagen_(vorlagen ? vorlagen->lexically_normal() : fs::path())
    {
        std::error_code ec;
        if (vorlagen) vorlagenEcht_ = fs::weakly_canonical(*vorlagen, ec);
    }
    std::string operator()(const fs::path& weg) const
    {
        const fs::path normal = weg.lexically_normal();
        if (!vorlagen_.empty() && normal == vorlagen_) return vorlagen_.filename().string();
        const fs::path wo = ort(weg);
        if (wo.parent_path() == eigenerOrdner_) return wo.filename().string();
        if (!vorlagen_.empty() && platform::liegtUnter(normal, vorlagen_))
            return normal.lexically_relative(vorlagen_).generic_string();
        if (!vorlagenEcht_.empty() && platform::liegtUnter(wo, vorlagenEcht_))
            return wo.lexically_relative(vorlagenEcht_).generic_string();
        return weg.string();
    }
    // The same for the file datei, which lies at wo (where the system's lookup leads,
    // Einhaengepunkte::Tabelle::Ort), with no further look at the disk: a file the run saw may
    // lie on a share that hangs.
    std::string an(const fs::path& wo, const fs::path& datei) const
    {
        if (wo.parent_path() == eigenerOrdner_) return wo.filename().string();
        if (!vorlagenEcht_.empty() && platform::liegtUnter(wo, vorlagenEcht_))
            return wo.lexically_relative(vorlagenEcht_).generic_string();
        return datei.string();
    }

private:
    fs::path eigenerOrdner_, vorlagen_, vorlagenEcht_;
};

// Reads the file datei off the caller's thread (the window's) and waits for it at most as long as
// Freigabelesen() says: a share that hangs keeps only that thread waiting, which ends whenever
// the share answers. What has not answered by then counts as not read.
Lesergebnis mitFrist(const fs::path& datei)
{
    struct Lauf {
        std::mutex sperre;
        std::condition_variable fertig;
        std::optional<Lesergebnis> ergebnis;
    };
    const auto lauf = std::make_shared<Lauf>();
    const Freigabelesung& lesung = Freigabelesen();
    try {
        std::thread([lauf, datei, lesen = lesung.Lesen] {
            Lesergebnis e;
            try {
                e = lesen(datei);
            } catch (...) {
                e = {};
            }
            const std::lock_guard<std::mutex> gesperrt(lauf->sperre);
            lauf->ergebnis = std::move(e);
            lauf->fertig.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return {};
    }
    std::unique_lock<std::mutex> gesperrt(lauf->sperre);
    lauf->fertig.wait_for(gesperrt, lesung.Frist, [&] { return lauf->ergebnis.has_value(); });
    return lauf->ergebnis.value_or(Lesergebnis{});
}

// The templates this run opened or saved (Gesehene) and the one open in
// the program (VorlagePfad), wherever they lie (a copy a file manager made outside the templates
// folder, say): files the program knows, each naming its offer until it is saved again. Each is
// taken where the system's lookup leads (Einhaengepunkte::Tabelle::Ort, which looks into no
// share): one on a share the tables name that is not mounted now is not read (the folder there
// is the computer's own, be it empty), one on a mounted share is read off the caller's thread
// (mitFrist), any other here. besuchen gets where it lies, the file and its bytes; ungelesen gets
// what cannot be read (a link whose target is away, a share that does not answer), with where it
// lies.
void geseheneVorlagen(const Einhaengepunkte::Tabelle& tabelle, std::map<fs::path, fs::path>& ungelesen,
                      const std::function<void(const fs::path&, const fs::path&, const std::string&)>& besuchen)
{
    std::vector<std::string> pfade = Gesehene();
    if (!T::VorlagePfad.empty() && std::find(pfade.begin(), pfade.end(), T::VorlagePfad) == pfade.end())
        pfade.push_back(T::VorlagePfad);
    for (const std::string& pfad : pfade) {
        const fs::path datei(pfad), wo = tabelle.Ort(datei);
        if (tabelle.NichtEingehaengt(wo)) {
            ungelesen.emplace(datei, wo);
            continue;
        }
        const Lesergebnis e = tabelle.AufFreigabe(wo) ? mitFrist(datei) : DateiLesen(datei);
        if (e.Stand == Leselage::Gelesen) besuchen(wo, datei, e.Daten);
        else if (e.Stand == Leselage::Ungelesen) ungelesen.emplace(datei, wo);
    }
}

// The template files that count besides the one at vorlage (its own folder, every folder below
// the templates folder, and the templates this run saw), each once; besuchen gets the file, the
// name the user reads for it and, for one the run saw, its bytes as read (none for the others,
// which it reads itself): a file that is a link is named by the file it points to,
// which keeps the offer. A link to the template itself is gone with it and is none of them.
// Returns what could not be read, by the names the user reads; verbunden gets those that are
// shares not mounted now.
std::set<std::string> andereVorlagen(const fs::path& vorlage, const Einhaengepunkte::Tabelle& einhaengepunkte,
                                     const std::function<void(const fs::path&, const std::string&, const std::string*)>& besuchen,
                                     std::set<std::string>* verbunden = nullptr)
{
    const fs::path selbst = ort(vorlage);
    const std::optional<fs::path> ordner = vorlagenordner();
    const Benennung name(selbst.parent_path(), ordner);
    std::set<fs::path> gesehen{selbst};
    const auto pruefen = [&](const fs::directory_entry& e) {
        const fs::path wo = ort(e);
        std::error_code keinLink;
        if (gesehen.insert(wo).second) besuchen(e.path(), name(e.is_symlink(keinLink) ? wo : e.path()), nullptr);
    };
    std::set<fs::path> ungelesen =
        vorlagenIn(vorlage.has_parent_path() ? vorlage.parent_path() : fs::path("."), false, einhaengepunkte, pruefen);
    if (ordner && eintragDa(*ordner)) ungelesen.merge(vorlagenIn(*ordner, true, einhaengepunkte, pruefen));
    std::map<fs::path, fs::path> gesehenUngelesen;
    geseheneVorlagen(einhaengepunkte, gesehenUngelesen, [&](const fs::path& wo, const fs::path& datei, const std::string& daten) {
        if (gesehen.insert(wo).second) besuchen(datei, name.an(wo, datei), &daten);
    });
    // One name each, though the template's folder and the templates folder are reached by two ways.
    std::set<std::string> namen;
    for (const fs::path& p : ungelesen) {
        namen.insert(name(p));
        if (verbunden && istNichtVerbunden(p, einhaengepunkte)) verbunden->insert(name(p));
    }
    for (const auto& [datei, wo] : gesehenUngelesen)
        if (!gesehen.count(wo)) namen.insert(name.an(wo, datei));
    return namen;
}

// The offer the template file at pfad opens with; 0 for none and for a file that cannot be read.
// Raises when the database cannot tell.
std::int32_t oeffnetMit(const std::string& pfad)
{
    std::int32_t id = 0;
    std::string daten;
    TryStep::run([&] {
        // The header first, which is cheap: most files of a folder name another offer.
        const auto kopf = Serialisierung::VorlagenKopfLesen(pfad);
        if (!kopf || kopf->ID_Angebot.value_or(0) <= 0) return;
        daten = Serialisierung::VorlagenDateiLesen(pfad);
        id = *kopf->ID_Angebot;
    });
    return id > 0 ? OeffnetMit(id, daten) : 0;
}

// "1 Feld" / "2 Felder": a count with the word that goes with it.
std::string anzahl(std::size_t n, const char* eins, const char* mehr)
{
    return std::to_string(n) + " " + uebersetze(n == 1 ? eins : mehr);
}

// What does not fit, in the user's words: "2 Felder nennen ein Fenster, das dort fehlt; …".
std::string wasNichtPasst(const Abgleich& a)
{
    std::string was;
    const auto dazu = [&was](const std::string& teil) { was += (was.empty() ? "" : "; ") + teil; };
    if (a.OhneFenster > 0)
        dazu(anzahl(std::size_t(a.OhneFenster), "Feld nennt ein Fenster, das dort fehlt",
                    "Felder nennen ein Fenster, das dort fehlt"));
    if (a.Doppelt > 0)
        dazu(anzahl(std::size_t(a.Doppelt), "Feld nennt ein Fenster, das schon ein anderes Feld nennt",
                    "Felder nennen ein Fenster, das schon ein anderes Feld nennt"));
    if (!a.Uebrig.empty())
        dazu(anzahl(a.Uebrig.size(), "Fenster dort sitzt in keinem Feld", "Fenster dort sitzen in keinem Feld"));
    return was;
}

void nichtPassendMelden(const Abgleich& a, const std::string& pfad)
{
    const std::string was = wasNichtPasst(a);
    Meldung::Zeigen(uebersetze("Die Daten für die Unterbauten dieses Wintergartens in der Datenbank: '") +
                        T::ImProgrammordner(T::PfadAuftragsdaten) + uebersetze("' passen nicht ganz zur Vorlage") + " " +
                        Vorlagenformat::DateiInAnfuehrung(pfad) + ": " + was + ". " +
                        uebersetze("Der Wintergarten wird nur mit den Unterbauten geladen, die in seinen Feldern "
                                   "sitzen; das Angebot in der Datenbank bleibt, wie es ist."));
}

} // namespace

std::int32_t OeffnetMit(std::int32_t idAngebot, std::string_view daten)
{
    if (idAngebot <= 0) return 0;
    return VorlagenAngebote::Aktuell().GehoertZurVorlage(idAngebot, Vorlagenformat::Kennung(daten)) ? idAngebot : 0;
}

std::optional<std::int32_t> OeffnetMit(const std::string& pfad)
{
    std::optional<std::int32_t> id;
    TryStep::run([&] { id = oeffnetMit(pfad); });
    return id;
}

std::set<std::int32_t> Abgleich::Entfallen() const
{
    std::set<std::int32_t> ids = Uebrig;
    ids.insert(Fehlend.begin(), Fehlend.end());
    return ids;
}

Abgleich FensterAbgleichen(CWintergarten& wg, const std::set<std::int32_t>& gehalten)
{
    Abgleich a;
    a.Uebrig = gehalten;
    std::set<std::int32_t> gezeichnet;
    for (const auto& s : wg.Segmente)
        for (const auto& f : s->Fassaden)
            for (const auto& e : f->Fassadenelemente) {
                if (e->ID_Position == 0) continue;
                if (!gehalten.count(e->ID_Position)) {
                    ++a.OhneFenster;
                    a.Fehlend.insert(e->ID_Position);
                } else if (!gezeichnet.insert(e->ID_Position).second) {
                    ++a.Doppelt;
                } else {
                    a.Uebrig.erase(e->ID_Position);
                    continue;
                }
                e->FensterEntfernen(nullptr);
            }
    return a;
}

void Uebernehmen(CWintergarten& wg, std::string_view daten, const std::string& pfad)
{
    auto& angebote = VorlagenAngebote::Aktuell();
    const std::int32_t kopie = angebote.VorlagenangebotUebernehmen(wg.ID_Angebot, Vorlagenformat::Kennung(daten));
    if (kopie <= 0) return;
    // A copy whose positions cannot be read keeps what the template names, as it was copied.
    std::optional<std::set<std::int32_t>> gehalten;
    if (!TryStep::run([&] { gehalten = angebote.PositionenDesAngebots(kopie); }) || !gehalten) return;
    const Abgleich a = FensterAbgleichen(wg, *gehalten);
    if (a.Passt()) return;
    TryStep::run([&] { angebote.PositionenEntfernen(kopie, a.Entfallen()); },
                 [](const TalvError& e) { Meldung::Zeigen(e.description, "", Meldung::Art::Fehler); });
    nichtPassendMelden(a, pfad);
}

std::string BeimSpeichern(CWintergarten& gelesen, std::int32_t idAngebot)
{
    if (idAngebot <= 0) return {};
    const std::optional<std::set<std::int32_t>> gehalten = VorlagenAngebote::Aktuell().PositionenDesAngebots(idAngebot);
    if (!gehalten) return {};
    const Abgleich a = FensterAbgleichen(gelesen, *gehalten);
    if (a.Passt()) return {};
    return uebersetze("Das Angebot dieses Wintergartens in der Auftragsdatenbank '") + T::ImProgrammordner(T::PfadAuftragsdaten) +
           uebersetze("' passt nicht zu seinen Feldern") + ": " + wasNichtPasst(a) + ". " +
           uebersetze("So gespeichert, würde die Vorlage ohne diese Fenster geöffnet; eine bisherige Datei dieses "
                      "Namens bleibt darum, wie sie war. Setzen Sie die Fenster in diesen Feldern neu ein und "
                      "speichern Sie dann, oder öffnen Sie die bisherige Vorlage erneut, um mit ihren gespeicherten "
                      "Fenstern weiterzuarbeiten.");
}

AngebotDerVorlage BeimEntfernen(const std::string& pfad)
{
    AngebotDerVorlage angebot;
    const auto unklar = [&angebot](const TalvError& e) {
        if (angebot.Datenbankfehler.empty()) angebot.Datenbankfehler = e.description;
    };
    if (!TryStep::run([&] { angebot.Eigenes = oeffnetMit(pfad); }, unklar) || angebot.Eigenes <= 0) return angebot;
    std::optional<std::set<std::int32_t>> gehalten;
    if (!TryStep::run([&] { gehalten = VorlagenAngebote::Aktuell().PositionenDesAngebots(angebot.Eigenes); }, unklar))
        return angebot;
    if (gehalten)
        TryStep::run([&] {
            const auto wg = Serialisierung::VorlageLesen(Serialisierung::VorlagenDateiLesen(pfad), nullptr,
                                                         Serialisierung::Lesezweck::Pruefen);
            angebot.Passt = FensterAbgleichen(*wg, *gehalten).Passt();
        });
    // Where the tables of mount points cannot be read, any folder may be a share not mounted.
    const Einhaengepunkte::Tabelle einhaengepunkte = Einhaengepunkte::Tabelle::Lesen();
    angebot.TabellenUngelesen = einhaengepunkte.Ungelesen();
    std::set<std::string> verbunden;
    const auto nichtGelesen = andereVorlagen(
        pfad, einhaengepunkte,
        [&](const fs::path& datei, const std::string& name, const std::string* daten) {
            const auto kopf =
                daten ? Serialisierung::VorlagenKopfAus(*daten) : Serialisierung::VorlagenKopfLesen(datei.string());
            if (!kopf || kopf->ID_Angebot != angebot.Eigenes || !angebot.Datenbankfehler.empty()) return;
            TryStep::run([&] {
                const std::int32_t id = daten ? OeffnetMit(angebot.Eigenes, *daten) : oeffnetMit(datei.string());
                if (id == angebot.Eigenes) angebot.AuchIn.push_back(name);
            }, unklar);
        },
        &verbunden);
    angebot.NichtGelesen.assign(nichtGelesen.begin(), nichtGelesen.end());
    angebot.NichtVerbunden.assign(verbunden.begin(), verbunden.end());
    std::sort(angebot.AuchIn.begin(), angebot.AuchIn.end());
    return angebot;
}

std::optional<bool> Genannt(std::int32_t idAngebot, const std::string& pfad)
{
    // The offer a template's header names; nothing where that cannot be read.
    const auto genanntIn = [](const fs::path& datei, const std::string* daten) -> std::optional<std::int32_t> {
        if (!daten && !lesbar(datei)) return std::nullopt;
        const auto kopf = daten ? Serialisierung::VorlagenKopfAus(*daten) : Serialisierung::VorlagenKopfLesen(datei.string());
        return kopf ? std::optional(kopf->ID_Angebot.value_or(0)) : std::nullopt;
    };
    bool genannt = false, unklar = false;
    const auto pruefen = [&](const fs::path& datei, const std::string* daten) {
        const std::optional<std::int32_t> id = genanntIn(datei, daten);
        genannt = genannt || id == idAngebot;
        unklar = unklar || !id;
    };
    if (eintragDa(pfad)) pruefen(pfad, nullptr);
    // A mount table that cannot be read leaves open whether a share not mounted holds a template.
    const Einhaengepunkte::Tabelle einhaengepunkte = Einhaengepunkte::Tabelle::Lesen();
    const std::set<std::string> ungelesen = andereVorlagen(
        pfad, einhaengepunkte,
        [&](const fs::path& datei, const std::string&, const std::string* daten) { pruefen(datei, daten); });
    if (genannt) return true;
    if (unklar || !ungelesen.empty() || !einhaengepunkte.Ungelesen().empty()) return std::nullopt;
    return false;
}

Lesergebnis DateiLesen(const std::filesystem::path& datei)
{
    std::error_code ec;
    const fs::file_type eintrag = fs::symlink_status(datei, ec).type();
    if (eintrag == fs::file_type::not_found) return {Leselage::Fehlt, {}};
    if (ec) return {};
    // A link whose target is away, or anything but a file, cannot be read as a template.
    const fs::file_type ziel = fs::status(datei, ec).type();
    if (ec || ziel != fs::file_type::regular || !lesbar(datei)) return {};
    platform::ReadResult gelesen = platform::readRegularFile(datei, Serialisierung::MaxDateigroesse);
    if (!gelesen) return {};
    return {Leselage::Gelesen, std::move(gelesen.bytes)};
}

Freigabelesung& Freigabelesen() { return Programmzustand::Einzeln<Freigabelesung>(); }

std::vector<std::string>& Gesehene() { return Programmzustand::Einzeln<GeseheneVorlagen>().Pfade; }

void Gesehen(const std::string& pfad)
{
    std::error_code ec;
    // Made whole, not folded: "link/../x" leads where the system's lookup takes it, which the
    // later reads follow name by name (a share's mount table included).
    const fs::path ganz = fs::absolute(pfad, ec);
    if (ec || pfad.empty()) return;
    auto& gesehen = Gesehene();
    if (std::find(gesehen.begin(), gesehen.end(), ganz.string()) == gesehen.end()) gesehen.push_back(ganz.string());
}

std::optional<std::string> Vorlagenordner()
{
    if (T::ProgrammPfad.empty()) return std::nullopt;
    return platform::resolvePath(T::ProgrammPfad + uebersetze("Vorlagen"));
}

std::optional<std::set<std::int32_t>> VonVorlagenGenannte(std::vector<std::string>* nichtGelesen,
                                                          std::vector<std::string>* tabellenUngelesen,
                                                          std::vector<std::string>* nichtVerbunden)
{
    std::set<std::int32_t> ids;
    const auto ordner = vorlagenordner();
    if (!ordner || !eintragDa(*ordner)) return ids; // no templates
    const Einhaengepunkte::Tabelle einhaengepunkte = Einhaengepunkte::Tabelle::Lesen();
    const std::set<fs::path> ungelesen = vorlagenIn(*ordner, true, einhaengepunkte, [&](const fs::directory_entry& e) {
        if (const auto kopf = Serialisierung::VorlagenKopfLesen(e.path().string()); kopf && kopf->ID_Angebot)
            ids.insert(*kopf->ID_Angebot);
    });
    if (ungelesen.empty() && einhaengepunkte.Ungelesen().empty()) return ids;
    if (tabellenUngelesen) *tabellenUngelesen = einhaengepunkte.Ungelesen();
    if (nichtGelesen) {
        const Benennung name(fs::path(), ordner);
        for (const fs::path& p : ungelesen) {
            nichtGelesen->push_back(p.lexically_normal() == ordner->lexically_normal() ? std::string() : name(p));
            if (nichtVerbunden && istNichtVerbunden(p, einhaengepunkte)) nichtVerbunden->push_back(nichtGelesen->back());
        }
    }
    return std::nullopt;
}

} // namespace Angebotszuordnung
