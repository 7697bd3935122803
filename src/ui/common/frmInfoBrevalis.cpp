/*
 * Builds the partner edition's about box in its constructor: centred captions around a painted
 * emblem, the maker's address as a link, the version and OK. It follows the same link scheme as
 * the other about box, but with one label. The event filter turns the label magenta and opens its
 * address, and the dialog's own mouse moves turn it blue again.
 */
#include "ui/common/frmInfoBrevalis.h"

#include "core/TALVDeklarationen.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/common/frmInfoBilder.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

using frmGemeinsam::beschriftung;
using frmGemeinsam::px;

namespace {

// Returns the label it was given, so the call can wrap beschriftung in a single expression.
QLabel* zentriert(QLabel* l)
{
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Not translated: the edition was made for one customer in one language.
frmInfoBrevalis::frmInfoBrevalis(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Brevalis 3D-Talvenor"));
    frmGemeinsam::festerRahmen(this, 3540, 4920);
    frmGemeinsam::weisserHintergrund(this);
    setMouseTracking(true);

    Label3 = zentriert(beschriftung(this, "Label3", QStringLiteral("Entwickelt 2004 für"), 120, 180, 3300, 255));
    // the emblem is drawn at its design size and stretched like a picture
    Image1 = frmGemeinsam::steuerelement<QLabel>(this, "Image1", 480, 540, 2580, 2580);
    Image1->setScaledContents(true);
    // The pixmap is made at px(2580), 172 by 172 pixels, the label's own size, so the emblem's
    // grid is scaled by 1.72.
    Image1->setPixmap(frmInfoBilder::BrevalisZeichen(QSize(px(2580), px(2580))));
    Label2 = zentriert(beschriftung(this, "Label2", QStringLiteral("von"), 120, 3240, 3300, 255));
    Label1 = zentriert(beschriftung(this, "Label1", QString::fromLatin1(frmGemeinsam::HerstellerAdresse),
                                    120, 3540, 3300, 285));
    frmGemeinsam::alsLink(Label1);
    Label1->installEventFilter(this);

    Label6 = beschriftung(this, "Label6", QStringLiteral("Version:"), 240, 4020, 840, 255);
    // Created empty; Form_Load fills it with the version.
    Label5 = beschriftung(this, "Label5", QString(), 1080, 4020, 1140, 255);

    Command1 = frmGemeinsam::okKnopf(this, 2325, 4440);
    connect(Command1, &QPushButton::clicked, this, &frmInfoBrevalis::Command1_Click);
    Form_Load();
}

void frmInfoBrevalis::Form_Load()
{
    Label5->setText(QString::fromStdString(TALVDeklarationen::ProgrammVersion));
}

bool frmInfoBrevalis::eventFilter(QObject* obj, QEvent* e)
{
    using frmGemeinsam::LinkEreignis;
    const LinkEreignis was = frmGemeinsam::linkEreignis(e);
    if (obj == Label1 && was == LinkEreignis::Bewegung) Label1_MouseMove();
    else if (obj == Label1 && was == LinkEreignis::Klick) Label1_Click();
    // the label keeps its mouse moves: passed on, they would reach the box and turn it blue again
    if (obj == Label1 && was != LinkEreignis::Keins) return true;
    return QDialog::eventFilter(obj, e);
}

void frmInfoBrevalis::mouseMoveEvent(QMouseEvent* e)
{
    Form_MouseMove();
    QDialog::mouseMoveEvent(e);
}

void frmInfoBrevalis::Label1_Click()
{
    frmGemeinsam::oeffneLink(Label1);
}

void frmInfoBrevalis::Label1_MouseMove()
{
    frmGemeinsam::linkFarbe(Label1, frmGemeinsam::LinkMagenta);
}

void frmInfoBrevalis::Form_MouseMove()
{
    // There is only one label to reset; the mouse tracking set in the constructor brings moves
    // here with no button held.
    frmGemeinsam::linkFarbe(Label1, frmGemeinsam::LinkBlau);
}

void frmInfoBrevalis::Command1_Click()
{
    accept();
}
