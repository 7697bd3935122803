/*
 * Checks the on-screen side of the Stringoperationen helpers. The range check moves the focus to
 * the box it is given only when it refuses the text. TextMarkieren selects a box's whole text and
 * does nothing for a null box. MeldungAnzeigen shows the program's own message box with the given
 * title and text, parented to the owner. ZweiBoxen starts the focus on the second box, so any move
 * of the focus by a check can be seen.
 */
#include "ui/common/StringoperationenDialoge.h"

#include "core/Zahlen.h"
#include "ui/common/frmMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with two boxes; the focus starts on the second.
struct ZweiBoxen {
    QWidget fenster;
    QLineEdit* eins = new QLineEdit(&fenster);
    QLineEdit* zwei = new QLineEdit(&fenster);
    // The window is laid out and shown before the focus is set, so the checks below read the focus
    // of a shown window.
    ZweiBoxen()
    {
        auto* layout = new QVBoxLayout(&fenster);
        layout->addWidget(eins);
        layout->addWidget(zwei);
        fenster.show();
        zwei->setFocus();
    }
};

} // namespace

TEST(StringoperationenGui, FailedRangeCheckMovesTheFocusToTheBox)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    ZweiBoxen w;
    EXPECT_EQ(Stringoperationen::EingabePruefenApi("2,5", 2, 3, w.eins), "2,5");
    EXPECT_EQ(w.fenster.focusWidget(), w.zwei);
    // A refused text gives "x" and takes the focus from zwei to eins, the box named in the call.
    EXPECT_EQ(Stringoperationen::EingabePruefenApi("abc", 2, 3, w.eins), "x");
    EXPECT_EQ(w.fenster.focusWidget(), w.eins);
    // "9" lies above 3, and the plain variant moves the focus as well: back to zwei, which lost it
    // in the step before.
    EXPECT_EQ(Stringoperationen::EingabePruefen("9", 2, 3, w.zwei), "x");
    EXPECT_EQ(w.fenster.focusWidget(), w.zwei);
    Zahlen::DezimalArtVomSystem();
}

TEST(StringoperationenGui, TextMarkierenSelectsTheWholeText)
{
    QLineEdit box;
    box.setText("12,5");
    // With the cursor in the middle, a selection starting at 0 shows that the whole text was
    // selected, not only the text from the cursor on.
    box.setCursorPosition(2);
    Stringoperationen::TextMarkieren(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), "12,5");
    Stringoperationen::TextMarkieren(nullptr); // nothing to select, nothing happens
}

TEST(StringoperationenGui, MeldungAnzeigenShowsTheProgramsMessageBox)
{
    QWidget owner;
    QString titel, text;
    QWidget* eltern = nullptr;
    // MeldungAnzeigen blocks in the box's modal loop, so this callback runs inside that loop. It
    // records the box's title, text and parent, then accepts the box so that the call returns.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<frmMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            if (modal) modal->close(); // never leave the test waiting on a dialog
            return;
        }
        titel = box->windowTitle();
        text = box->LblMessage->text();
        eltern = box->parentWidget();
        box->accept();
    });
    // Returns only after the timer's callback has accepted the box.
    Stringoperationen::MeldungAnzeigen("Datei gespeichert.", &owner, "Hinweis");
    EXPECT_EQ(titel, "Hinweis");
    EXPECT_EQ(text, "Datei gespeichert.");
    EXPECT_EQ(eltern, &owner);
}
