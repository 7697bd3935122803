#pragma once
// Display tests: acting on the modal dialog a command opens. The command may run the event loop
// before its dialog is up (a progress window on a loaded machine, say), so the check for the
// dialog is repeated until it is the active modal window, for at most ten seconds.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

template <class D>
void imModalenDialog(std::function<void(D&)> aktion, int restMs = 10000)
{
    QTimer::singleShot(restMs == 10000 ? 0 : 10, [aktion, restMs] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return aktion(*d);
        if (restMs <= 0) {
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        imModalenDialog<D>(aktion, restMs - 10);
    });
}

} // namespace testsupport
