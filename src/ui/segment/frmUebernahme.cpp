/*
 * Builds the "Datenübernahme" dialog for one segment and returns the proposal it makes. Zeigen
 * takes the conservatory's marked segment, places the dialog under the caller's button and runs it
 * modally. OK maps the checked option to a Wertuebernahme source and asks Wertuebernahme::Text for
 * the text, which becomes Ergebnis. The left and right options are enabled only where the segment
 * has that neighbour, and focusing the pitch box checks the pitch option.
 */
#include "ui/segment/frmUebernahme.h"

#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Wertuebernahme.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

using frmGemeinsam::beschriftung;
using frmGemeinsam::steuerelement;

std::optional<std::string> frmUebernahme::Zeigen(QWidget* eltern, const std::string& wert, QWidget* knopf)
{
    const auto& wg = TALVDeklarationen::Wintergarten;
    // With no conservatory, no marked segment or an expired one, nothing is shown.
    const SegmentZeiger segment = wg ? wg->MarkiertesSegment.lock() : nullptr;
    if (!segment) return std::nullopt;
    // The dialog keeps a reference to the segment; the locked pointer keeps it alive until exec
    // returns.
    frmUebernahme dialog(*segment, wert, eltern);
    dialog.Platzieren(knopf);
    dialog.exec();
    // Ergebnis is filled only by a successful OK, so exec's result is not needed.
    return dialog.Ergebnis;
}

frmUebernahme::frmUebernahme(const CSegment& segment, const std::string& wert_, QWidget* parent)
    : QDialog(parent), wert(wert_), segment_(segment)
{
    setObjectName(QStringLiteral("frmUebernahme"));
    setWindowTitle(QStringLiteral("Datenübernahme"));
    frmGemeinsam::festerRahmen(this, 2760, 1740);
    setFont(frmGemeinsam::msSansSerif(8.25));
    Label1 = beschriftung(this, "Label1", QStringLiteral("Wert übernehmen von"), 120, 90, 2300, 240);
    Option1 = steuerelement<QRadioButton>(this, "Option1", 240, 370, 1000, 270);
    Option1->setText(QStringLiteral("links"));
    Option2 = steuerelement<QRadioButton>(this, "Option2", 1320, 370, 1100, 270);
    Option2->setText(QStringLiteral("rechts"));
    Option3 = steuerelement<QRadioButton>(this, "Option3", 240, 730, 1900, 270);
    Option3->setText(QStringLiteral("anpassen für DN="));
    Text1 = steuerelement<QLineEdit>(this, "Text1", 2150, 710, 390, 300);
    Text1->setText(QStringLiteral("20"));
    Label2 = beschriftung(this, "Label2", QStringLiteral("°"), 2570, 740, 150, 240);
    Line1 = steuerelement<QFrame>(this, "Line1", 60, 1110, 2640, 30);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Command2 = frmGemeinsam::knopf(this, "Command2", QStringLiteral("Abbrechen"), 120, 1230, 1200, 375);
    Command1 = frmGemeinsam::knopf(this, "Command1", QStringLiteral("OK"), 1440, 1230, 1200, 375);
    Command2->setAutoDefault(false);
    Command1->setDefault(true);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Text1);
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command1);
    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmUebernahme::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmUebernahme::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);

    // An expired weak pointer means there is no neighbour on that side, so its option cannot be
    // chosen.
    Option1->setEnabled(!segment.Linksdaneben.expired());
    Option2->setEnabled(!segment.Rechtsdaneben.expired());
    // No option is chosen; the focus goes to the first one the user can choose.
    for (QRadioButton* o : {Option1, Option2, Option3})
        if (o->isEnabled()) {
            o->setFocus();
            break;
        }
}

void frmUebernahme::Platzieren(QWidget* knopf)
{
    if (!knopf) return;
    // The dialog's right edge meets the button's right edge: with that corner at (800, 400) and a
    // width of 200, the dialog opens at (600, 400).
    const QPoint unten = knopf->mapToGlobal(QPoint(knopf->width(), knopf->height()));
    QPoint ziel(unten.x() - width(), unten.y());
    // A row near the edge of the screen must not push the dialog off it.
    if (const QScreen* schirm = knopf->screen()) {
        const QRect frei = schirm->availableGeometry();
        // The max keeps the upper bound at or above the lower one when the dialog is wider or
        // taller than the free area, as std::clamp requires.
        ziel.setX(std::clamp(ziel.x(), frei.left(), std::max(frei.left(), frei.right() - width())));
        ziel.setY(std::clamp(ziel.y(), frei.top(), std::max(frei.top(), frei.bottom() - height())));
    }
    move(ziel);
}

bool frmUebernahme::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == Text1 && ereignis->type() == QEvent::FocusIn) Text1_GotFocus();
    return QDialog::eventFilter(objekt, ereignis);
}

// Selected once the focus change is done, so that the click that brought the focus does not put
// the caret back into the text.
void frmUebernahme::Text1_GotFocus()
{
    // Typing a pitch implies choosing the pitch option.
    Option3->setChecked(true);
    QTimer::singleShot(0, Text1, [this] { Stringoperationen::TextMarkieren(Text1); });
}

void frmUebernahme::Command1_Click()
{
    using Wertuebernahme::Quelle;
    // OK with no option chosen closes with Ergebnis empty.
    if (!Option1->isChecked() && !Option2->isChecked() && !Option3->isChecked()) {
        accept();
        return;
    }
    const Quelle quelle = Option1->isChecked() ? Quelle::Links : Option2->isChecked() ? Quelle::Rechts : Quelle::Neigung;
    const std::string dn = Text1->text().toStdString();
    const auto text = Wertuebernahme::Text(segment_, wert, quelle, dn);
    if (!text) {
        frmGemeinsam::meldung("Ungültiger Wert !");
        // The focus goes to the pitch box only when the pitch itself is refused; the dialog stays
        // open in either case.
        if (quelle == Quelle::Neigung && !Wertuebernahme::NeigungGueltig(dn)) Text1->setFocus();
        return;
    }
    Ergebnis = text;
    accept();
}

void frmUebernahme::Command2_Click() { reject(); }
