#include "templates/Standardwerte.h"

#include "core/Stringoperationen.h"
#include "model/FunktionenWintergartenStandards.h"
#include "templates/Vorlagenwerte.h"

namespace Standardwerte {

std::vector<std::string> Laden(CWintergarten& wg, const std::string& iniDatei)
{
    // The settings file spells a key as it likes ("GlasTransparenz_Dach", the dialog
    // "Glastransparenz_Dach"): the lookup ignores case.
    const auto grenzen = [](const std::string& key) -> const Modellgrenzen::Grenze* {
        const std::string gross = Stringoperationen::GrossBuchstaben(key);
        for (const auto& g : Vorlagenwerte::WintergartenGlieder())
            if (Stringoperationen::GrossBuchstaben(g.name) == gross) return &g.grenze;
        return nullptr;
    };
    return Funktionen::WintergartenStandardsLaden(wg, iniDatei, grenzen);
}

} // namespace Standardwerte
