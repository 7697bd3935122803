#include "ui/common/frmmainDialoge.h"

#include <QFileDialog>
#include <QPointer>
#include <gtest/gtest.h>

TEST(frmmainDialoge, CommonDialog1IsMadeOnceAndClosedWithTheWindows)
{
    QFileDialog* dialog = frmmainDialoge::CommonDialog1();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(frmmainDialoge::CommonDialog1(), dialog); // the windows share one dialog
    QPointer<QFileDialog> beobachtet(dialog);
    frmmainDialoge::Entladen();
    EXPECT_TRUE(beobachtet.isNull());
    frmmainDialoge::Entladen(); // a second end sequence finds nothing left to close
    EXPECT_NE(frmmainDialoge::CommonDialog1(), nullptr); // made anew on the next use
}
