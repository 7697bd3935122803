#include "core/Funktionen.h"

#include "core/Inilesen.h"
#include "core/TALVDeklarationen.h"

namespace Funktionen {

std::string Uebersetze(const std::string& text)
{
    const std::string t = Inilesen::IniLesen(TALVDeklarationen::ProgrammPfad + "standards/language.ini", text,
                                             TALVDeklarationen::Sprache);
    return t != "?" ? t : text;
}

void Platzhalter() {}

} // namespace Funktionen
