/*
 * Translates texts through the language table and keeps the translation of "Leerposition" for each
 * program folder and language.
 */
#include "core/Funktionen.h"

#include "core/Inilesen.h"
#include "core/TALVDeklarationen.h"

namespace Funktionen {

std::string Uebersetze(const std::string& text)
{
    const std::string t = Inilesen::IniLesen(TALVDeklarationen::ProgrammPfad + "standards/language.ini", text,
                                             TALVDeklarationen::Sprache);
    // IniLesen gives "?" for a missing or empty entry, and the text itself is then returned.
    return t != "?" ? t : text;
}

const std::string& Leerposition()
{
    namespace T = TALVDeklarationen;
    static std::string ordner, sprache, text;
    static bool gelesen = false;
    // The text is read again only when the folder or the language has changed since the last read.
    if (!gelesen || ordner != T::ProgrammPfad || sprache != T::Sprache) {
        text = Uebersetze("Leerposition");
        ordner = T::ProgrammPfad, sprache = T::Sprache, gelesen = true;
    }
    return text;
}

void Platzhalter() {}

} // namespace Funktionen
