#pragma once
// A started main window whose messages are the program's own message boxes, shown modally and
// closed as a user closes them (Return, Escape or the button), for the tests of a typed value
// its box refuses.
#include "HauptfensterTestumgebung.h"

#include "model/SegmentParameter.h"
#include "support/TestSupport.h"
#include "ui/main/ProgrammStart.h"
#include "ui/segment/SegmentPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace abgelehnt {

enum class Schliessen { Return, Escape, Ok };

inline const char* name(Schliessen s) { return s == Schliessen::Return ? "Return" : s == Schliessen::Escape ? "Escape" : "OK"; }

} // namespace abgelehnt

struct AbgelehnterWertUmgebung : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    std::vector<std::string> gezeigt;      // the message boxes, as they were closed
    std::vector<std::string> andereFenster; // any other dialog: a command that should have waited
    std::vector<std::string> speicherorte;
    abgelehnt::Schliessen schliessen = abgelehnt::Schliessen::Return;
    QTimer waechter;
    QPointer<QMessageBox> zuletzt;

    void SetUp() override
    {
        ASSERT_TRUE(imProgrammordner(ordner.path())) << "kein Programmordner in " << testsupport::programmOrdner();
        f = gestartetesHauptfenster([this](HauptfensterDienste& d) {
            d.SpeicherortWaehlen = [this](const std::string& vorschlag) -> std::optional<std::string> {
                speicherorte.push_back(vorschlag);
                return std::nullopt;
            };
        });
        MeldungenAlsFenster(); // restored by aufraeumen
        f->Umgebung().SpeichernNichtNachfragen = true;
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QObject::connect(&waechter, &QTimer::timeout, [this] { modalesSchliessen(); });
        waechter.start(10);
    }
    void TearDown() override
    {
        waechter.stop();
        f.reset();
        aufraeumen();
    }

    // Closes the modal window that is up: a message box as the case says, any other dialog as a
    // command that ran although it should have waited.
    void modalesSchliessen()
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                andereFenster.push_back(dialog->windowTitle().toStdString());
                dialog->reject();
            }
            return;
        }
        if (box == zuletzt) return; // closed, its loop not yet left
        zuletzt = box;
        gezeigt.push_back(box->text().toStdString());
        switch (schliessen) {
        case abgelehnt::Schliessen::Return: QTest::keyClick(box, Qt::Key_Return); break;
        case abgelehnt::Schliessen::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case abgelehnt::Schliessen::Ok: QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); break;
        }
    }

    // Until a message was shown and every modal window is closed again.
    void meldungAbwarten()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !gezeigt.empty() && !QApplication::activeModalWidget(); },
                                    testsupport::Wartefrist));
    }

    CSegment& segment() const { return *TALVDeklarationen::Wintergarten->Segmente.Item(1); }

    // The test's X server has no window manager: nothing gives the main window its activation
    // back when a message box closes (a desktop's window manager does), and a box of an inactive
    // window takes no focus from a click nor keys. The window's focus child gets the focus then.
    static void aktivieren(QWidget* fenster)
    {
        if (fenster->isActiveWindow()) return;
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    }

    // Text typed over a box's value as the user types it: a click into the box, everything
    // selected, the keys. No Enter.
    static void tippen(QLineEdit* box, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(aktivieren(box->window()));
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClicks(box, text);
        ASSERT_EQ(box->text(), text);
        ASSERT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    }
};

// A plate built over three points of the first segment, its mode entered again to change it:
// the boxes show its values (thickness 200 mm).
inline auto platteZumAendern(frmAssiVorschau& f)
{
    f.BalkonplatteEinfuegen();
    for (std::int32_t p : {1, 2, 3}) f.Preview1_ObjectClicked(knotenkugel(f, 1, p));
    f.Command49->click();
    f.BalkonplatteEinfuegen();
    return TALVDeklarationen::Wintergarten->Balkone.Item(1);
}
