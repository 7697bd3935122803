#pragma once
// The dialogs of the 3D view over a new conservatory in a headless player bound as the main view
// (the main menu's test scene), with the camera stored in the conservatory at hand.
#include "ui/main/HauptMenueTestumgebung.h"

#include <QApplication>
#include <QTimer>

#include <functional>

class SzenenDialogTest : public HauptMenueSzene {
protected:
    static bool gleich(const Kamera& a, const Kamera& b) { return a.werte == b.werte && a.par == b.par; }
    Kamera gespeichert() const
    {
        const auto& s = wg->Szenenwerte;
        return {{s.Px, s.Py, s.Pz, s.EyeX, s.EyeY, s.EyeZ, s.tanw}, s.par};
    }

    // Runs aktion on the modal dialog of type D once it is open; a dialog still open afterwards
    // is closed, so a failing test cannot hang.
    template <class D>
    static void imModalen(std::function<void(D&)> aktion, bool* gesehen = nullptr)
    {
        QTimer::singleShot(0, [aktion, gesehen] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (gesehen) *gesehen = d != nullptr;
            if (!d) return;
            aktion(*d);
            if (d->isVisible()) d->reject();
        });
    }
};
