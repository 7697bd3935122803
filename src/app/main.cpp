// Entry point of Talvenor: the start-up object runs the start-up sequence, then the main
// window's event loop runs until the end sequence quits it.
#include "core/frmmain.h"
#include "platform/common/Signalende.h"
#include "platform/report/Satzprogramm.h"
#include "ui/main/ProgrammStart.h"
#include "ui/main/frmAssiVorschau.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before the display's connection opens: its loss ends the program by exit, not by SIGPIPE.
    platform::abgerisseneVerbindungAlsFehler();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Talvenor");
    QtTexteAufDeutsch();
    MeldungenAlsFenster();

    std::unique_ptr<frmAssiVorschau> hauptfenster;
    const std::string ordner = QCoreApplication::applicationDirPath().toStdString();
    auto umgebung = ProgrammUmgebung(hauptfenster, frmAssiVorschau::Kommandozeile(QCoreApplication::arguments()));
    // A start that ended early exits non-zero when a fatal error ended it (a missing file, a
    // database), zero for a second instance or the user's choice in the takeover assistant.
    if (frmmain::Instanz().Form_Load(ordner, std::move(umgebung)) != frmmain::Ergebnis::Laeuft)
        return frmmain::Instanz().Exitcode();
    // The setting program starts while the user works, so the first print does not wait for it.
    platform::report::satzprogrammVorstarten();
    // So do the offer print's pictures, once the main view has drawn.
    BildzeichnerVorbereiten(*hauptfenster);
    // Closing the main window ends the program through the start-up object, which quits the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    const int rc = app.exec();
    frmmain::Instanz().Form_Unload();
    return rc != 0 ? rc : frmmain::Instanz().Exitcode();
}
