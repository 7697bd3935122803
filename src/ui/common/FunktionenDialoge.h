#pragma once
// The functions of Funktionen that work on windows: translating a whole window, the input box,
// the buttons of questions and the yes/no question.
#include <QMessageBox>

#include <string>

class QPushButton;
class QString;
class QWidget;

namespace Funktionen {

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

// The caption of a button of a question: text translated, its first letter its key, as a German
// dialog's buttons have ("&Ja", "&Nein", "&Abbrechen"): Alt with the letter answers, and so does
// the letter alone, which a message box takes as Windows' do. A translation that marks a letter
// of its own keeps it.
QString Knopftext(const char* text);
// Adds to box a button of that caption (Knopftext) and role.
QPushButton* FrageKnopf(QMessageBox& box, const char* text, QMessageBox::ButtonRole rolle);

// A question with "Ja" and "Nein" (FrageKnopf) over owner; "Nein" is preselected and answers
// Escape, since such a question precedes replacing or deleting something. True for "Ja".
bool JaNeinFrage(QWidget* owner, const QString& frage, const QString& titel);

} // namespace Funktionen
