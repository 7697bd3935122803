#include "core/Angebotstabellen.h"

#include "core/TALVDeklarationen.h"

namespace Angebotstabellen {

namespace T = TALVDeklarationen;

std::string Praefix() { return T::Vorgangsart.substr(0, 2) + std::to_string(T::IDAngebot); }

std::string Tabelle(const std::string& name) { return Praefix() + name; }

std::string Positionen() { return Tabelle("Positionen"); }

std::string Zubehoer() { return Tabelle("Zubehoer"); }

std::string Sprossenbild(std::int32_t zubehoerId)
{
    return "Sprossenbild_" + Praefix() + "_" + std::to_string(zubehoerId);
}

std::string Positionsname(std::int32_t positionsId)
{
    return T::Vorgangsart + std::to_string(T::IDAngebot) + "_" + std::to_string(positionsId);
}

} // namespace Angebotstabellen
