#pragma once
// The start of the whole program: the start-up object with what the program fills into it (the
// model with its defaults, the main window) and the road to its end. main() runs it; the start-up
// test runs the same with a copy of the program folder.
#include "core/frmmain.h"

#include <functional>
#include <memory>
#include <string>

class frmAssiVorschau;
class QTranslator;

// Messages of code without widgets are shown in message boxes.
void MeldungenAlsFenster();

// Qt's own texts (file, colour and print dialogs, the context menus of text boxes, standard
// buttons) in German, from the translations the system installs beside Qt. Returns the installed
// translator (the application owns it), or nullptr when the translations are not installed; Qt's
// texts then stay English.
QTranslator* QtTexteAufDeutsch();

// The drawing thread of the offer print's pictures is made just after the main view has shown its
// first frame (its context and shaders, a few tens of milliseconds on this thread), then draws
// what a picture of the scene needs while the user works, so that the first print does not wait
// for them.
void BildzeichnerVorbereiten(frmAssiVorschau& fenster);

// What the start-up runs for the program: creates the model with the settings' defaults and
// the main window, whose load handler starts the new conservatory and loads the template the
// command line names. The window is kept in fenster until the end sequence closes it.
StartUmgebung ProgrammUmgebung(std::unique_ptr<frmAssiVorschau>& fenster, std::string kommandozeile);
