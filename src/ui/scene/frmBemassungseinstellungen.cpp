/*
 * Lets the user pick which of the conservatory's four dimension-chain switches are on. The
 * constructor builds the controls, then copies the switches from the conservatory's scene values
 * into the check boxes. Only "OK" writes the boxes back to those values and triggers the rebuild.
 * Zeigen keeps a camera guard alive for the whole modal run, so the rebuild happens while the
 * guard still exists.
 */
#include "ui/scene/frmBemassungseinstellungen.h"

#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "platform/common/TryStep.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

QCheckBox* kasten(QWidget* rahmen, const char* name, const char* text, int oben)
{
    auto* k = steuerelement<QCheckBox>(rahmen, name, 1140, oben, 1305, 345);
    k->setText(QString::fromUtf8(text));
    return k;
}

} // namespace

// The dialog holds a reference to the conservatory, so the conservatory must outlive the dialog.
// Zeigen meets this by keeping the dialog on its own stack frame.
frmBemassungseinstellungen::frmBemassungseinstellungen(CWintergarten& wintergarten, QWidget* parent)
    : QDialog(parent), wintergarten_(wintergarten)
{
    setObjectName("frmBemassungseinstellungen");
    setWindowTitle(QStringLiteral("Bemaßungseinstellungen"));
    frmGemeinsam::festerRahmen(this, 4005, 3375);
    frmGemeinsam::startfensterIcon(this);

    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 330, 270, 3315, 2355);
    Frame1->setTitle(QStringLiteral("Maßketten anzeigen, die lesbar sind:"));
    Check1 = kasten(Frame1, "Check1", "von vorne", 420);
    Check2 = kasten(Frame1, "Check2", "von oben", 720);
    Check3 = kasten(Frame1, "Check3", "von links", 1020);
    Check4 = kasten(Frame1, "Check4", "von rechts", 1320);
    Command2 = knopf(Frame1, "Command2", QStringLiteral("alle aus"), 540, 1890, 975, 345);
    Command1 = knopf(Frame1, "Command1", QStringLiteral("alle an"), 1650, 1890, 975, 345);
    Command4 = knopf(this, "Command4", QStringLiteral("Abbrechen"), 60, 2940, 1065, 405);
    Command3 = knopf(this, "Command3", QStringLiteral("OK"), 2910, 2940, 1065, 405);
    // Only "OK" may react to Enter; the other buttons must not become the default when they get
    // the focus.
    for (QPushButton* k : {Command1, Command2, Command4}) k->setAutoDefault(false);
    Command3->setDefault(true);

    frmGemeinsam::uebersetzeFenster(this);
    // The switches are integers, and any non-zero value shows as ticked. For example, a stored 2
    // shows as checked and is written back as 1 by "OK".
    const auto& s = wintergarten_.Szenenwerte;
    Check1->setChecked(s.MasseVonVorne != 0);
    Check2->setChecked(s.MasseVonOben != 0);
    Check3->setChecked(s.MasseVonLinks != 0);
    Check4->setChecked(s.MasseVonRechts != 0);

    connect(Command1, &QPushButton::clicked, this, &frmBemassungseinstellungen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBemassungseinstellungen::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBemassungseinstellungen::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBemassungseinstellungen::Command4_Click);
}

void frmBemassungseinstellungen::Zeigen(CWintergarten& wintergarten, QWidget* besitzer)
{
    // The guard is built before the dialog and is destroyed after exec returns, so it spans the
    // rebuild that Command3_Click runs.
    const DialogKamera blick(&wintergarten);
    frmBemassungseinstellungen d(wintergarten, besitzer);
    d.exec();
}

void frmBemassungseinstellungen::alleSetzen(bool an)
{
    // Only the boxes change here. The conservatory's values stay untouched until "OK", so
    // "Abbrechen" after "alle aus" still keeps the old switches.
    for (QCheckBox* k : {Check1, Check2, Check3, Check4}) k->setChecked(an);
}

void frmBemassungseinstellungen::Command1_Click() { alleSetzen(true); }
void frmBemassungseinstellungen::Command2_Click() { alleSetzen(false); }

void frmBemassungseinstellungen::Command3_Click()
{
    auto& s = wintergarten_.Szenenwerte;
    // All four values are written before accept, so the rebuild below already sees them.
    s.MasseVonVorne = Check1->isChecked() ? 1 : 0;
    s.MasseVonOben = Check2->isChecked() ? 1 : 0;
    s.MasseVonLinks = Check3->isChecked() ? 1 : 0;
    s.MasseVonRechts = Check4->isChecked() ? 1 : 0;
    // accept closes the modal loop first; the rebuild then runs while exec is returning.
    accept();
    // The rebuild draws the chains of the views now on, also when nothing changed.
    TryStep::run([&] { wintergarten_.Aktualisieren(); });
}

void frmBemassungseinstellungen::Command4_Click() { reject(); }
