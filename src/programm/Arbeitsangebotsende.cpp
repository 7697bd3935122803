#include "programm/Arbeitsangebotsende.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "offers/AbgeloesteAngebote.h"
#include "offers/Arbeitsangebote.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/common/Signalende.h"
#include "platform/common/TryStep.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Netzablage.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <unistd.h>

namespace Arbeitsangebotsende {
namespace {

namespace T = TALVDeklarationen;

// Every working offer this program holds: the current one, and those recorded for it, which are
// more while a template opens (the offer before it is kept aside until the open is done) or a
// template is written (the copy it will name).
std::set<std::int32_t> gehalten()
{
    std::set<std::int32_t> ids;
    if (T::IDAngebot != 0) ids.insert(T::IDAngebot);
    if (T::PfadAuftragsdaten.empty()) return ids;
    TryStep::run([&] {
        for (const std::int32_t id : Arbeitsangebote::DiesesProgramms(*FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)))
            ids.insert(id);
    });
    return ids;
}

// Whether the window's thread deleted the working offer; shared with the signal's thread, which
// may stop waiting first.
struct Loeschlauf {
    std::mutex sperre;
    std::condition_variable fertigMeldung;
    bool fertig = false;
};

// The window's thread may be busy for a while (a step of a calculation): it gets half the time
// the end's cleanups have, the print folder's removal the rest.
constexpr auto Wartefrist = platform::Aufraeumfrist / 2;

// Runs on the thread that watches for the end signals: the database belongs to the window's
// thread, which deletes the offer between two of its events, as the end sequence would, and then
// stays there, so that nothing it was doing writes on until the process ends by the signal.
void amEndsignal()
{
    QCoreApplication* programm = QCoreApplication::instance();
    if (!programm) return;
    const auto lauf = std::make_shared<Loeschlauf>();
    QMetaObject::invokeMethod(
        programm,
        [lauf] {
            for (const std::int32_t id : gehalten()) TryStep::run([id] { FeDiFunktionen::VorgangsdatenLoeschen(id); });
            T::IDAngebot = 0;
            {
                const std::lock_guard<std::mutex> gesperrt(lauf->sperre);
                lauf->fertig = true;
                lauf->fertigMeldung.notify_all();
            }
            for (;;) ::pause();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> gesperrt(lauf->sperre);
    lauf->fertigMeldung.wait_for(gesperrt, Wartefrist, [&] { return lauf->fertig; });
}

// What the user was last told stays unread, so that each reason is told once: remembered values
// of the registry, which a start that reads everything again empties.
const char* const RegistryApp = "Talvenor";
const char* const RegistryAbschnitt = "Programmeinstellungen";
const char* const GemeldetSchluessel = "VerlasseneAngeboteBleibenWeil";

std::string alsGrund(const std::vector<std::string>& nichtGelesen)
{
    std::string grund;
    for (const std::string& name : nichtGelesen) grund += (grund.empty() ? "" : "|") + (name.empty() ? "." : name);
    return grund;
}

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

// What cannot be read below the templates folder ("" for the folder itself), the shares among it
// (nichtVerbunden) as not connected: "im Vorlagenordner "…" kann "Archiv" nicht gelesen werden, und
// das Netzlaufwerk "Netzablage" ist gerade nicht verbunden (nicht eingehängt)".
std::string nichtGelesenIn(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& nichtVerbunden)
{
    const std::string vorlagen = "\"" + T::ImProgrammordner(Angebotszuordnung::Vorlagenordner().value_or("Vorlagen")) + "\"";
    const auto enthalten = [](const std::vector<std::string>& namen) {
        return std::find(namen.begin(), namen.end(), "") != namen.end();
    };
    if (enthalten(nichtVerbunden))
        return uebersetze("der Vorlagenordner") + " " + vorlagen + " " +
               uebersetze("ist ein Netzlaufwerk, das gerade nicht verbunden (nicht eingehängt) ist");
    if (enthalten(nichtGelesen))
        return uebersetze("der Vorlagenordner") + " " + vorlagen + " " + uebersetze("kann nicht gelesen werden");
    const std::string im = uebersetze("im Vorlagenordner") + " " + vorlagen;
    const std::vector<std::string> andere = Netzablage::Ohne(nichtGelesen, nichtVerbunden);
    if (andere.empty()) return Netzablage::NichtVerbunden(nichtVerbunden, im);
    return im + " " + uebersetze(andere.size() == 1 ? "kann" : "können") + " " + Stringoperationen::Namensliste(andere) +
           " " + uebersetze("nicht gelesen werden") +
           (nichtVerbunden.empty() ? "" : ", " + uebersetze("und") + " " + Netzablage::NichtVerbunden(nichtVerbunden));
}

// Tells the user, in words of the desktop, why abandoned working offers stay: what cannot be read
// may hold a template that names one of them. A table of mount points that cannot be read is
// told where every folder could be read.
void bleibenMelden(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& tabellen,
                   const std::vector<std::string>& nichtVerbunden)
{
    const std::string was =
        nichtGelesen.empty() ? Netzablage::TabellenUngelesen(tabellen) : nichtGelesenIn(nichtGelesen, nichtVerbunden);
    Meldung::Zeigen(uebersetze("Angebote, die in früheren Sitzungen bearbeitet, aber nie als Vorlage gespeichert wurden "
                               "(etwa nach einem Absturz), bleiben vorerst in der Auftragsdatenbank, denn") +
                        " " + was + ": " +
                        uebersetze("Eine Vorlage dort könnte eines davon nennen. Sobald alles wieder lesbar ist (das "
                                   "Netzlaufwerk eingehängt, das Ziel der Verknüpfung wieder da, das Leserecht "
                                   "gegeben), räumt der nächste Programmstart sie auf. Dieser Hinweis erscheint nur "
                                   "einmal."),
                    "", Meldung::Art::Information);
}

// Tells why they stay once for each reason, and forgets it once everything can be read (nothing
// not read): the same reason at a later start is told again. A registry that cannot be read or
// written tells nothing, as it could not keep the message from showing at every start.
void einmalMelden(const std::vector<std::string>& nichtGelesen, const std::vector<std::string>& tabellen = {},
                  const std::vector<std::string>& nichtVerbunden = {})
{
    const std::string grund = alsGrund(nichtGelesen) + (tabellen.empty() ? "" : "|" + alsGrund(tabellen));
    std::string gemeldet;
    if (!TryStep::run([&] { gemeldet = MRegistry::RegistryLesen(RegistryApp, RegistryAbschnitt, GemeldetSchluessel, ""); }) ||
        gemeldet == grund)
        return;
    if (TryStep::run([&] { MRegistry::RegistrySchreiben(RegistryApp, RegistryAbschnitt, GemeldetSchluessel, grund); }) &&
        !grund.empty())
        bleibenMelden(nichtGelesen, tabellen, nichtVerbunden);
}

} // namespace

void VerlasseneLoeschen()
{
    if (T::PfadAuftragsdaten.empty()) return;
    const std::vector<std::int32_t> verlassen = Arbeitsangebote::Verlassene(*FeDiFunktionen::Verbindung(T::PfadAuftragsdaten));
    if (verlassen.empty()) return;
    // Where a templates folder could not be read whole, every one stays for a later start, and
    // the user learns why, once.
    std::vector<std::string> nichtGelesen, tabellen, nichtVerbunden;
    const std::optional<std::set<std::int32_t>> genannt =
        Angebotszuordnung::VonVorlagenGenannte(&nichtGelesen, &tabellen, &nichtVerbunden);
    if (!genannt) {
        einmalMelden(nichtGelesen, tabellen, nichtVerbunden);
        return;
    }
    einmalMelden({});
    std::vector<std::int32_t> loeschen;
    for (const std::int32_t id : verlassen)
        if (!genannt->count(id)) loeschen.push_back(id);
    // All in one transaction: one each would bring the file to the disk once per offer, on the
    // window's thread before the window shows. Where that fails, nothing went, and each goes on its
    // own: one offer that cannot be deleted stays for the next start, without keeping the others.
    // A database another program holds is no fault of one offer: each would wait for it once more
    // before the window shows, so every one stays for a later start.
    bool belegt = false;
    const auto merken = [&](const TalvError& e) { belegt = DatenbankBelegt(e); };
    if (TryStep::run([&] { FeDiFunktionen::VorgaengeLoeschen(loeschen); }, merken)) return;
    for (const std::int32_t id : loeschen) {
        if (belegt) return;
        TryStep::run([id] { FeDiFunktionen::VorgangsdatenLoeschen(id); }, merken);
    }
}

void AbgeloesteLoeschen()
{
    if (T::PfadAuftragsdaten.empty()) return;
    for (const auto& v : AbgeloesteAngebote::Verlassene(*FeDiFunktionen::Verbindung(T::PfadAuftragsdaten))) {
        // What cannot be told keeps the offer and its note for a later start.
        const std::optional<bool> genannt = Angebotszuordnung::Genannt(v.IDVorgang, v.Vorlage);
        if (!genannt) continue;
        // Named, the offer is a template's again and stays for good; named by none, it goes.
        // A database another program holds is no fault of one offer: all stay then.
        bool belegt = false;
        TryStep::run(
            [&] {
                if (*genannt) FeDiFunktionen::VormerkungVergessen(v.IDVorgang);
                else FeDiFunktionen::VorgangsdatenLoeschen(v.IDVorgang);
            },
            [&](const TalvError& e) { belegt = DatenbankBelegt(e); });
        if (belegt) return;
    }
}

void Einrichten()
{
    TryStep::run(VerlasseneLoeschen);
    TryStep::run(AbgeloesteLoeschen);
    platform::beiSignalAufraeumen(amEndsignal);
}

} // namespace Arbeitsangebotsende
