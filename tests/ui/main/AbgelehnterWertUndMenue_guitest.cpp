// A typed value its box refuses, and then a menu key: the menu bar's Alt keys, alone or with the
// key of an item, take the focus from the box as they open their menu. The message about the
// value comes when the box is left for another control or when the chosen command would use the
// value, each closed by Return, Escape or its button; the program runs on, the command waits, the
// box stays red with the typed text and the model keeps its value. The message boxes are the
// program's own, shown modally.
#include "AbgelehnterWertUmgebung.h"

#include <QMenuBar>

namespace T = TALVDeklarationen;

namespace {

using abgelehnt::Schliessen;

struct AbgelehnterWertUndMenue : AbgelehnterWertUmgebung {
    // The menu keys as the user presses them: Alt with the menu's letter, then the item's letter
    // in the menu that opened (none: the menu stays open and Escape closes it and the menu bar's
    // keyboard mode).
    void menuetasten(QWidget* box, char menue, char eintrag)
    {
        QTest::keyClick(box, Qt::Key(Qt::Key_A + (menue - 'A')), Qt::AltModifier);
        if (eintrag) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activePopupWidget() || !gezeigt.empty(); },
                                        testsupport::Wartefrist));
            if (QWidget* menu = QApplication::activePopupWidget())
                QTest::keyClick(menu, Qt::Key(Qt::Key_A + (eintrag - 'A')));
        }
        for (int i = 0; i < 4; ++i) {
            if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_Escape);
            else if (auto* leiste = qobject_cast<QMenuBar*>(QApplication::focusWidget())) QTest::keyClick(leiste, Qt::Key_Escape);
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); },
                                    testsupport::Wartefrist));
    }
};

struct Tasten {
    char menue, eintrag; // eintrag 0: the menu key alone
};
// The menus Angebot, Ansicht, Kalkulation and Datei alone, and items of them: "Angebot
// anzeigen/drucken", "Angebotsdaten", "Kalkulation anzeigen" and "Einstellungen", "Speichern",
// "Neu".
constexpr Tasten Menuetasten[] = {{'G', 0},   {'A', 0},   {'K', 0},   {'D', 0},   {'G', 'A'},
                                  {'G', 'D'}, {'K', 'A'}, {'K', 'E'}, {'D', 'S'}, {'D', 'N'}};

std::string fallname(const Tasten& t, Schliessen s)
{
    std::string n = std::string("Alt+") + t.menue;
    if (t.eintrag) n += std::string(" ") + t.eintrag;
    return n + ", " + name(s);
}

} // namespace

TEST_F(AbgelehnterWertUndMenue, EinAbgelehnterPanelwertUeberstehtJedeMenuetaste)
{
    struct Box {
        int nummer;
        const char* text;
        const char* name;
    } const boxen[] = {{8, "5", "Gesamtbreite"}, {10, "5", "Traufhöhe"}, {9, "99999999", "Gesamttiefe"},
                       {13, "0", "Teilung Breite"}};
    int fall = 0;
    for (const Box& b : boxen) {
        QLineEdit* box = f->Segmentpanel->Text(b.nummer);
        ASSERT_TRUE(box && box->isEnabled()) << b.name;
        for (const Tasten& t : Menuetasten) {
            schliessen = Schliessen(fall++ % 3);
            SCOPED_TRACE(std::string(b.name) + " " + b.text + ", " + fallname(t, schliessen));
            T::Wintergarten->MarkiereSegment(T::Wintergarten->Segmente.Item(1)); // fills the panel anew
            const double gespeichert = SegmentParameter::GespeicherterWert(b.nummer, segment());
            ASSERT_NO_FATAL_FAILURE(tippen(box, QString::fromUtf8(b.text)));
            gezeigt.clear();
            ASSERT_NO_FATAL_FAILURE(menuetasten(box, t.menue, t.eintrag));
            // A menu closed again gives the box its focus back; leaving it names the value.
            if (!t.eintrag) {
                EXPECT_TRUE(gezeigt.empty());
                ASSERT_TRUE(box->hasFocus());
                QTest::keyClick(box, Qt::Key_Tab);
                ASSERT_NO_FATAL_FAILURE(meldungAbwarten());
            }
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_NE(gezeigt[0].find(b.name), std::string::npos) << gezeigt[0];
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(box->text(), QString::fromUtf8(b.text));
            EXPECT_EQ(f->Segmentpanel->PruefungVon(b.nummer), SegmentPanel::Pruefung::Ungueltig);
            EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
            EXPECT_DOUBLE_EQ(SegmentParameter::GespeicherterWert(b.nummer, segment()), gespeichert);
            EXPECT_TRUE(andereFenster.empty()) << andereFenster.front();
            EXPECT_TRUE(speicherorte.empty());
            andereFenster.clear();
        }
    }
}

