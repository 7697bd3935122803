#pragma once
// Translation of visible texts through the language table and the placeholder the main window
// calls on unload. The functions of this namespace that take windows live in
// ui/common/FunktionenDialoge.h; further ones in their own headers.
#include <string>

namespace Funktionen {

// The translation of text into the current language (TALVDeklarationen::Sprache) from the
// language table ProgrammPfad + "standards/language.ini" (section = text, key = language),
// or text itself when the table has none. The table is read anew on every call.
std::string Uebersetze(const std::string& text);

// The translation of "Leerposition", the first description line that marks an empty opening.
// Read from the language table once per language and program folder, not on every call: it is
// compared for every position priced, listed and built.
const std::string& Leerposition();

// Does nothing; the main window's unload handler calls it.
void Platzhalter();

} // namespace Funktionen
