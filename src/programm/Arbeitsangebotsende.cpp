#include "programm/Arbeitsangebotsende.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "offers/Arbeitsangebote.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Signalende.h"
#include "platform/common/TryStep.h"
#include "templates/Serialisierung.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>

#include <unistd.h>

namespace Arbeitsangebotsende {
namespace {

namespace T = TALVDeklarationen;
namespace fs = std::filesystem;

// The offer ids the templates below the program's templates folder name.
std::set<std::int32_t> vonVorlagenGenannte()
{
    std::set<std::int32_t> ids;
    std::error_code fehler;
    const fs::path ordner = platform::resolvePath(T::ProgrammPfad + Funktionen::Uebersetze("Vorlagen"));
    for (fs::recursive_directory_iterator i(ordner, fs::directory_options::skip_permission_denied, fehler), ende;
         !fehler && i != ende; i.increment(fehler)) {
        std::string endung = i->path().extension().string();
        std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        std::error_code keineDatei;
        if (endung != ".wiv" || !i->is_regular_file(keineDatei)) continue;
        if (const auto kopf = Serialisierung::VorlagenKopfLesen(i->path().string()); kopf && kopf->ID_Angebot)
            ids.insert(*kopf->ID_Angebot);
    }
    return ids;
}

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

} // namespace

void VerlasseneLoeschen()
{
    if (T::PfadAuftragsdaten.empty()) return;
    const std::vector<std::int32_t> verlassen = Arbeitsangebote::Verlassene(*FeDiFunktionen::Verbindung(T::PfadAuftragsdaten));
    if (verlassen.empty()) return;
    const std::set<std::int32_t> genannt = vonVorlagenGenannte();
    for (const std::int32_t id : verlassen)
        if (!genannt.count(id)) TryStep::run([id] { FeDiFunktionen::VorgangsdatenLoeschen(id); });
}

void Einrichten()
{
    TryStep::run(VerlasseneLoeschen);
    platform::beiSignalAufraeumen(amEndsignal);
}

} // namespace Arbeitsangebotsende
