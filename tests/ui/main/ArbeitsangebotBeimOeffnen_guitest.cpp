// A program ended by an end signal while a template opens leaves no working offer: the whole
// program starts on a copy of the program folder as main() starts it, "Öffnen" shows the template
// browser, and the program is ended by SIGTERM while the browser shows, or while the open's own
// message shows (the demo template whose offer the order database lacks). The offer the program
// began with is kept aside then, and is no longer the current one. The programs are this test
// program again.
#include "../../programm/Arbeitsangebotsstand.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/playerview/O2CPlayerView.h"
#include "support/Kindprozess.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "ui/main/HauptMenue.h"
#include "ui/main/ProgrammStart.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/templates/frmLaden.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using namespace arbeitsangebotsstand;

namespace {

// Says "offen" once the window's thread answers at once again, twenty turns of its event loop in
// a row each within 50 ms (the browser's preview or the view behind the message drawn): the end
// signal's deletion runs between two of its events and waits for them a second at most.
void offenMelden()
{
    auto* ruhe = new QTimer(QCoreApplication::instance());
    auto uhr = std::make_shared<QElapsedTimer>();
    auto runden = std::make_shared<int>(0);
    uhr->start();
    QObject::connect(ruhe, &QTimer::timeout, ruhe, [ruhe, uhr, runden] {
        *runden = uhr->restart() < 50 ? *runden + 1 : 0;
        if (*runden < 20) return;
        ruhe->stop();
        ruhe->deleteLater();
        std::printf("offen\n");
        std::fflush(stdout);
    });
    ruhe->start(5);
}

// The child: the program started on the program folder in its TMPDIR, its offer named, then
// "Öffnen"; "browser" says "offen" once the browser shows, "meldung" chooses the demo template in
// it and says "offen" once the open's message shows. Both then wait for the signal.
[[noreturn]] void programmOeffnet(const std::string& art)
{
    const fs::path tmp = std::getenv("TMPDIR");
    setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
    MeldungenAlsFenster();
    frmmain::Instanz().SetzeSperrDatei((tmp / "talvenor.lock").string());
    std::unique_ptr<frmAssiVorschau> fenster;
    if (frmmain::Instanz().Form_Load((tmp / "Talvenor").string() + "/", ProgrammUmgebung(fenster, "")) !=
        frmmain::Ergebnis::Laeuft)
        std::_Exit(2);
    std::printf("angebot %d\n", T::IDAngebot);
    std::fflush(stdout);
    auto* warten = new QTimer(fenster.get());
    QObject::connect(warten, &QTimer::timeout, warten, [warten, art] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        auto* browser = qobject_cast<frmLaden*>(modal);
        if (browser && art == "meldung") {
            const auto vorlage = browser->File1->findItems(QStringLiteral("Musterangebot.wiv"), Qt::MatchExactly);
            if (vorlage.size() != 1) std::_Exit(3);
            browser->File1->setCurrentItem(vorlage.first());
            // Clicked after this timer's turn, which would hold the timer while the open runs.
            QTimer::singleShot(0, browser, [browser] { browser->Command1->click(); });
            return;
        }
        if (!browser && !qobject_cast<QMessageBox*>(modal)) return;
        warten->stop();
        offenMelden();
    });
    warten->start(20);
    // "Öffnen" once the main view has drawn the new conservatory.
    QObject::connect(fenster->Preview1, &O2CPlayerView::frameSwapped, fenster.get(), [&fenster, warten] {
        if (warten->property("geoeffnet").toBool()) return;
        warten->setProperty("geoeffnet", true);
        QTimer::singleShot(0, fenster.get(), [&fenster] { fenster->Menue()->Aktion(&HauptfensterBefehle::Oeffnen)->trigger(); });
    });
    QApplication::exec();
    std::_Exit(1);
}

struct ArbeitsangebotBeimOeffnen : ::testing::Test {
    testsupport::TempDir ordner;

    void TearDown() override { FeDiFunktionen::VerbindungsCacheLeeren(); }
};

} // namespace

TEST_F(ArbeitsangebotBeimOeffnen, EinEndsignalLaesstKeinArbeitsangebotZurueck)
{
    if (const char* art = std::getenv(testsupport::KindVariable)) programmOeffnet(art);
    const fs::path quelle = testsupport::programmOrdner();
    ASSERT_TRUE(fs::exists(quelle / "Vorlagen/Musterangebot.wiv")) << "kein Programmordner in " << quelle;
    fs::copy(quelle, ordner / "Talvenor", fs::copy_options::recursive);
    FeDiFunktionen::VerbindungsCacheLeeren();
    T::Vorgangsart = "Angebote";
    T::PfadAuftragsdaten = (ordner / "Talvenor/Data/Auftragsdaten.mdb").string();
    // The demo template opens without its offer, which the open says in a message.
    const auto kopf = Serialisierung::VorlagenKopfLesen((ordner / "Talvenor/Vorlagen/Musterangebot.wiv").string());
    ASSERT_TRUE(kopf && kopf->ID_Angebot);
    FeDiFunktionen::VorgangsdatenLoeschen(*kopf->ID_Angebot);
    FeDiFunktionen::VerbindungsCacheLeeren();
    const auto vorher = arbeitsangebote();

    for (const char* art : {"browser", "meldung"}) {
        SCOPED_TRACE(art);
        testsupport::Kind kind = testsupport::kindStarten(art, ordner.path());
        ASSERT_GT(kind.pid, 0) << "the child did not start";
        const std::string zeile = testsupport::zeileDesKindes(kind, "angebot ");
        const std::int32_t id = zeile.empty() ? 0 : std::atoi(zeile.c_str() + std::strlen("angebot "));
        EXPECT_GT(id, 0) << "the program began with no offer";
        EXPECT_FALSE(testsupport::zeileDesKindes(kind, "offen").empty()) << "the open did not get there";
        ::kill(kind.pid, SIGTERM);
        EXPECT_TRUE(testsupport::endeteDurch(testsupport::endeDesKindes(kind.pid), {SIGTERM}));
        testsupport::beenden(kind);
        FeDiFunktionen::VerbindungsCacheLeeren(); // the child wrote meanwhile
        EXPECT_FALSE(angebotDa(id)) << "the offer kept aside during the open";
        EXPECT_EQ(arbeitsangebote(), vorher);
    }
}
