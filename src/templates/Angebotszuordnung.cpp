#include "templates/Angebotszuordnung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/VorlagenDatei.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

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

// The program's templates folder; none without a program folder.
std::optional<fs::path> vorlagenordner()
{
    if (T::ProgrammPfad.empty()) return std::nullopt;
    return fs::path(platform::resolvePath(T::ProgrammPfad + uebersetze("Vorlagen")));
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

// Every template file (*.wiv) in ordner, below it too with a recursive Iterator; false when the
// folder could not be listed whole.
template <typename Iterator>
bool vorlagenIn(const fs::path& ordner, const std::function<void(const fs::directory_entry&)>& besuchen)
{
    std::error_code ec;
    for (Iterator i(ordner, fs::directory_options::skip_permission_denied, ec), ende; !ec && i != ende; i.increment(ec)) {
        std::error_code keineDatei;
        if (istVorlagendatei(i->path()) && i->is_regular_file(keineDatei)) besuchen(*i);
    }
    return !ec;
}

// The template files that count besides the one at vorlage (its own folder, and every folder
// below the templates folder), each once; besuchen gets the file and the name the user reads for
// it. A link to the template itself is gone with it and is none of them. False when a folder
// could not be listed whole.
bool andereVorlagen(const fs::path& vorlage, const std::function<void(const fs::path&, const std::string&)>& besuchen)
{
    const fs::path selbst = ort(vorlage);
    const fs::path eigenerOrdner = selbst.parent_path();
    std::set<fs::path> gesehen{selbst};
    const auto pruefen = [&](const fs::directory_entry& e, const std::string& name) {
        if (gesehen.insert(ort(e)).second) besuchen(e.path(), name);
    };
    bool ganz = vorlagenIn<fs::directory_iterator>(vorlage.has_parent_path() ? vorlage.parent_path() : fs::path("."),
                                                   [&](const fs::directory_entry& e) {
                                                       pruefen(e, e.path().filename().string());
                                                   });
    std::error_code ec;
    if (const auto ordner = vorlagenordner(); ordner && fs::is_directory(*ordner, ec))
        ganz = vorlagenIn<fs::recursive_directory_iterator>(*ordner, [&](const fs::directory_entry& e) {
                   const bool hier = ort(e.path()).parent_path() == eigenerOrdner;
                   pruefen(e, hier ? e.path().filename().string() : e.path().lexically_relative(*ordner).generic_string());
               }) && ganz;
    return ganz;
}

// "1 Feld" / "2 Felder": a count with the word that goes with it.
std::string anzahl(std::size_t n, const char* eins, const char* mehr)
{
    return std::to_string(n) + " " + uebersetze(n == 1 ? eins : mehr);
}

void nichtPassendMelden(const Abgleich& a, const std::string& pfad)
{
    std::string was;
    if (a.OhneFenster > 0)
        was = anzahl(std::size_t(a.OhneFenster), "Feld nennt ein Fenster, das dort fehlt",
                     "Felder nennen ein Fenster, das dort fehlt");
    if (!a.Uebrig.empty())
        was += (was.empty() ? "" : "; ") +
               anzahl(a.Uebrig.size(), "Fenster dort sitzt in keinem Feld", "Fenster dort sitzen in keinem Feld");
    Meldung::Zeigen(uebersetze("Die Daten für die Unterbauten dieses Wintergartens in der Datenbank: '") +
                        T::PfadAuftragsdaten + uebersetze("' passen nicht ganz zur Vorlage") + " " +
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

std::int32_t OeffnetMit(const std::string& pfad)
{
    std::int32_t id = 0;
    TryStep::run([&] {
        // The header first, which is cheap: most files of a folder name another offer.
        const auto kopf = Serialisierung::VorlagenKopfLesen(pfad);
        if (!kopf || kopf->ID_Angebot.value_or(0) <= 0) return;
        id = OeffnetMit(*kopf->ID_Angebot, Serialisierung::VorlagenDateiLesen(pfad));
    });
    return id;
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
                if (gehalten.count(e->ID_Position) && gezeichnet.insert(e->ID_Position).second) {
                    a.Uebrig.erase(e->ID_Position);
                    continue;
                }
                e->FensterEntfernen(nullptr);
                ++a.OhneFenster;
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
    TryStep::run([&] { angebote.PositionenEntfernen(kopie, a.Uebrig); },
                 [](const TalvError& e) { Meldung::Zeigen(e.description, "", Meldung::Art::Fehler); });
    nichtPassendMelden(a, pfad);
}

AngebotDerVorlage BeimEntfernen(const std::string& pfad)
{
    AngebotDerVorlage angebot;
    angebot.Eigenes = OeffnetMit(pfad);
    if (angebot.Eigenes <= 0) return angebot;
    TryStep::run([&] {
        const auto gehalten = VorlagenAngebote::Aktuell().PositionenDesAngebots(angebot.Eigenes);
        if (!gehalten) return;
        const auto wg = Serialisierung::VorlageLesen(Serialisierung::VorlagenDateiLesen(pfad), nullptr,
                                                     Serialisierung::Lesezweck::Pruefen);
        angebot.Passt = FensterAbgleichen(*wg, *gehalten).Passt();
    });
    angebot.OrdnerGelesen = andereVorlagen(pfad, [&](const fs::path& datei, const std::string& name) {
        const auto kopf = Serialisierung::VorlagenKopfLesen(datei.string());
        if (kopf && kopf->ID_Angebot == angebot.Eigenes && OeffnetMit(datei.string()) == angebot.Eigenes)
            angebot.AuchIn.push_back(name);
    });
    std::sort(angebot.AuchIn.begin(), angebot.AuchIn.end());
    return angebot;
}

std::set<std::int32_t> VonVorlagenGenannte()
{
    std::set<std::int32_t> ids;
    if (const auto ordner = vorlagenordner())
        vorlagenIn<fs::recursive_directory_iterator>(*ordner, [&](const fs::directory_entry& e) {
            if (const auto kopf = Serialisierung::VorlagenKopfLesen(e.path().string()); kopf && kopf->ID_Angebot)
                ids.insert(*kopf->ID_Angebot);
        });
    return ids;
}

} // namespace Angebotszuordnung
