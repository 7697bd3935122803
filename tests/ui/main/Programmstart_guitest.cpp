// The whole start of the program on a copy of the program folder, from the start-up object to
// the first frame the 3D view draws of the new conservatory. The time is printed; it is meant to
// stay under a second on the software renderer (bench/startzeit measures it), and the test's bound
// only catches a start that went wrong.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "platform/playerview/O2CPlayerView.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"
#include "ui/main/ProgrammStart.h"
#include "ui/main/frmAssiVorschau.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

TEST(Programmstart, FirstFrameOfTheNewConservatoryIsDrawnSoon)
{
    // Only a guard against a hang: the start's CPU time, the software renderer's threads
    // included, is some 2 s, on a busy machine up to 3 s (its threads take longer there).
    constexpr auto Grenze = std::chrono::seconds(20);
    const fs::path quelle = testsupport::programmOrdner();
    ASSERT_TRUE(fs::exists(quelle / "Standards/talvenor.ini")) << "kein Programmordner in " << quelle;
    testsupport::TempDir tmp;
    const fs::path programm = tmp / "Talvenor";
    fs::copy(quelle, programm, fs::copy_options::recursive);
    fs::create_directories(tmp / "config");
    setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
    frmmain::Instanz().SetzeSperrDatei((tmp / "talvenor.lock").string());
    std::vector<std::string> meldungen;
    Meldung::SetzeHandler([&](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });

    std::unique_ptr<frmAssiVorschau> fenster;
    qint64 ersterFrame = -1;
    const testsupport::Rechenzeit uhr(Grenze);
    auto umgebung = ProgrammUmgebung(fenster, "");
    auto zeigen = umgebung.HauptfensterZeigen;
    umgebung.HauptfensterZeigen = [&] {
        zeigen();
        QObject::connect(fenster->Preview1, &O2CPlayerView::frameSwapped, [&] {
            if (ersterFrame < 0) ersterFrame = uhr.vergangen().count();
        });
    };
    ASSERT_EQ(frmmain::Instanz().Form_Load(programm.string() + "/", std::move(umgebung)), frmmain::Ergebnis::Laeuft);
    while (ersterFrame < 0 && uhr.innerhalb()) QTest::qWait(5);

    std::cout << "Start bis zum ersten Bild: " << ersterFrame << " ms" << std::endl;
    ::testing::Test::RecordProperty("StartBisErstesBildMs", int(ersterFrame));
    ASSERT_GE(ersterFrame, 0) << "kein Bild gezeichnet";
    EXPECT_GT(fenster->Preview1->lastTriangles(), 0u);
    ASSERT_TRUE(TALVDeklarationen::Wintergarten);
    EXPECT_EQ(TALVDeklarationen::Wintergarten->Segmente.Count(), 1);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_TRUE(uhr.innerhalb(Grenze));
    // Closing the window ends the program once the close has finished (within a few events; the
    // bound only guards against a hang).
    EXPECT_TRUE(fenster->close());
    const testsupport::Rechenzeit schliessen;
    while (fenster && schliessen.innerhalb()) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(fenster);
    EXPECT_TRUE(frmmain::Instanz().beenden);
}
