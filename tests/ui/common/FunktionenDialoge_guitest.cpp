#include "ui/common/FunktionenDialoge.h"

#include "core/TALVDeklarationen.h"
#include "core/TestSprachtabelle.h"
#include "support/TestSupport.h"
#include "ui/common/frmInputBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each German text of the table translates to itself followed by " (en)".
class FunktionenGui : public ::testing::Test {
protected:
    static std::vector<std::pair<std::string, std::string>> eintraege()
    {
        std::vector<std::pair<std::string, std::string>> e;
        for (const char* de : {"Fenster", "Allgemein", "Maße", "Preise", "Tipp", "Breite", "Rahmen", "Öffnen",
                               "Datei", "Speichern", "Hinweis", "Auswahl", "Bild", "Haken", "Ja", "Nein"})
            e.emplace_back(de, std::string(de) + " (en)");
        return e;
    }
    TestSprachtabelle tabelle_{eintraege()};
};

template <class W>
W* neu(QWidget* parent, const char* name, const QString& text = {})
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if constexpr (requires { w->setText(text); }) w->setText(text);
    return w;
}

// Runs action on the input box as soon as it is shown modally.
void wennEingabeboxOffen(std::function<void(frmInputBox*)> action)
{
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<frmInputBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        action(box);
    });
}

} // namespace

TEST_F(FunktionenGui, FormUebersetzenTranslatesCaptionsTabsAndToolTips)
{
    QWidget fenster;
    fenster.setWindowTitle("Fenster");

    auto* tabs = neu<QTabWidget>(&fenster, "SSTab1");
    for (const char* t : {"Allgemein", "Maße", "Preise"}) tabs->addTab(new QWidget, t);
    auto* andereTabs = neu<QTabBar>(&fenster, "TabStrip1");
    andereTabs->addTab("Allgemein");

    auto* rahmen = neu<QGroupBox>(&fenster, "Frame1");
    rahmen->setTitle("Rahmen");
    auto* label = neu<QLabel>(rahmen, "Label1", "Breite"); // inside a frame: still a control of the window
    label->setToolTip("Tipp");
    auto* knopf = neu<QPushButton>(&fenster, "Command1", "Öffnen");
    auto* fremd = neu<QLabel>(&fenster, "Label2", "unbekannt");

    auto* combo = neu<QLabel>(&fenster, "Combo1", "Auswahl");
    combo->setToolTip("Tipp");
    auto* image = neu<QLabel>(&fenster, "Image3", "Bild");
    image->setToolTip("Tipp");
    auto* klein = neu<QCheckBox>(&fenster, "combo1", "Haken");
    klein->setToolTip("Tipp");

    auto* leiste = new QMenuBar(&fenster);
    QMenu* datei = leiste->addMenu("Datei");
    QAction* speichern = datei->addAction("Speichern");
    speichern->setToolTip("Hinweis");
    QAction* oeffnen = datei->addAction("Öffnen");

    Funktionen::FormUebersetzen(&fenster);

    EXPECT_EQ(fenster.windowTitle(), "Fenster"); // the caller translates the title
    EXPECT_EQ(tabs->tabText(0), "Allgemein (en)");
    EXPECT_EQ(tabs->tabText(1), "Maße (en)");
    EXPECT_EQ(tabs->tabText(2), "Preise (en)");
    EXPECT_EQ(andereTabs->tabText(0), "Allgemein"); // not named "SSTab…"
    EXPECT_EQ(rahmen->title(), "Rahmen (en)");
    EXPECT_EQ(label->text(), "Breite (en)");
    EXPECT_EQ(label->toolTip(), "Tipp (en)");
    EXPECT_EQ(knopf->text(), "Öffnen (en)");
    EXPECT_EQ(fremd->text(), "unbekannt");
    EXPECT_EQ(combo->text(), "Auswahl");
    EXPECT_EQ(combo->toolTip(), "Tipp");
    EXPECT_EQ(image->text(), "Bild");
    EXPECT_EQ(image->toolTip(), "Tipp");
    EXPECT_EQ(klein->text(), "Haken (en)");
    EXPECT_EQ(klein->toolTip(), "Tipp (en)");
    EXPECT_EQ(datei->title(), "Datei (en)");
    EXPECT_EQ(speichern->text(), "Speichern (en)");
    EXPECT_EQ(speichern->toolTip(), "Hinweis (en)");
    EXPECT_EQ(oeffnen->text(), "Öffnen (en)");
    EXPECT_EQ(oeffnen->toolTip(), "Öffnen (en)"); // follows its text

    Funktionen::FormUebersetzen(nullptr); // nothing to translate, nothing happens
}

