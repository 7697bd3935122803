/*
 * Hands out counter numbers that are stored in the settings file. It searches upward from the
 * counter's value for a number frei accepts and lets verwenden create what that number names. Only
 * after that does it save and set the counter.
 */
#include "core/Nummernzaehler.h"

#include "core/Inilesen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/TalvError.h"
#include "platform/ini/IniFile.h"

#include <limits>

namespace Nummernzaehler {

Zaehler DynHolzCounter()
{
    return {TALVDeklarationen::DynHolzCounter, TALVDeklarationen::IniDatei, "DynHolzCounter", "DynHolzCounter"};
}

std::int32_t ErsteFreieNummer(const Zaehler& zaehler, const std::function<bool(std::int32_t)>& frei,
                              const std::function<void(std::int32_t)>& verwenden)
{
    constexpr std::int64_t kGroesste = std::numeric_limits<std::int32_t>::max();
    // Counting in 64 bits lets n pass the int32 limit without overflow, so the search ends even
    // when every number up to the limit is taken.
    std::int64_t n = std::int64_t(zaehler.wert) + 1;
    while (n <= kGroesste && !frei(std::int32_t(n))) ++n;
    if (n > kGroesste)
        throw TalvError(TalvErrorNr::Ueberlauf, "Überlauf des Zählers " + zaehler.schluessel, zaehler.schluessel);
    const auto nummer = std::int32_t(n);
    // verwenden runs before the save and the assignment, so a throw from it or from the save
    // leaves zaehler.wert unchanged.
    verwenden(nummer);
    // A settings file that is missing or not text is not written here.
    if (platform::ini::fileState(zaehler.datei) == platform::ini::FileState::Text)
        Inilesen::IniSchreibenGemeldet(zaehler.sektion, zaehler.schluessel, std::to_string(nummer), zaehler.datei);
    zaehler.wert = nummer;
    return nummer;
}

} // namespace Nummernzaehler
