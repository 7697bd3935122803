#include "ui/windowdialogs/frmFensterBearbeiten.h"

#include "ui/common/frmGemeinsam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

frmFensterBearbeiten::frmFensterBearbeiten(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Talvenor - Unterbautyp bearbeiten"));
    frmGemeinsam::festerRahmen(this, 6615, 1560);
    Label1 = beschriftung(this, "Label1", QStringLiteral("Preistabelle:"), 120, 180, 1800, 255);
    Label2 = beschriftung(this, "Label2", QStringLiteral("Aufschlag (%):"), 120, 660, 1800, 255);
    Label3 = beschriftung(this, "Label3", QStringLiteral("Bezeichnung:"), 120, 1140, 1800, 255);
    Text1 = steuerelement<QLineEdit>(this, "Text1", 1980, 120, 3000, 315);
    Text1->setReadOnly(true);
    Text2 = steuerelement<QLineEdit>(this, "Text2", 1980, 600, 3000, 315);
    Text3 = steuerelement<QLineEdit>(this, "Text3", 1980, 1080, 3000, 315);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 5160, 120, 1335, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 5160, 600, 1335, 375);
    connect(Command1, &QPushButton::clicked, this, &frmFensterBearbeiten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFensterBearbeiten::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);
}

void frmFensterBearbeiten::Command1_Click() { accept(); }

void frmFensterBearbeiten::Command2_Click() { reject(); }

bool frmFensterBearbeiten::Bearbeiten(QWidget* besitzer, std::array<std::string, 3>& texte)
{
    frmFensterBearbeiten editor(besitzer);
    QLineEdit* const felder[] = {editor.Text1, editor.Text2, editor.Text3};
    for (std::size_t i = 0; i < texte.size(); ++i) felder[i]->setText(QString::fromStdString(texte[i]));
    if (editor.exec() != QDialog::Accepted) return false;
    for (std::size_t i = 0; i < texte.size(); ++i) texte[i] = felder[i]->text().toStdString();
    return true;
}
