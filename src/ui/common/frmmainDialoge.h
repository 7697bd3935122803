#pragma once
// The widget side of the start-up object (core/frmmain.h): the program icon its windows take and
// the open, save, colour and printer dialog the windows share. Both last until the end sequence
// closes the program's windows, which calls Entladen through StartUmgebung::FensterEntladen.
#include <functional>

class QFileDialog;
class QIcon;

namespace frmmainDialoge {

// The program icon; a null icon leaves the windows with the system's.
QIcon& icon();

// The shared dialog, made by machen on first use (the windows make it as the program's file dialogs
// are made, in the folder they show first: platform::reportview::Dateidialog does). It belongs to
// the program alone: a window shows it over itself by borrowing it for one showing (the windows
// lend it as the program's kept file dialogs, which watch nothing between showings), never by
// making itself its parent.
QFileDialog* CommonDialog1(const std::function<QFileDialog*()>& machen);

// Closes the shared dialog. It is closed at the latest when the application object ends, so no
// widget outlives it.
void Entladen();

} // namespace frmmainDialoge
