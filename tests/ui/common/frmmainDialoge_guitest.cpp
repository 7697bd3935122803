#include "ui/common/frmmainDialoge.h"

#include "ui/common/GeteilterDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

QFileDialog* neu() { return new QFileDialog; }

} // namespace

TEST(frmmainDialoge, CommonDialog1IsMadeOnceAndClosedWithTheWindows)
{
    QFileDialog* dialog = frmmainDialoge::CommonDialog1(neu);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(frmmainDialoge::CommonDialog1(neu), dialog); // the windows share one dialog
    QPointer<QFileDialog> beobachtet(dialog);
    frmmainDialoge::Entladen();
    EXPECT_TRUE(beobachtet.isNull());
    frmmainDialoge::Entladen(); // a second end sequence finds nothing left to close
    EXPECT_NE(frmmainDialoge::CommonDialog1(neu), nullptr); // made anew on the next use
}

// Whatever took the shared dialog with it (a window deletes its children), the program's end does
// not free it a second time, and the next use makes a new one.
TEST(frmmainDialoge, ADialogAWindowTookWithItIsNotFreedAgain)
{
    QPointer<QFileDialog> dialog = frmmainDialoge::CommonDialog1(neu);
    auto fenster = std::make_unique<QWidget>();
    dialog->setParent(fenster.get(), dialog->windowFlags());
    fenster.reset();
    EXPECT_TRUE(dialog.isNull());
    frmmainDialoge::Entladen();
    EXPECT_NE(frmmainDialoge::CommonDialog1(neu), nullptr);
}

// A window shows the shared dialog over itself only while it is up: the window's end afterwards
// leaves the dialog to the program, with what the user chose in it.
TEST(frmmainDialoge, AWindowOnlyBorrowsTheSharedDialog)
{
    QPointer<QFileDialog> dialog = frmmainDialoge::CommonDialog1(neu);
    dialog->setDirectory(QDir::tempPath());
    auto fenster = std::make_unique<QWidget>();
    auto* innen = new QWidget(fenster.get());
    {
        const DialogLeihe leihe(*dialog, innen);
        EXPECT_EQ(dialog->parentWidget(), fenster.get()); // over the window, not inside a part of it
        EXPECT_TRUE(dialog->isWindow());
    }
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    fenster.reset();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(frmmainDialoge::CommonDialog1(neu), dialog.data());
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(QDir::tempPath()).absolutePath());

    // A window that ends during the loan takes the dialog with it; nothing is freed twice.
    fenster = std::make_unique<QWidget>();
    {
        const DialogLeihe leihe(*dialog, fenster.get());
        fenster.reset();
    }
    EXPECT_TRUE(dialog.isNull());
    frmmainDialoge::Entladen();
}
