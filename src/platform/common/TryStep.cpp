/*
 * Runs a step and turns whatever it throws into a TalvError for a reporter. It uses the reporter
 * passed in, or else the default kept through Programmzustand::Einzeln, which setDefaultReporter
 * replaces. With neither set, the failure is only returned as false.
 */
#include "platform/common/TryStep.h"

#include "platform/common/ErrorText.h"
#include "platform/common/Programmzustand.h"

#include <exception>

namespace TryStep {
namespace {
Reporter& defaultReporter() { return Programmzustand::Einzeln<Reporter>(); }
} // namespace

void setDefaultReporter(Reporter r) { defaultReporter() = std::move(r); }

bool run(const std::function<void()>& step, const Reporter& report)
{
    const Reporter& rep = report ? report : defaultReporter();
    try {
        step();
        return true;
    } catch (const TalvError& e) {
        if (rep) rep(e);
    } catch (const std::exception& e) {
        if (rep) rep(TalvError(TalvErrorNr::Allgemein, platform::exceptionText(e), "TryStep"));
    } catch (...) {
        if (rep) rep(TalvError(TalvErrorNr::Allgemein, "Unbekannter Fehler", "TryStep"));
    }
    return false;
}

} // namespace TryStep
