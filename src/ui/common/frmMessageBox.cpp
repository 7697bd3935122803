#include "ui/common/frmMessageBox.h"

#include "ui/common/frmGemeinsam.h"

#include <QLabel>
#include <QPushButton>

using frmGemeinsam::px;

namespace {
// Design sizes in twips; the message adds to each.
constexpr int FormBreite = 4680;
constexpr int FormHoehe = 1185;
constexpr int LabelHoehe = 375;
constexpr int OkOben = 720;
constexpr int TwipsJeZeichen = 7;
} // namespace

frmMessageBox::frmMessageBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hinweis"));
    frmGemeinsam::festerRahmen(this, FormBreite, FormHoehe);

    LblMessage = frmGemeinsam::steuerelement<QLabel>(this, "LblMessage", 120, 240, 4455, LabelHoehe);
    LblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblMessage->setWordWrap(true);
    LblMessage->setFont(frmGemeinsam::msSansSerif(9.75));

    Command1 = frmGemeinsam::knopf(this, "Command1", QStringLiteral("OK"), 1800, OkOben, 1095, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmMessageBox::Command1_Click);
    frmGemeinsam::uebersetzeFenster(this);
    m_letzterText = LblMessage->text();
}

// Runs when the box is first shown: a message set with LblMessage->setText grows it now.
void frmMessageBox::Form_Load()
{
    LblMessage_Change();
}

void frmMessageBox::showEvent(QShowEvent* e)
{
    if (!m_geladen) {
        m_geladen = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

void frmMessageBox::setMessage(const QString& text)
{
    LblMessage->setText(text);
    LblMessage_Change();
}

// Every new text makes the box taller by 7 twips for each of its characters.
void frmMessageBox::LblMessage_Change()
{
    const QString text = LblMessage->text();
    if (text == m_letzterText) return;
    m_letzterText = text;
    m_zuwachsTwips += TwipsJeZeichen * static_cast<int>(text.size());
    setzeGroessen();
}

void frmMessageBox::setzeGroessen()
{
    setFixedSize(px(FormBreite), px(FormHoehe + m_zuwachsTwips));
    frmGemeinsam::platziere(LblMessage, 120, 240, 4455, LabelHoehe + m_zuwachsTwips);
    frmGemeinsam::platziere(Command1, 1800, OkOben + m_zuwachsTwips, 1095, 375);
}

void frmMessageBox::Command1_Click()
{
    accept();
}
