// Entry point of Talvenor: the start-up object runs the start-up sequence, then the main
// window's event loop runs until the end sequence quits it.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "model/WintergartenStandards.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "ui/common/frmDatenuebernahmeAssi.h"
#include "ui/common/frmmainDialoge.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace {

void meldungenAlsFenster()
{
    Meldung::SetzeHandler([](const std::string& text, const std::string& titel, Meldung::Art art) {
        const QString t = QString::fromStdString(titel.empty() ? std::string("Talvenor") : titel);
        const QString m = QString::fromStdString(text);
        QWidget* owner = QApplication::activeWindow();
        switch (art) {
        case Meldung::Art::Fehler: QMessageBox::critical(owner, t, m); break;
        case Meldung::Art::Warnung: QMessageBox::warning(owner, t, m); break;
        default: QMessageBox::information(owner, t, m); break;
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Talvenor");
    meldungenAlsFenster();
    SegmentfunktionenRegistrieren();

    std::unique_ptr<QMainWindow> hauptfenster;
    StartUmgebung umgebung;
    umgebung.Datenuebernahme = [] { return frmDatenuebernahmeAssi::Ausfuehren(nullptr); };
    umgebung.ModellErzeugen = [] {
        Szene().O2cConst = frmmain::Instanz().O2cConst.get(); // the scene builds with the program's one
        CWintergarten::NeuesModell();
        const auto fehlerhaft = Funktionen::WintergartenStandardsLaden();
        TALVDeklarationen::Wintergarten->BauPunktLw = 180;
        if (!fehlerhaft.empty()) {
            std::string liste;
            for (const auto& k : fehlerhaft) liste += (liste.empty() ? "" : ", ") + k;
            Meldung::Zeigen("Ungültige Werte im Abschnitt [Wintergarten] der Einstellungen (" + liste +
                                ") wurden durch Standardwerte ersetzt.",
                            "Einstellungen", Meldung::Art::Warnung);
        }
    };
    umgebung.ModellAktualisieren = [] { TALVDeklarationen::Wintergarten->Aktualisieren(); };
    umgebung.HauptfensterZeigen = [&] {
        hauptfenster = std::make_unique<QMainWindow>();
        hauptfenster->setWindowTitle("Talvenor");
        hauptfenster->resize(1280, 800);
        hauptfenster->show();
    };
    umgebung.FensterEntladen = [&] {
        hauptfenster.reset();
        frmmainDialoge::Entladen();
        SzenenZustandZuruecksetzen(); // nothing of the scene outlives the windows and the constructor
    };

    const std::string ordner = QCoreApplication::applicationDirPath().toStdString();
    // A start that ended early exits non-zero when a fatal error ended it (a missing file, a
    // database), zero for a second instance or the user's choice in the takeover assistant.
    if (frmmain::Instanz().Form_Load(ordner, std::move(umgebung)) != frmmain::Ergebnis::Laeuft)
        return frmmain::Instanz().Exitcode();
    // Closing the main window is the regular end of the program.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QApplication::lastWindowClosed, [] { frmmain::Instanz().ProgrammBeenden(); });
    const int rc = app.exec();
    frmmain::Instanz().Form_Unload();
    return rc != 0 ? rc : frmmain::Instanz().Exitcode();
}
