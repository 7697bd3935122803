/*
 * Builds the about box in its constructor and fills in the version at the end. The two address
 * labels report to the dialog's event filter. It turns a label magenta when the mouse moves over
 * it and opens its address on a left click. Any move over the dialog itself, through
 * mouseMoveEvent, turns both labels back to blue.
 */
#include "ui/common/frmInfo.h"

#include "core/TALVDeklarationen.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/common/frmInfoBilder.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using frmGemeinsam::beschriftung;
using frmGemeinsam::px;
using frmGemeinsam::steuerelement;

frmInfo::frmInfo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Idee, Konzept und Entwicklung:"));
    frmGemeinsam::festerRahmen(this, 5400, 3960);
    frmGemeinsam::weisserHintergrund(this);
    // Without tracking, the dialog would get moves only while a button is held, and a label would
    // stay magenta after the mouse left it.
    setMouseTracking(true);

    // the shadow first, so that the picture lies on it
    Picture4 = steuerelement<QFrame>(this, "Picture4", 300, 300, 2400, 1800);
    Picture4->setAutoFillBackground(true);
    QPalette grau = Picture4->palette();
    grau.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture4->setPalette(grau);

    // The picture is made after the shadow and sits 60 twips up and left of it. So it covers all
    // of the shadow but a band of 20 - 16 = 4 pixels along the right and the bottom. At px(2400)
    // by px(1800), that is 160 by 120 pixels, the picture's grid is drawn one unit to the pixel.
    Picture3 = steuerelement<QLabel>(this, "Picture3", 240, 240, 2400, 1800);
    Picture3->setPixmap(frmInfoBilder::Wintergarten(QSize(px(2400), px(1800))));

    Label6 = beschriftung(this, "Label6", QStringLiteral("Version:"), 2880, 300, 840, 255);
    Label5 = steuerelement<QLabel>(this, "Label5", 3720, 300, 1440, 255);

    Line1 = steuerelement<QFrame>(this, "Line1", 240, 2340, 4920, 30);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    Label1 = beschriftung(this, "Label1", QString::fromLatin1(frmGemeinsam::HerstellerAdresse), 240,
                          2520, 4920, 285);
    frmGemeinsam::alsLink(Label1);
    Label2 = beschriftung(this, "Label2", QString::fromLatin1(frmGemeinsam::ProduktAdresse), 240, 2880,
                          4920, 285);
    frmGemeinsam::alsLink(Label2);
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);

    Command1 = frmGemeinsam::okKnopf(this, 4065, 3420);
    connect(Command1, &QPushButton::clicked, this, &frmInfo::Command1_Click);

    frmGemeinsam::uebersetzeFenster(this);
    // Called after the translation, so the version number is shown exactly as given.
    Form_Load();
}

void frmInfo::Form_Load()
{
    Label5->setText(QString::fromStdString(TALVDeklarationen::ProgrammVersion));
}

bool frmInfo::eventFilter(QObject* obj, QEvent* e)
{
    using frmGemeinsam::LinkEreignis;
    const LinkEreignis was = frmGemeinsam::linkEreignis(e);
    if (obj == Label1 && was == LinkEreignis::Bewegung) Label1_MouseMove();
    else if (obj == Label2 && was == LinkEreignis::Bewegung) Label2_MouseMove();
    else if (obj == Label1 && was == LinkEreignis::Klick) Label1_Click();
    else if (obj == Label2 && was == LinkEreignis::Klick) Label2_Click();
    // the label keeps its mouse moves: passed on, they would reach the box and turn it blue again
    if ((obj == Label1 || obj == Label2) && was != LinkEreignis::Keins) return true;
    // Every other event, including a mouse press on a label, goes on as usual.
    return QDialog::eventFilter(obj, e);
}

void frmInfo::mouseMoveEvent(QMouseEvent* e)
{
    Form_MouseMove();
    QDialog::mouseMoveEvent(e);
}

void frmInfo::Label1_Click()
{
    frmGemeinsam::oeffneLink(Label1);
}

void frmInfo::Label2_Click()
{
    frmGemeinsam::oeffneLink(Label2);
}

void frmInfo::Label1_MouseMove()
{
    frmGemeinsam::linkFarbe(Label1, frmGemeinsam::LinkMagenta);
}

void frmInfo::Label2_MouseMove()
{
    frmGemeinsam::linkFarbe(Label2, frmGemeinsam::LinkMagenta);
}

void frmInfo::Form_MouseMove()
{
    frmGemeinsam::linkFarbe(Label1, frmGemeinsam::LinkBlau);
    frmGemeinsam::linkFarbe(Label2, frmGemeinsam::LinkBlau);
}

void frmInfo::Command1_Click()
{
    accept();
}
