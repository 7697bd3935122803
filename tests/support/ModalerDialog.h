#pragma once
// Display tests: acting on the modal dialog a command opens. The command may run the event loop
// before its dialog is up (a progress window on a loaded machine, say), so the check for the
// dialog is repeated until it is the active modal window, for at most ten seconds.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A button's caption as the user reads it: without the "&" that marks its key.
inline QString beschriftung(const QAbstractButton& knopf) { return QString(knopf.text()).remove(QLatin1Char('&')); }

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

// While it lives, every message box that opens is answered with its button "Ja" or "Nein", as ja
// says, and its text is kept in fragen, in order.
class JaNeinAntwort {
public:
    explicit JaNeinAntwort(bool antwort) : ja(antwort)
    {
        QObject::connect(&m_takt, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            fragen.push_back(box->text().toStdString());
            for (QAbstractButton* knopf : box->buttons())
                if (beschriftung(*knopf) == (ja ? "Ja" : "Nein")) return knopf->click();
            ADD_FAILURE() << "the message box has no button " << (ja ? "Ja" : "Nein") << ": " << fragen.back();
            box->reject();
        });
        m_takt.start(10);
    }

    bool ja;
    std::vector<std::string> fragen;

private:
    QTimer m_takt;
};

} // namespace testsupport
