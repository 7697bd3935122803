/*
 * Builds the editor for one catalogue accessory and carries that accessory's record between
 * Zubehoereigenschaften and the five boxes. Bearbeiten reads the record for the id, puts its texts
 * into Text1 to Text5 in that order and runs the editor modally. OK hands the same five texts back
 * to Zubehoereigenschaften::Schreiben under the same id. The result either marks the record as
 * written, which accepts the dialog, or names a refused field and gives a message.
 */
#include "ui/windowdialogs/frmZubehoerBearbeiten.h"

#include "core/Meldung.h"
#include "offers/Zubehoereigenschaften.h"
#include "ui/common/frmGemeinsam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

frmZubehoerBearbeiten::frmZubehoerBearbeiten(QWidget* parent, std::int32_t id) : QDialog(parent), id_(id)
{
    setWindowTitle(QStringLiteral("Talvenor - Zubehöreigenschaften"));
    frmGemeinsam::festerRahmen(this, 5790, 4245);
    beschriftung(this, "Label1", QStringLiteral("Bezeichnung:"), 120, 180, 1200, 255);
    Text1 = steuerelement<QLineEdit>(this, "Text1", 1380, 120, 4275, 315);
    // The four prices one below the other, each two joined by a bold "+".
    const char* const namen[] = {"Fixpreis (€) :", "Prozentualer Aufschlag auf Fensterpreis (%) :",
                                 "Preis pro lfdm M1 (€) :", "Preis pro qm M1*M2 (€) :"};
    // These are addresses of the members, so the loop can store each new box in Text2 to Text5;
    // index i matches namen[i].
    QLineEdit** const boxen[] = {&Text2, &Text3, &Text4, &Text5};
    for (int i = 0; i < 4; ++i) {
        // The rows are 660 apart, starting at 720. For i = 3 the box sits at 2700 and its label 60
        // lower, at 2760.
        const int oben = 720 + i * 660;
        beschriftung(this, QStringLiteral("Label%1").arg(i + 2).toUtf8().constData(), QString::fromUtf8(namen[i]), 120,
                     oben + 60, 4680, 255)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *boxen[i] = steuerelement<QLineEdit>(this, QStringLiteral("Text%1").arg(i + 2).toUtf8().constData(), 4920, oben, 735, 315);
        // A plus goes only between two prices: three of them, under boxes 0 to 2, named Label6 to
        // Label8 so they do not clash with Label2 to Label5.
        if (i < 3) {
            auto* plus = beschriftung(this, QStringLiteral("Label%1").arg(i + 6).toUtf8().constData(), QStringLiteral("+"),
                                      4920, oben + 345, 735, 300);
            plus->setFont(frmGemeinsam::msSansSerif(10, true));
            plus->setAlignment(Qt::AlignHCenter);
        }
    }
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 2940, 3600, 1275, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 4380, 3600, 1275, 375);
    connect(Command1, &QPushButton::clicked, this, &frmZubehoerBearbeiten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmZubehoerBearbeiten::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);
}

// Checks and writes; at the first refused box the focus goes there and the dialog stays open.
void frmZubehoerBearbeiten::Command1_Click()
{
    QLineEdit* const boxen[] = {Text1, Text2, Text3, Text4, Text5};
    Zubehoereigenschaften::Texte texte;
    // boxen lists the description first and then the four prices, the order in which Texte entries
    // are filled here.
    for (std::size_t i = 0; i < texte.size(); ++i) texte[i] = boxen[i]->text().toStdString();
    const auto ergebnis = Zubehoereigenschaften::Schreiben(id_, texte);
    if (ergebnis.geschrieben()) return accept();
    // feld indexes boxen, so 0 is the description and 1 to 4 are the prices. A negative feld
    // leaves the focus where it is, and the message still shows.
    if (ergebnis.feld >= 0) boxen[ergebnis.feld]->setFocus();
    Meldung::Zeigen(ergebnis.meldung);
}

void frmZubehoerBearbeiten::Command2_Click() { reject(); }

bool frmZubehoerBearbeiten::Bearbeiten(QWidget* besitzer, std::int32_t id)
{
    const auto texte = Zubehoereigenschaften::Lesen(id);
    if (!texte) return false;
    // The editor lives only for this call. exec blocks until OK accepts or Abbrechen or the close
    // box rejects.
    frmZubehoerBearbeiten editor(besitzer, id);
    QLineEdit* const boxen[] = {editor.Text1, editor.Text2, editor.Text3, editor.Text4, editor.Text5};
    for (std::size_t i = 0; i < texte->size(); ++i) boxen[i]->setText(QString::fromStdString((*texte)[i]));
    return editor.exec() == QDialog::Accepted;
}
