/*
 * Steps the main 3D view's camera between wider and narrower view angles and stores the result in
 * the conservatory. Each step reads the camera from the player, scales the tangent and the eye,
 * checks the result against the model limits, and only then writes it back. The camera read at
 * construction is kept for "Reset". Every closing path goes through done, which stores the camera.
 * After exec, Zeigen has the conservatory load that stored camera again.
 */
#include "ui/scene/frmFluchtpunkt.h"

#include "core/Stringoperationen.h"
#include "model/CWintergarten.h"
#include "model/Modellgrenzen.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "ui/common/frmGemeinsam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::px;
using frmGemeinsam::steuerelement;

frmFluchtpunkt::frmFluchtpunkt(O2CPlayer& player, CWintergarten* wintergarten, QWidget* parent)
    : QDialog(parent), player_(player), wintergarten_(wintergarten)
{
    setObjectName("frmFluchtpunkt");
    setWindowTitle(QStringLiteral("Verzerrung"));
    frmGemeinsam::festerRahmen(this, 2025, 1170);

    Command19 = knopf(this, "Command19", QStringLiteral("- -"), 0, 0, 375, 375);
    Command17 = knopf(this, "Command17", QStringLiteral("-"), 360, 0, 255, 375);
    Text8 = steuerelement<QLineEdit>(this, "Text8", 600, 0, 615, 375);
    Text8->setEnabled(false);
    Text8->setFont(frmGemeinsam::msSansSerif(9.75));
    Label2 = beschriftung(this, "Label2", QStringLiteral("°"), 1260, 60, 105, 255);
    QFont gothic(QStringLiteral("Century Gothic"));
    gothic.setStyleHint(QFont::SansSerif);
    gothic.setPointSizeF(9.75);
    Label2->setFont(gothic);
    Command16 = knopf(this, "Command16", QStringLiteral("+"), 1380, 0, 255, 375);
    Command18 = knopf(this, "Command18", QStringLiteral("++"), 1620, 0, 375, 375);
    Label3 = beschriftung(this, "Label3", QStringLiteral("je grösser der Winkel, desto näher der Fluchtpunkt."), 0, 420,
                          1995, 495);
    // The note in a small font, so that its two lines fit between the step buttons and the lower row.
    Label3->setFont(frmGemeinsam::msSansSerif(7));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = knopf(this, "Command1", QStringLiteral("Reset"), 0, 840, 615, 315);
    Command3 = knopf(this, "Command3", QStringLiteral("Optimal"), 660, 840, 735, 315);
    Command2 = knopf(this, "Command2", QStringLiteral("OK"), 1440, 840, 555, 315);
    // No button takes Enter, so Enter cannot trigger a step or "OK" by accident.
    for (QPushButton* k : {Command19, Command17, Command16, Command18, Command1, Command3, Command2}) k->setAutoDefault(false);

    frmGemeinsam::uebersetzeFenster(this);
    // This must come after Text8 exists, because winkelZeigen writes into it. Index 6 holds the
    // tangent.
    beimOeffnen_ = lesen();
    winkelZeigen(beimOeffnen_.werte[6]);

    connect(Command16, &QPushButton::clicked, this, &frmFluchtpunkt::Command16_Click);
    connect(Command17, &QPushButton::clicked, this, &frmFluchtpunkt::Command17_Click);
    connect(Command18, &QPushButton::clicked, this, &frmFluchtpunkt::Command18_Click);
    connect(Command19, &QPushButton::clicked, this, &frmFluchtpunkt::Command19_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFluchtpunkt::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmFluchtpunkt::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFluchtpunkt::Command2_Click);
}

