// The generator's window driven by its controls: its lists and preset, a run from the ticked
// boxes with label and bar following, the question before the conservatory goes, a refused
// choice, and a close that ends the run.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "programm/KopflosesProgramm.h"
#include "segments/WintergartenInSzene.h"
#include "support/TestSupport.h"
#include "ui/templates/frmTalvOnline.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class OnlineFenster : public ::testing::Test, protected KopflosesProgramm {
protected:
    testsupport::TempDir ordner;
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;
    int gefragt = 0;
    bool verwerfen = true;
    std::unique_ptr<frmTalvOnline> f;

    void SetUp() override
    {
        // The expected output below, such as "1,7", relies on the decimal comma being set before
        // the window is built.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        Einrichten();
        segmenttest::neuerWintergarten(player);
        // The window derives its default export folder from this path, giving
        // "/opt/talvenor/Export/" as the first test checks.
        TALVDeklarationen::ProgrammPfad = "/opt/talvenor/";
        // The previous handler is kept so TearDown can restore it; every message text is collected
        // so tests can assert on refusals.
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        // The callback counts each question in gefragt and answers with verwerfen; answering false
        // makes the run build nothing.
        f = std::make_unique<frmTalvOnline>(nullptr, [this] { return ++gefragt, verwerfen; });
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the handler and conservatory it may still touch exist.
        f.reset();
        Meldung::SetzeHandler(alterHandler);
        TALVDeklarationen::Wintergarten.reset();
        programm.reset();
    }

    // Ticks "1. Grundmodell 3000" on the left and "Modell 5" on the right, pitch 10, front
    // height 2500 and depth 1000, into the test's folder.
    void beispielAnkreuzen()
    {
        f->Check1[2]->setChecked(true);
        f->Check5[8]->setChecked(true);
        f->Check2[0]->setChecked(true);
        f->Check3[6]->setChecked(true);
        f->Check4[0]->setChecked(true);
        // The export folder is the test's own, so dateizahl counts exactly the files a run writes.
        f->Text1->setText(QString::fromStdString(ordner.str()));
    }
    std::size_t dateizahl() const
    {
        // Counts the folder's direct entries only, without descending into subfolders.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(ordner.path()), fs::directory_iterator()));
    }
};

} // namespace

TEST_F(OnlineFenster, ZeigtSeineListenUndDenExportordner)
{
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Segmenterzeugung für talv-online"));
    EXPECT_EQ(f->Check1.size(), 12u);
    EXPECT_EQ(f->Check5.size(), 9u);
    EXPECT_EQ(f->Check2.size(), 4u);
    EXPECT_EQ(f->Check3.size(), 7u);
    EXPECT_EQ(f->Check4.size(), 11u);
    EXPECT_EQ(f->Check1[0]->text(), "1. Grundmodell 1000");
    EXPECT_EQ(f->Check5[3]->text(), "Abschluss rechts");
    EXPECT_EQ(f->Check4[10]->text(), "6000");
    EXPECT_EQ(f->Frame1->title(), "Segmente:");
    EXPECT_EQ(f->Command1->text(), "Und LOS !!");
    for (auto* boxen : {&f->Check1, &f->Check5, &f->Check2, &f->Check3, &f->Check4})
        for (auto* b : *boxen) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(f->Text1->text(), "/opt/talvenor/Export/");
    beispielAnkreuzen();
    f->resize(1100, 660);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->size() == QSize(1100, 660); }, testsupport::Wartefrist));
    QCoreApplication::processEvents(); // the layout of the new size
    f->grab().save(testsupport::ablage("frmTalvOnline.png"));
}

TEST_F(OnlineFenster, UndLosBautDieAngekreuztenModelle)
{
    beispielAnkreuzen();
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(gefragt, 1);
    const auto& ausgabe = f->Ausgabe();
    // rfind at position 0 returns 0 only when the output begins with this case line.
    EXPECT_EQ(ausgabe.rfind("     case \"1al1025001000\":  ergebnis=\"3;", 0), 0u) << ausgabe;
    EXPECT_NE(ausgabe.find("\r\n     case \"5_r1025001000\":  ergebnis=\"1,7;"), std::string::npos) << ausgabe;
    // One output line per built model, two for the two models ticked.
    EXPECT_EQ(f->Text2->document()->blockCount(), 2);
    EXPECT_EQ(f->Label1->text(), "2 / 4");
    EXPECT_EQ(f->ProgressBar1->value(), 2);
    EXPECT_EQ(f->ProgressBar1->maximum(), 4);
    EXPECT_TRUE(fs::exists(ordner / "1al1025001000.aco"));
    EXPECT_TRUE(fs::exists(ordner / "5_r1025001000.aco"));
    EXPECT_TRUE(f->Command1->isEnabled());
    f->resize(1100, 660);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->size() == QSize(1100, 660); }, testsupport::Wartefrist));
    QCoreApplication::processEvents(); // the layout of the new size
    f->grab().save(testsupport::ablage("frmTalvOnline_lauf.png"));

    // A second run starts afresh.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(f->Text2->document()->blockCount(), 2);
    // The second run writes the same two files again, so the folder still holds 2 and the output
    // shows 2 lines, not 4.
    EXPECT_EQ(dateizahl(), 2u);
}

TEST_F(OnlineFenster, AbbrechenDerFrageUndFalscheAuswahlBauenNichts)
{
    const auto vorher = TALVDeklarationen::Wintergarten->Segmente.Item(1);
    beispielAnkreuzen();
    // The question before the conservatory goes is answered no.
    verwerfen = false;
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(gefragt, 1);
    // After the refusal no file was written.
    EXPECT_EQ(dateizahl(), 0u);

    // Without a depth the run is refused with a message naming Tiefe, and it is refused before the
    // question, so gefragt stays 1.
    f->Check4[0]->setChecked(false); // no depth
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Tiefe"), std::string::npos);
    f->Check4[0]->setChecked(true);
    // A folder that does not exist is refused the same way.
    f->Text1->setText(QString::fromStdString((ordner / "fehlt").string()));
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_NE(meldungen[1].find("existiert nicht"), std::string::npos);
    EXPECT_EQ(gefragt, 1);
    // After the cancel and both refusals, the conservatory's first segment is still the same.
    EXPECT_EQ(TALVDeklarationen::Wintergarten->Segmente.Item(1), vorher);
}

TEST_F(OnlineFenster, SchliessenBeendetDenLauf)
{
    beispielAnkreuzen();
    // A second depth doubles the ticked combinations to four models.
    f->Check4[1]->setChecked(true); // four models
    // The close comes while the window repaints after the first model.
    int modelle = 0;
    QTimer takt;
    // A zero-interval timer fires whenever the run lets events through. Once the bar shows a
    // model, it records the count and closes the window. The isVisible check makes it close only
    // once.
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (f->ProgressBar1->value() >= 1 && f->isVisible()) modelle = f->ProgressBar1->value(), f->close();
    });
    takt.start(0);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    // The close stopped the run after its first model, leaving a single file.
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->LaeuftGerade());
    EXPECT_EQ(modelle, 1);
    EXPECT_EQ(dateizahl(), 1u);
}
