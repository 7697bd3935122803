#pragma once
// Driving a modal dialog from a test: the action runs once the dialog is open.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs aktion on the modal dialog of type D as soon as it is open; one that stays open afterwards
// is closed, so a failing test cannot hang.
template <class D>
void imDialog(std::function<void(D&)> aktion)
{
    QTimer::singleShot(0, [aktion] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        aktion(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            d->reject();
        }
    });
}
