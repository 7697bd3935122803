/*
 * The cell editor for the accessory grid, built from an Editorauftrag. It stacks a text field and
 * a drop-down list in the same place and shows only one of them, chosen by whether the choice is a
 * list. anordnen sets the window's height and puts the buttons at the bottom with the field just
 * above them. On OK, a non-empty list text is copied into the text field and checked by
 * EditorPruefen; if it passes, the dialog accepts and keeps the checked result, and if not, it
 * shows the message and selects the text again. Bearbeiten builds the editor, positions it, runs
 * it modally and hands the result out.
 */
#include "ui/windowdialogs/frmEdit.h"

#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frmGemeinsam::knopf;
using frmGemeinsam::platziere;
using frmGemeinsam::px;
using frmGemeinsam::steuerelement;

namespace {

// Sizes go through px. The window is 615 high, or 870 when the description label shows above the
// field.
constexpr int Breite = 1380, Hoehe = 615, HoeheMitBezeichnung = 870;
constexpr int KnopfHoehe = 315, TextHoehe = 315;

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

frmEdit::frmEdit(const Zubehoerbearbeitung::Editorauftrag& auftrag, QWidget* parent)
    : QDialog(parent), wahl_(auftrag.wahl)
{
    setObjectName("frmEdit");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Label1 = frmGemeinsam::beschriftung(this, "Label1", QString(), 10, 0, 1345, 255);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Box);
    Label1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
    // The field, the list and the buttons are created at the top here; anordnen moves them to
    // their real places once the layout is known.
    Text1 = steuerelement<QLineEdit>(this, "Text1", 0, 0, 1395, TextHoehe);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(frmGemeinsam::msSansSerif(8.25, true));
    Text1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
    // The filter selects the whole text each time the field gains focus (see eventFilter).
    Text1->installEventFilter(this);
    Combo1 = steuerelement<QComboBox>(this, "Combo1", 0, 0, 1395, TextHoehe);
    Combo1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 900, 0, 495, KnopfHoehe);
    // Enter triggers OK; "Abbrechen" is not an auto-default, so it never takes Enter.
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 0, 0, 915, KnopfHoehe);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmEdit::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEdit::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);

    const bool liste = wahl_.art == Zubehoerbearbeitung::Editorart::Liste;
    Text1->setText(q(auftrag.text));
    Text1->setVisible(!liste);
    Combo1->setVisible(liste);
    // When the cell's value is not among the items, findText gives -1 and no item is current, so
    // currentText is empty and OK checks the text field's text, which was set to the cell's value
    // above.
    for (const auto& w : auftrag.werte) Combo1->addItem(q(w));
    // The list starts on the cell's value where it offers it.
    Combo1->setCurrentIndex(Combo1->findText(q(auftrag.text)));
    // A list shows no description.
    anordnen(!liste && !wahl_.Bezeichnung.empty());
}

void frmEdit::anordnen(bool mitBezeichnung)
{
    // Example with a description: 870 − 315 = 555 for the buttons' top and 555 − 315 = 240 for the
    // field's top. Without one: 615 − 315 = 300 and 300 − 315 = −15, so the field starts above the
    // window and hides the label.
    const int hoehe = mitBezeichnung ? HoeheMitBezeichnung : Hoehe;
    setFixedSize(px(Breite), px(hoehe));
    Label1->setText(mitBezeichnung ? q(wahl_.Bezeichnung) + QLatin1Char(':') : QString());
    // The short editor's text field covers the label.
    const int knopfOben = hoehe - KnopfHoehe, textOben = knopfOben - TextHoehe;
    platziere(Command1, 900, knopfOben, 495, KnopfHoehe);
    platziere(Command2, 0, knopfOben, 915, KnopfHoehe);
    platziere(Text1, 0, textOben, 1395, TextHoehe);
    platziere(Combo1, 0, textOben, 1395, TextHoehe);
}

void frmEdit::Command1_Click()
{
    // The list's choice, when it shows one, is the text checked.
    if (!Combo1->currentText().isEmpty()) Text1->setText(Combo1->currentText());
    // The check may return a result that differs from the typed text; only that result is kept.
    const QString text = Text1->text();
    const auto pruefung = Zubehoerbearbeitung::EditorPruefen(wahl_, text.toStdString());
    // On a refused value the dialog stays open, and focus and selection return to the field so the
    // user can retype at once.
    if (!pruefung.ok) {
        Stringoperationen::MeldungAnzeigen(pruefung.meldung, this, "");
        Text1->setFocus();
        Stringoperationen::TextMarkieren(Text1);
        return;
    }
    ergebnis_ = pruefung.ergebnis;
    accept();
}

void frmEdit::Command2_Click() { reject(); }

bool frmEdit::eventFilter(QObject* objekt, QEvent* e)
{
    // The base filter still runs, so the focus event reaches the field as usual.
    if (objekt == Text1 && e->type() == QEvent::FocusIn) Stringoperationen::TextMarkieren(Text1);
    return QDialog::eventFilter(objekt, e);
}

bool frmEdit::Bearbeiten(QWidget* besitzer, const Zubehoerbearbeitung::Editorauftrag& auftrag, QPoint wo,
                         std::string& ergebnis)
{
    // The editor lives on the stack and is destroyed when Bearbeiten returns; the result is copied
    // out first.
    frmEdit editor(auftrag, besitzer);
    editor.move(wo);
    // After a rejection, ergebnis is left untouched.
    if (editor.exec() != QDialog::Accepted) return false;
    ergebnis = editor.Ergebnis();
    return true;
}
