// The view menu's two dialogs from their commands: "Maßketteneinstellungen ändern" (also the
// toolbar's "Maßketten") and "anpassen..." open over the scene's conservatory and leave the view
// with the camera the user had, or the one the perspective dialog stored.
#include "HauptMenueTestumgebung.h"

#include "ui/main/HauptfensterBefehle.h"
#include "ui/scene/frmBemassungseinstellungen.h"
#include "ui/scene/frmFluchtpunkt.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using AnsichtsDialoge = HauptMenueSzene;

TEST_F(AnsichtsDialoge, MasskettenOeffnenDieEinstellungenUndBehaltenDieKamera)
{
    player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f, false);
    const Kamera vorher = kamera();
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmBemassungseinstellungen*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        d->Command3->click(); // OK rebuilds
    });
    Befehle b;
    b.MasskettenEinstellungen();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(kamera().werte, vorher.werte);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(AnsichtsDialoge, AnpassenOeffnetDieVerzerrungUndLaedtDieGespeicherteKamera)
{
    player.SetCamera(0.5f, 1.0f, 0.25f, 4.0f, -8.0f, 3.0f, 0.41f, false);
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmFluchtpunkt*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        d->Command16->click();
        d->Command2->click();
    });
    Befehle b;
    b.PerspektiveAnpassen();
    EXPECT_TRUE(gesehen);
    EXPECT_FLOAT_EQ(kamera().werte[6], float(0.41f * 1.075));
    EXPECT_FLOAT_EQ(wg->Szenenwerte.tanw, kamera().werte[6]);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
