#include "ui/common/frmInputBox.h"

#include "core/TALVDeklarationen.h"
#include "ui/common/frmGemeinsam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

frmInputBox::frmInputBox(QWidget* parent) : QDialog(parent)
{
    frmGemeinsam::festerRahmen(this, 4800, 1860);
    // stays above every other window, like the message boxes it stands in for
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Label1 = steuerelement<QLabel>(this, "Label1", 120, 120, 4560, 615);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Text1 = steuerelement<QLineEdit>(this, "Text1", 120, 840, 4560, 315);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 1080, 1320, 1215, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Zurück"), 2505, 1320, 1215, 375);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Command1, &QPushButton::clicked, this, &frmInputBox::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmInputBox::Command2_Click);
    connect(Timer1, &QTimer::timeout, this, &frmInputBox::Timer1_Timer);
    // translated now, so that the caption, prompt and start text the caller sets afterwards are
    // shown as passed
    frmGemeinsam::uebersetzeFenster(this);
}

// Runs when the box is first shown: the focus goes into the input once the window is up.
void frmInputBox::Form_Load()
{
    Timer1->start(100);
}

void frmInputBox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_geladen) return;
    m_geladen = true;
    Form_Load();
}

void frmInputBox::Timer1_Timer()
{
    Text1->setFocus();
    Timer1->stop();
}

void frmInputBox::Command1_Click()
{
    TALVDeklarationen::EingabeErgebnis = Text1->text().toStdString();
    accept();
}

void frmInputBox::Command2_Click()
{
    reject();
}

void frmInputBox::reject()
{
    TALVDeklarationen::EingabeErgebnis.clear();
    QDialog::reject();
}
