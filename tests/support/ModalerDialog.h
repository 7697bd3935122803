#pragma once
// Display tests: acting on the modal dialog a command opens. The command may run the event loop
// before its dialog is up (a progress window on a loaded machine, say), so the check for the
// dialog is repeated until it is the active modal window, for at most ten seconds.
#include <QApplication>
#include <QMessageBox>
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

// While it lives, every message box that opens is closed and counted as a failure with its text:
// a test whose command fails unexpectedly fails, instead of waiting for an answer no one gives.
class KeineMeldung {
public:
    KeineMeldung()
    {
        QObject::connect(&m_takt, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a message box opened: " << box->text().toStdString();
                box->accept();
            }
        });
        m_takt.start(50);
    }

private:
    QTimer m_takt;
};

} // namespace testsupport
