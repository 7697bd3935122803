/*
 * Builds the rename dialog and passes the name through the public namen member. The first
 * showEvent copies namen into the text box, and "OK" copies the box back only when it holds at
 * most MaxZeichen characters. An event filter on the text box turns each focus-in into a deferred
 * select-all. Cancel rejects without touching namen.
 */
#include "ui/common/frmRename.h"

#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using frmGemeinsam::knopf;

namespace {
// Compared with QString::size, which counts UTF-16 units.
constexpr int MaxZeichen = 35;
}

frmRename::frmRename(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Umbenennen"));
    frmGemeinsam::festerRahmen(this, 5295, 1080);

    Label1 = frmGemeinsam::beschriftung(this, "Label1", QStringLiteral("Neuer Name (max.35 Zeichen):"),
                                        120, 120, 3600, 255);
    Text1 = frmGemeinsam::steuerelement<QLineEdit>(this, "Text1", 120, 480, 3600, 315);
    // Lets the dialog's eventFilter see the box's focus-in events.
    Text1->installEventFilter(this);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 3840, 120, 1335, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 3840, 600, 1335, 375);

    connect(Command1, &QPushButton::clicked, this, &frmRename::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRename::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);
}

// Runs when the dialog is first shown, after the caller has set namen.
void frmRename::Form_Load()
{
    Text1->setText(QString::fromStdString(namen));
}

void frmRename::showEvent(QShowEvent* e)
{
    // Form_Load runs on the first showing only, so a later showing keeps what the box holds.
    if (!m_geladen) {
        m_geladen = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

bool frmRename::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == Text1 && e->type() == QEvent::FocusIn) Text1_GotFocus();
    // The focus event is passed on, not consumed.
    return QDialog::eventFilter(obj, e);
}

// Selected once the focus change is done, so that the click that brought the focus does not
// put the caret back into the text.
void frmRename::Text1_GotFocus()
{
    // With Text1 as context, the call is dropped if the box is gone before the timer fires.
    QTimer::singleShot(0, Text1, [this] { Stringoperationen::TextMarkieren(Text1); });
}

void frmRename::Command1_Click()
{
    // A name that is too long keeps the dialog open with namen unchanged.
    if (Text1->text().size() > MaxZeichen) {
        frmGemeinsam::meldung("Der Name ist zu lang.");
        return;
    }
    namen = Text1->text().toStdString();
    accept();
}

void frmRename::Command2_Click()
{
    reject();
}
