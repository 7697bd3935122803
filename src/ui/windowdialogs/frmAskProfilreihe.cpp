/*
 * A modal question for the profile series that a window type is copied into. Fragen fills the
 * combo box, preselects vorgabe and runs the dialog. It answers with the chosen text after OK, and
 * with an empty text after Abbrechen, Escape or the window's close button. Places are given in
 * twips through frmGemeinsam.
 */
#include "ui/windowdialogs/frmAskProfilreihe.h"

#include "ui/common/frmGemeinsam.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using frmGemeinsam::knopf;

frmAskProfilreihe::frmAskProfilreihe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fenstertyp kopieren in welche Profilreihe?"));
    frmGemeinsam::festerRahmen(this, 5295, 1080);
    Label1 = frmGemeinsam::beschriftung(this, "Label1", QStringLiteral("Profilreihe:"), 120, 120, 3600, 255);
    Combo1 = frmGemeinsam::steuerelement<QComboBox>(this, "Combo1", 120, 480, 3600, 315);
    Combo1->setEditable(false);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 3840, 120, 1335, 375);
    // Enter answers OK.
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 3840, 600, 1335, 375);
    connect(Command1, &QPushButton::clicked, this, &frmAskProfilreihe::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAskProfilreihe::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);
}

void frmAskProfilreihe::Fuellen(const std::vector<std::string>& reihen, const std::string& vorgabe)
{
    Combo1->clear();
    for (const auto& r : reihen) Combo1->addItem(QString::fromStdString(r));
    // findText gives -1 when vorgabe is not in the list, and max then picks the first entry. An
    // empty list leaves nothing chosen, and OK then answers an empty text.
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(QString::fromStdString(vorgabe))));
}

// Every showing starts without an answer, so a question closed with the window's own button
// (or Escape) answers nothing.
void frmAskProfilreihe::showEvent(QShowEvent* e)
{
    Profilreihe.clear();
    QDialog::showEvent(e);
}

void frmAskProfilreihe::Command1_Click()
{
    // The answer is set before accept, so it is ready when exec returns.
    Profilreihe = Combo1->currentText();
    accept();
}

void frmAskProfilreihe::Command2_Click()
{
    Profilreihe.clear();
    reject();
}

std::string frmAskProfilreihe::Fragen(QWidget* besitzer, const std::vector<std::string>& reihen, const std::string& vorgabe)
{
    // The dialog lives only for this call; the answer is copied out before it goes.
    frmAskProfilreihe frage(besitzer);
    frage.Fuellen(reihen, vorgabe);
    frage.exec();
    return frage.Profilreihe.toStdString();
}
