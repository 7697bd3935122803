// A value typed into the segment panel and not confirmed is the value the main window's commands
// work with: the user types a width and, without Enter, clicks "Kosten" on the toolbar or presses
// F8, Strg+N or Strg+Q. The calculation reckons the typed width, and New and closing ask to save
// it. A typed value the box refuses stays red with its message, and the command waits.
#include "HauptfensterTestumgebung.h"

#include "support/TestSupport.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/main/HauptMenue.h"
#include "ui/segment/SegmentPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace T = TALVDeklarationen;
using Antwort = HauptfensterDienste::Antwort;

namespace {

constexpr int Gesamtbreite = 8; // the box Text8

struct GetippterWert : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    std::vector<std::string> fragen, panelMeldungen;
    std::deque<Antwort> antworten;

    void SetUp() override
    {
        ASSERT_TRUE(imProgrammordner(ordner.path())) << "kein Programmordner in " << testsupport::programmOrdner();
        f = gestartetesHauptfenster([this](HauptfensterDienste& d) { d.SpeicherFrage = speicherFrageAus(fragen, antworten); });
        f->Segmentpanel->Dialoge.Meldung = [this](QWidget*, const std::string& t) { panelMeldungen.push_back(t); };
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void TearDown() override
    {
        f.reset();
        aufraeumen();
    }

    CSegment& segment() const { return *T::Wintergarten->Segmente.Item(1); }
    QLineEdit* box() const { return f->Segmentpanel->Text(Gesamtbreite); }

    // The conservatory as saved with a width of 2000 mm, and text typed over the box's value as
    // the user types it: a click into the box, everything selected, the keys. No Enter.
    void tippen(const QString& text)
    {
        segment().Breite = 2;
        T::Wintergarten->Aktualisieren();
        T::Wintergarten->MarkiereSegment(T::Wintergarten->Segmente.Item(1));
        ASSERT_EQ(box()->text(), "2000");
        f->Umgebung().SpeichernNichtNachfragen = true;
        fragen.clear();
        panelMeldungen.clear();
        QTest::mouseClick(box(), Qt::LeftButton);
        ASSERT_TRUE(box()->hasFocus());
        QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box(), text);
        ASSERT_EQ(box()->text(), text);
    }

    // Runs ausloesen; reads and closes the calculation window it opens. Nothing when none opened.
    std::optional<std::string> kalkulation(const std::function<void()>& ausloesen)
    {
        std::optional<std::string> bericht;
        bool fertig = false;
        QObject waechter; // takes the pending look with it
        std::function<void()> schauen = [&] {
            if (auto* a = qobject_cast<frmAuswertung*>(QApplication::activeModalWidget())) {
                bericht = a->Text1->toPlainText().toStdString();
                a->reject();
            } else if (!fertig) {
                QTimer::singleShot(10, &waechter, schauen);
            }
        };
        QTimer::singleShot(0, &waechter, schauen);
        ausloesen();
        fertig = true;
        return bericht;
    }

    void toolbarKlick(HauptMenue::Befehl befehl)
    {
        QWidget* knopf = f->Menue()->Werkzeugleiste()->widgetForAction(f->Menue()->Aktion(befehl));
        ASSERT_TRUE(knopf);
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
};

// The eaves' line of the calculation: its length in metres as the report prints it.
bool reckonsEaves(const std::string& bericht, const std::string& meter)
{
    for (std::size_t p = bericht.find("Traufe"); p != std::string::npos; p = bericht.find("Traufe", p + 1)) {
        const std::string zeile = bericht.substr(p, bericht.find('\n', p) - p);
        if (zeile.find(meter) != std::string::npos) return true;
    }
    return false;
}

} // namespace

TEST_F(GetippterWert, KostenUndF8RechnenMitDerGetipptenBreite)
{
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Kosten", [this] { toolbarKlick(&HauptfensterBefehle::KalkulationAnzeigen); }},
        {"F8", [this] { QTest::keyClick(box(), Qt::Key_F8); }},
    };
    for (const auto& [name, ausloesen] : wege) {
        SCOPED_TRACE(name);
        tippen("2500");
        const auto bericht = kalkulation(ausloesen);
        ASSERT_TRUE(bericht);
        EXPECT_DOUBLE_EQ(segment().Breite, 2.5);
        EXPECT_TRUE(reckonsEaves(*bericht, "2,500") || reckonsEaves(*bericht, "2.500")) << *bericht;
        EXPECT_FALSE(reckonsEaves(*bericht, "2,000") || reckonsEaves(*bericht, "2.000")) << *bericht;
        EXPECT_EQ(box()->text(), "2500");
        // The width taken is an edit.
        EXPECT_FALSE(f->SpeichernNichtNachfragen());
    }
}

