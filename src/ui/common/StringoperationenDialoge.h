#pragma once
// The functions of Stringoperationen that take controls: the range check that moves the focus,
// selecting a box's text, and the program's message box.
#include <string>

class QLineEdit;
class QWidget;

namespace Stringoperationen {

// The range check of Stringoperationen::EingabePruefen on a typed value; when it fails ("x"),
// the focus goes to `control` (nothing for nullptr). Never raises. Both variants give the focus
// with QWidget::setFocus, which, unlike the old control focus call, never fails on a hidden or
// disabled control.
std::string EingabePruefen(const std::string& text, double minimum, double maximum, QWidget* control);
std::string EingabePruefenApi(const std::string& text, double minimum, double maximum, QWidget* textbox);

// Selects the whole text of the box (start 0, length of its text); for a box getting the focus.
void TextMarkieren(QLineEdit* box);

// Shows the program's message box modally over `owner`: its label shows message, its title is
// title unless title is "". Texts are shown as given.
void MeldungAnzeigen(const std::string& message, QWidget* owner, const std::string& title);

} // namespace Stringoperationen