void frmFluchtpunkt::Zeigen(O2CPlayer& player, CWintergarten* wintergarten, QWidget* besitzer, QWidget* ansicht)
{
    frmFluchtpunkt d(player, wintergarten, besitzer);
    // Without a view, the dialog is centred on the owner's top-level window. Without an owner
    // either, Qt's own placement is used.
    if (ansicht) {
        // Over the view's top right corner, reaching 4 pixels past it to the right and above.
        const QPoint ecke = ansicht->mapToGlobal(QPoint(ansicht->width(), 0));
        d.move(ecke.x() - d.frameGeometry().width() + px(60), ecke.y() - px(60));
    } else if (besitzer) {
        d.move(besitzer->window()->geometry().center() - d.rect().center());
    }
    d.exec();
    // This runs after done has stored the camera, so the view reloads exactly what was saved.
    // Without a conservatory, nothing is stored or loaded.
    if (wintergarten) TryStep::run([&] { wintergarten->BlickwinkelLaden(); });
}

frmFluchtpunkt::Kamera frmFluchtpunkt::lesen() const
{
    Kamera k;
    auto& w = k.werte;
    // GetCamera fills the seven floats and the projection flag through references, in the order
    // given by the Kamera struct.
    player_.GetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], k.par);
    return k;
}

void frmFluchtpunkt::schreiben(const Kamera& k)
{
    const auto& w = k.werte;
    player_.SetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], k.par);
}

void frmFluchtpunkt::schritt(double faktor, double augenfaktor, bool weiter)
{
    // Each step starts from the player's current camera, not from a cached one. Changes made by
    // "Reset" or "Optimal" are therefore the base of the next step.
    Kamera k = lesen();
    auto& w = k.werte;
    // Example with "++" (1.15, 1.1): a tangent of 1.00 becomes 1.15 and an eye x of 1100 becomes
    // 1000. A following "- -" returns the values to 1.00 and 1100, up to float rounding.
    w[6] = float(weiter ? w[6] * faktor : w[6] / faktor);
    // The eye is scaled about the model's origin, not about the reference point.
    for (std::size_t i = 3; i < 6; ++i) w[i] = float(weiter ? w[i] / augenfaktor : w[i] * augenfaktor);
    // A step beyond the camera a template keeps is not taken: the view stays one that is saved.
    WintergartenSzenenwerte ansicht;
    ansicht.Px = w[0], ansicht.Py = w[1], ansicht.Pz = w[2], ansicht.EyeX = w[3], ansicht.EyeY = w[4], ansicht.EyeZ = w[5];
    ansicht.tanw = w[6];
    // The limits are checked on the stepped values before anything is written. When they fail,
    // neither the camera nor the shown tangent changes.
    if (!Modellgrenzen::Gliedfehler(ansicht, Modellgrenzen::AnsichtGlieder()).empty()) return;
    schreiben(k);
    winkelZeigen(w[6]);
}

void frmFluchtpunkt::winkelZeigen(float tanw)
{
    Text8->setText(QString::fromStdString(Stringoperationen::FormatZweiNachkomma(tanw)));
}

void frmFluchtpunkt::Command16_Click() { schritt(Weiter, WeiterAuge, true); }
void frmFluchtpunkt::Command17_Click() { schritt(Weiter, WeiterAuge, false); }
void frmFluchtpunkt::Command18_Click() { schritt(VielWeiter, VielWeiterAuge, true); }
void frmFluchtpunkt::Command19_Click() { schritt(VielWeiter, VielWeiterAuge, false); }

// This writes back the complete camera read at opening, including the reference point and the
// projection flag, not just the angle.
void frmFluchtpunkt::Command1_Click() { schreiben(beimOeffnen_); }

// Fitting works on the player directly. The next step reads from that fitted camera.
void frmFluchtpunkt::Command3_Click() { Funktionen::KameraEinpassen(player_, ""); }

void frmFluchtpunkt::Command2_Click() { accept(); }

void frmFluchtpunkt::done(int ergebnis)
{
    // Storing comes before QDialog::done, so the conservatory already holds the camera when exec
    // returns in Zeigen.
    if (wintergarten_) TryStep::run([&] { wintergarten_->BlickwinkelSpeichern(); });
    QDialog::done(ergebnis);
}
