/*
 * Derives an offer's table and row names from Vorgangsart and an offer ID, and tests whether a
 * name belongs to an offer. The overloads without an ID read T::IDAngebot at each call, so they
 * follow the offer that is current at that moment.
 */
#include "core/Angebotstabellen.h"

#include "core/TALVDeklarationen.h"
#include "platform/db/Schema.h"

#include <cctype>

namespace Angebotstabellen {

namespace T = TALVDeklarationen;

namespace {
bool istZiffer(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
} // namespace

// With Vorgangsart "Angebote" and ID 12, this gives "An" + "12" = "An12".
std::string Praefix(std::int32_t idAngebot) { return T::Vorgangsart.substr(0, 2) + std::to_string(idAngebot); }

std::string Praefix() { return Praefix(T::IDAngebot); }

std::string Tabelle(const std::string& name) { return Praefix() + name; }

std::string Positionen() { return Tabelle("Positionen"); }

std::string Zubehoer() { return Tabelle("Zubehoer"); }

std::string SprossenbildPraefix(std::int32_t idAngebot) { return "Sprossenbild_" + Praefix(idAngebot) + "_"; }

std::string Sprossenbild(std::int32_t zubehoerId) { return SprossenbildPraefix(T::IDAngebot) + std::to_string(zubehoerId); }

// Unlike Praefix, this keeps the whole Vorgangsart ("Angebote12"), and PositionsnamenPraefix adds
// "_" to it.
std::string BildPraefix(std::int32_t idAngebot) { return T::Vorgangsart + std::to_string(idAngebot); }

std::string PositionsnamenPraefix(std::int32_t idAngebot) { return BildPraefix(idAngebot) + "_"; }

std::string Positionsname(std::int32_t idAngebot, std::int32_t positionsId)
{
    return PositionsnamenPraefix(idAngebot) + std::to_string(positionsId);
}

std::string Positionsname(std::int32_t positionsId) { return Positionsname(T::IDAngebot, positionsId); }

bool GehoertZu(const std::string& name, const std::string& praefix)
{
    if (praefix.empty() || name.size() < praefix.size()) return false;
    if (!platform::db::sameName(name.substr(0, praefix.size()), praefix)) return false;
    // With prefix "An1", the name "An12Positionen" fails because a digit follows, while
    // "An1Positionen" passes. A prefix ending in "_" needs no such check.
    return !istZiffer(praefix.back()) || name.size() == praefix.size() || !istZiffer(name[praefix.size()]);
}

bool IstTabelleDesAngebots(const std::string& tabelle, std::int32_t idAngebot)
{
    // "Sprossenbild_An12_7" fails the first test and passes the second.
    return GehoertZu(tabelle, Praefix(idAngebot)) || GehoertZu(tabelle, SprossenbildPraefix(idAngebot));
}

} // namespace Angebotstabellen
