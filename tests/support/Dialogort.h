#pragma once
// Display tests of a dialog that opens where it was last closed: under a window manager that
// frames it, as on a desktop (Fenstermanager), it opens first at the screen's top left corner,
// and every later opening shows it where the user moved it, not one frame's width beside it.
#include "support/Fenstermanager.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// oeffnen makes the dialog anew (a std::unique_ptr of it), as each opening does.
template <class Oeffnen>
void oeffnetWoErGeschlossenWurde(Oeffnen oeffnen)
{
    const Fenstermanager fenstermanager;
    const QPoint ort(300, 120);
    {
        const auto d = oeffnen();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        EXPECT_EQ(d->pos(), QPoint(0, 0));
        d->move(ort);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->pos() == ort; }, Wartefrist)) << d->pos().x() << "," << d->pos().y();
        d->close();
    }
    for (int mal = 1; mal <= 2; ++mal) {
        const auto d = oeffnen();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        // Where the manager has framed it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->frameGeometry() != d->geometry(); }, Wartefrist) ||
                    !fenstermanager.laeuft());
        EXPECT_EQ(d->pos(), ort) << "opening " << mal + 1;
        d->close();
    }
}

} // namespace testsupport