TEST_F(FunktionenGui, EingabeDialogReturnsWhatTheBoxLeaves)
{
    QWidget owner;
    wennEingabeboxOffen([&](frmInputBox* box) {
        EXPECT_EQ(box->windowTitle(), "Fenster"); // shown unchanged
        EXPECT_EQ(box->Label1->text(), "Breite");
        EXPECT_EQ(box->Text1->text(), "Vorgabe");
        EXPECT_EQ(box->parentWidget(), &owner);
        box->Text1->setText("Neuer Name");
        box->Command1->click();
    });
    EXPECT_EQ(Funktionen::EingabeDialog(&owner, "Fenster", "Breite", "Vorgabe"), "Neuer Name");

    wennEingabeboxOffen([](frmInputBox* box) { box->Command2->click(); });
    EXPECT_EQ(Funktionen::EingabeDialog(&owner, "t", "p", "Vorgabe"), "");

    TALVDeklarationen::EingabeErgebnis = "alt";
    wennEingabeboxOffen([](frmInputBox* box) { box->close(); });
    EXPECT_EQ(Funktionen::EingabeDialog(&owner, "t", "p", "Vorgabe"), "");
}

namespace {

// Answers the question "Datei ersetzen?" that opens next, asked over owner, with antwort. A question
// that antwort leaves open is closed after the bound as a failure: a test whose answer misses
// (a caption not found, a key that does nothing) fails, and does not wait for a user.
void frageBeantworten(QWidget& owner, std::function<void(QMessageBox*)> antwort)
{
    QTimer::singleShot(0, [&owner, antwort] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &owner);
        EXPECT_EQ(box->text(), "Datei ersetzen?");
        antwort(box);
        QTimer::singleShot(testsupport::Wartefrist, box, [box] {
            ADD_FAILURE() << "the question is still open";
            box->done(QMessageBox::Cancel);
        });
    });
}

} // namespace

// The question before something is replaced or deleted: a key the user presses without reading
// (Enter, Escape) answers "Nein", as the close box does; only "Ja" clicked says yes. The key goes
// where the user's would, to the widget with the focus.
TEST_F(FunktionenGui, JaNeinFrageAnswersNeinToEnterEscapeAndTheCloseBox)
{
    QWidget owner;
    const std::pair<const char*, std::function<void(QMessageBox*)>> wege[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); }},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); }},
        {"close box", [](QMessageBox* box) { box->close(); }},
    };
    for (const auto& [weg, antwort] : wege) {
        SCOPED_TRACE(weg);
        frageBeantworten(owner, antwort);
        EXPECT_FALSE(Funktionen::JaNeinFrage(&owner, "Datei ersetzen?", "Achtung!"));
    }
    frageBeantworten(owner, [](QMessageBox* box) {
        QStringList knoepfe;
        for (QAbstractButton* b : box->buttons()) knoepfe << b->text();
        knoepfe.sort();
        EXPECT_EQ(knoepfe, QStringList({"&Ja (en)", "&Nein (en)"}));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Ja (en)") b->click();
    });
    EXPECT_TRUE(Funktionen::JaNeinFrage(&owner, "Datei ersetzen?", "Achtung!"));
}
