#include "ui/main/ProgrammStart.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/FunktionenWintergartenStandards.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "scene/SzenenZustand.h"
#include "templates/VorlagenAngebote.h"
#include "ui/common/frmDatenuebernahmeAssi.h"
#include "ui/common/frmmainDialoge.h"
#include "ui/main/frmAssiVorschau.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

void MeldungenAlsFenster()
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

QTranslator* QtTexteAufDeutsch()
{
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt)) {
        delete qt;
        return nullptr;
    }
    return qt;
}

StartUmgebung ProgrammUmgebung(std::unique_ptr<frmAssiVorschau>& fenster, std::string kommandozeile)
{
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
    // The window's load handler builds the new conservatory into its view; before the window
    // exists there is no view to build into.
    umgebung.ModellAktualisieren = [] {};
    umgebung.HauptfensterZeigen = [&fenster, kommandozeile] {
        fenster = std::make_unique<frmAssiVorschau>();
        // Without a window manager (a bare X server) maximising does nothing; the window then
        // takes the screen's free area itself.
        if (QScreen* bildschirm = fenster->screen()) fenster->setGeometry(bildschirm->availableGeometry());
        // Loaded before it shows: the view then takes the whole new conservatory to the graphics
        // card at its first frame, which is quicker than a view that is already drawing.
        fenster->Form_Load(kommandozeile);
        fenster->showMaximized();
        fenster->FirstTimeForViewing = false;
    };
    // One offer store behind the templates and the end of the program.
    VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
    umgebung.VorgangsdatenLoeschen = [](std::int32_t id) { FeDiFunktionen::VorgangsdatenLoeschen(id); };
    umgebung.FensterEntladen = [&fenster] {
        // A window still open is closed the regular way, so a changed model is asked about.
        if (fenster && fenster->isVisible()) fenster->close();
        fenster.reset();
        frmmainDialoge::Entladen();
        SzenenZustandZuruecksetzen(); // nothing of the scene outlives the windows and the constructor
    };
    return umgebung;
}
