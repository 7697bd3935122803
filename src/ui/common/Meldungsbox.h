#pragma once
// The program's messages as message boxes that fit the screen: a message taller than the room the
// screen gives it (a list of hundreds of names) would push the box's buttons below the screen's
// edge, where no mouse reaches them. Such a message shows its first paragraph, and the whole text
// in the box's detail area, opened and scrolling, so that the buttons stay on the screen.
#include <QMessageBox>

class QWidget;

namespace Meldungsbox {

// Makes box, with its text set, fit the screen it shows on (the owner's, else the primary one).
void BildschirmgerechtMachen(QMessageBox& box);

// Shows text modally over owner with title and icon and an OK button, fitting the screen.
void Zeigen(QWidget* owner, QMessageBox::Icon icon, const QString& titel, const QString& text);

} // namespace Meldungsbox