TEST_F(GetippterWert, NeuUndBeendenFragenNachDerGetipptenBreite)
{
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Strg+N", [this] { QTest::keyClick(box(), Qt::Key_N, Qt::ControlModifier); }},
        {"Neu", [this] { toolbarKlick(&HauptfensterBefehle::Neu); }},
        {"Strg+Q", [this] { QTest::keyClick(box(), Qt::Key_Q, Qt::ControlModifier); }},
    };
    for (const auto& [name, ausloesen] : wege) {
        SCOPED_TRACE(name);
        tippen("2500");
        antworten = {Antwort::Abbrechen}; // the conservatory and the window stay
        ausloesen();
        EXPECT_EQ(fragen.size(), 1u);
        EXPECT_DOUBLE_EQ(segment().Breite, 2.5);
        EXPECT_TRUE(f->isVisible());
    }
}

// A width the box refuses keeps its red box and its message, with the focus; the commands wait
// and the stored width stays. The message is named again at each command that waits.
TEST_F(GetippterWert, EineAbgelehnteBreiteHaeltDieBefehleAuf)
{
    tippen("9");
    ASSERT_EQ(f->Segmentpanel->PruefungVon(Gesamtbreite), SegmentPanel::Pruefung::Ungueltig);
    EXPECT_FALSE(kalkulation([this] { QTest::keyClick(box(), Qt::Key_F8); }));
    EXPECT_FALSE(kalkulation([this] { toolbarKlick(&HauptfensterBefehle::KalkulationAnzeigen); }));
    QTest::keyClick(box(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Q, Qt::ControlModifier);
    f->close(); // the window's close button
    EXPECT_TRUE(fragen.empty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_DOUBLE_EQ(segment().Breite, 2);
    EXPECT_TRUE(f->SpeichernNichtNachfragen());
    EXPECT_EQ(box()->text(), "9");
    EXPECT_EQ(f->Segmentpanel->PruefungVon(Gesamtbreite), SegmentPanel::Pruefung::Ungueltig);
    EXPECT_TRUE(box()->hasFocus());
    ASSERT_EQ(panelMeldungen.size(), 5u);
    for (const auto& m : panelMeldungen) EXPECT_NE(m.find("Gesamtbreite"), std::string::npos) << m;
}

// The panel's buttons are commands as well: "-->" and "<--" take a typed width as Enter takes it
// and move on; a refused one stays in its red box with the focus, is named once, and the marking
// waits, so the text is not dropped by the refill of the next segment.
TEST_F(GetippterWert, DiePfeileDesPanelsWartenAufEineAbgelehnteBreite)
{
    for (QPushButton* pfeil : {f->Segmentpanel->Command14, f->Segmentpanel->Command15}) {
        SCOPED_TRACE(pfeil->text().toStdString());
        tippen("2500");
        QTest::mouseClick(pfeil, Qt::LeftButton);
        EXPECT_TRUE(panelMeldungen.empty());
        EXPECT_DOUBLE_EQ(segment().Breite, 2.5);
        EXPECT_EQ(box()->text(), "2500");

        tippen("9");
        QTest::mouseClick(pfeil, Qt::LeftButton);
        EXPECT_EQ(box()->text(), "9");
        EXPECT_EQ(f->Segmentpanel->PruefungVon(Gesamtbreite), SegmentPanel::Pruefung::Ungueltig);
        EXPECT_TRUE(box()->hasFocus());
        EXPECT_DOUBLE_EQ(segment().Breite, 2);
        ASSERT_EQ(panelMeldungen.size(), 1u);
        EXPECT_NE(panelMeldungen[0].find("Gesamtbreite"), std::string::npos) << panelMeldungen[0];
    }
}
