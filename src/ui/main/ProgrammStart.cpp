#include "ui/main/ProgrammStart.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenZustand.h"
#include "ui/calculation/frmKalkEinstell.h"
#include "ui/common/Meldungsbox.h"
#include "ui/common/frmDatenuebernahmeAssi.h"
#include "ui/common/frmmainDialoge.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/OffscreenRenderer.h"
#include "platform/player/SceneSnapshot.h"
#include "platform/playerview/O2CPlayerView.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/windowdialogs/FrmFeldaufteilung.h"
#include "ui/windowdialogs/VersteckteDialoge.h"
#include "ui/windowdialogs/frmSprossenbild.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

// Started when the program is loaded, before main(): the start-up time is measured from here.
const QElapsedTimer programmGeladen = [] {
    QElapsedTimer t;
    t.start();
    return t;
}();

// With TALVENOR_STARTZEIT set, the first frame of the 3D view that shows the conservatory prints
// the time since the program was loaded and ends the program (the start-up benchmark).
void erstesBildMelden(frmAssiVorschau& fenster)
{
    if (qEnvironmentVariableIsEmpty("TALVENOR_STARTZEIT") || !fenster.Preview1) return;
    QObject::connect(fenster.Preview1, &O2CPlayerView::frameSwapped, fenster.Preview1, [&fenster] {
        static bool gemeldet = false;
        if (gemeldet || fenster.Player().SceneBox().empty()) return; // not yet, or once only
        gemeldet = true;
        std::printf("Talvenor: erstes Bild nach %.1f ms\n", double(programmGeladen.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
}

} // namespace

void BildzeichnerVorbereiten(frmAssiVorschau& fenster)
{
    if (!fenster.Preview1) return;
    // Queued: after the frame's paint, not inside it.
    QObject::connect(
        fenster.Preview1, &O2CPlayerView::frameSwapped, fenster.Preview1,
        [&fenster] { o2c::offscreenVorwaermen(o2c::SceneSnapshot::copyOf(fenster.Player())); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void MeldungenAlsFenster()
{
    Meldung::SetzeHandler([](const std::string& text, const std::string& titel, Meldung::Art art) {
        const QString t = QString::fromStdString(titel.empty() ? std::string("Talvenor") : titel);
        const QString m = QString::fromStdString(text);
        const QMessageBox::Icon zeichen = art == Meldung::Art::Fehler    ? QMessageBox::Critical
                                          : art == Meldung::Art::Warnung ? QMessageBox::Warning
                                                                         : QMessageBox::Information;
        Meldungsbox::Zeigen(QApplication::activeWindow(), zeichen, t, m);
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
    StartUmgebung umgebung = Programmaufbau::Startumgebung();
    umgebung.Datenuebernahme = [] { return frmDatenuebernahmeAssi::Ausfuehren(nullptr); };
    umgebung.HauptfensterZeigen = [&fenster, kommandozeile] {
        fenster = std::make_unique<frmAssiVorschau>();
        // Without a window manager (a bare X server) maximising does nothing; the window then
        // takes the screen's free area itself.
        if (QScreen* bildschirm = fenster->screen()) fenster->setGeometry(bildschirm->availableGeometry());
        // Loaded before it shows: the view then takes the whole new conservatory to the graphics
        // card at its first frame, which is quicker than a view that is already drawing.
        fenster->Form_Load(kommandozeile);
        erstesBildMelden(*fenster);
        fenster->showMaximized();
        fenster->FirstTimeForViewing = false;
    };
    // The field division and glazing-bar dialogs keep their own instance, owned by the main
    // window; the accessory dialog announces itself. The announcements outlive this start, so they
    // hold the window guarded: a later load after the window has gone makes them without owner.
    umgebung.FensterVerstecktLaden = [&fenster] {
        const QPointer<QWidget> besitzer = fenster.get();
        VersteckteDialoge::Anmelden(
            "frmSprossenbild", [besitzer] { return &frmSprossenbild::Geladen(besitzer.data()); },
            [] { frmSprossenbild::Entladen(); });
        VersteckteDialoge::Anmelden(
            "FrmFeldaufteilung", [besitzer] { return &FrmFeldaufteilung::Geladen(besitzer.data()); },
            [] { FrmFeldaufteilung::Entladen(); });
        VersteckteDialoge::Laden();
    };
    umgebung.FensterEntladen = [&fenster] {
        VersteckteDialoge::Entladen();
        // A window still open is closed the regular way, so a changed model is asked about.
        if (fenster && fenster->isVisible()) fenster->close();
        fenster.reset();
        frmKalkEinstell::Entladen();
        frmmainDialoge::Entladen();
        SzenenZustandZuruecksetzen(); // nothing of the scene outlives the windows and the constructor
    };
    return umgebung;
}
