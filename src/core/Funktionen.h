#pragma once
// Translation of visible texts through the language table, the input box helper and the
// placeholder the main window calls on unload. Further functions of this namespace live in
// their own headers.
#include <string>

class QWidget;

namespace Funktionen {

// The translation of text into the current language (TALVDeklarationen::Sprache) from the
// language table ProgrammPfad + "standards/language.ini" (section = text, key = language),
// or text itself when the table has none. The table is read anew on every call.
std::string Uebersetze(const std::string& text);

// Translates, in place, the captions, the tab captions of tab controls named "SSTab…" and the
// tool tips of every control of window, in the order the controls were created. Controls whose
// names begin with "Combo" or "Image" (exact case) are left out. The window's own title is left
// to the caller.
void FormUebersetzen(QWidget* window);

// Shows the input box modally over owner with title, prompt and default text (shown unchanged:
// callers pass translated texts) and returns TALVDeklarationen::EingabeErgebnis as the box left
// it: the typed text after "OK", the empty text after "Zurück" or the close box.
std::string EingabeDialog(QWidget* owner, const std::string& titel, const std::string& aufforderung,
                          const std::string& vorgabe);

// Does nothing; the main window's unload handler calls it.
void Platzhalter();

} // namespace Funktionen