TEST_F(AbgelehnterWertUndMenue, EineAbgelehnteDickeUeberstehtJedeMenuetaste)
{
    const auto platte = platteZumAendern(*f);
    ASSERT_TRUE(platte);
    ASSERT_EQ(f->Text44->text(), "200");
    const Tasten faelle[] = {{'G', 0}, {'K', 0}, {'D', 0}, {'A', 0}, {'K', 'A'}, {'D', 'S'}, {'G', 'D'}};
    int fall = 0;
    for (const Tasten& t : faelle) {
        schliessen = Schliessen(fall++ % 3);
        SCOPED_TRACE(fallname(t, schliessen));
        ASSERT_NO_FATAL_FAILURE(tippen(f->Text44, QStringLiteral("0")));
        gezeigt.clear();
        ASSERT_NO_FATAL_FAILURE(menuetasten(f->Text44, t.menue, t.eintrag));
        if (!t.eintrag) {
            EXPECT_TRUE(gezeigt.empty());
            ASSERT_TRUE(f->Text44->hasFocus());
            QTest::keyClick(f->Text44, Qt::Key_Tab);
            ASSERT_NO_FATAL_FAILURE(meldungAbwarten());
        }
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_NE(gezeigt[0].find("Dicke der Balkonplatte"), std::string::npos) << gezeigt[0];
        EXPECT_TRUE(f->FrameBalkonplatte->isVisible());
        EXPECT_EQ(f->Text44->text(), "0");
        EXPECT_EQ(f->Text44->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_DOUBLE_EQ(platte->Dicke, 0.2);
        EXPECT_TRUE(andereFenster.empty()) << andereFenster.front();
        EXPECT_TRUE(speicherorte.empty());
        andereFenster.clear();
    }
}

// F8 and Strg+S wait while the plate's box holds a refused thickness, as they wait for the
// panel's boxes: the box is named, the calculation does not open, nothing is saved and the mode
// with the typed text stays.
TEST_F(AbgelehnterWertUndMenue, F8UndStrgSWartenAufEineAbgelehnteDicke)
{
    const auto platte = platteZumAendern(*f);
    ASSERT_TRUE(platte);
    const std::pair<const char*, Qt::KeyboardModifier> tasten[] = {{"F8", Qt::NoModifier}, {"Strg+S", Qt::ControlModifier}};
    for (const auto& [taste, mit] : tasten) {
        SCOPED_TRACE(taste);
        ASSERT_NO_FATAL_FAILURE(tippen(f->Text44, QStringLiteral("0")));
        gezeigt.clear();
        QTest::keyClick(f->Text44, mit == Qt::NoModifier ? Qt::Key_F8 : Qt::Key_S, mit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, testsupport::Wartefrist));
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_NE(gezeigt[0].find("Dicke der Balkonplatte"), std::string::npos) << gezeigt[0];
        EXPECT_TRUE(andereFenster.empty()) << andereFenster.front();
        EXPECT_TRUE(speicherorte.empty());
        EXPECT_TRUE(f->FrameBalkonplatte->isVisible());
        EXPECT_EQ(f->Text44->text(), "0");
        // The window's focus stays in the box: it has it again once the window is active (which
        // the test's X server, without a window manager, does not do by itself).
        EXPECT_EQ(f->focusWidget(), f->Text44);
        EXPECT_DOUBLE_EQ(platte->Dicke, 0.2);
        andereFenster.clear();
    }
}
