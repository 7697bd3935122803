/*
 * The window-type editor, wired to a Fenstertypeingabe. Its texts and lists fill the fields, and
 * its actions (Neuaufbau, FluegelartVon, Zuweisen) do the catalogue work. While the dialog exists,
 * the shared Feldaufteilung view points at the dialog's own picture box, so every rebuild draws
 * into it and bildZeigen can show the result; the destructor puts back the previous view.
 * Bearbeiten runs the dialog modally. Only after OK does it copy the three texts back into e and
 * hand in a new type-picture box together with an action that saves it.
 */
#include "ui/windowdialogs/frmFensterBearbeiten.h"

#include "platform/player/BmpFile.h"
#include "ui/calculation/PreistabelleWaehlen.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/windowdialogs/BildflaecheBild.h"
#include "windows/FeDiFunktionenFenster.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The type picture's size in twips, as the builder draws it while TypbildZeichnen is set.
constexpr int TypbildTwips = 1500;

} // namespace

frmFensterBearbeiten::frmFensterBearbeiten(QWidget* parent, Fenstertypeingabe& e)
    : QDialog(parent), e_(e), ansicht_(std::make_unique<BildflaecheBild>(7000, 7000))
{
    setWindowTitle(QStringLiteral("Talvenor - Unterbautyp bearbeiten"));
    frmGemeinsam::festerRahmen(this, 9825, 8955);
    Image1 = steuerelement<QLabel>(this, "Image1", 60, 60, 7005, 7005);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Label4 = beschriftung(this, "Label4", QStringLiteral("Ansicht von innen"), 60, 120, 7005, 255);
    Label4->setAlignment(Qt::AlignHCenter);
    // A translucent background lets the front view show through behind the caption.
    Label4->setAttribute(Qt::WA_TranslucentBackground);

    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 7140, 0, 2655, 2295);
    Frame1->setTitle(QStringLiteral("Flügelzuweisung:"));
    beschriftung(Frame1, "Label5", QStringLiteral("Feld:"), 120, 300, 2415, 255);
    Combo1 = steuerelement<QComboBox>(Frame1, "Combo1", 120, 540, 2415, 315);
    beschriftung(Frame1, "Label6", QStringLiteral("Flügelart:"), 120, 960, 2415, 255);
    Combo2 = steuerelement<QComboBox>(Frame1, "Combo2", 120, 1200, 2415, 315);
    Command4 = knopf(Frame1, "Command4", QStringLiteral("Zuweisen"), 120, 1740, 2415, 375);

    Label3 = beschriftung(this, "Label3", QStringLiteral("Bezeichnung:"), 120, 7200, 1620, 255);
    Text3 = steuerelement<QLineEdit>(this, "Text3", 1800, 7140, 5265, 315);
    Label1 = beschriftung(this, "Label1", QStringLiteral("Preistabelle:"), 120, 7620, 1620, 255);
    Text1 = steuerelement<QLineEdit>(this, "Text1", 1800, 7560, 4845, 315);
    // The price table is changed only through "...", which also records its table name.
    Text1->setReadOnly(true);
    Command3 = knopf(this, "Command3", QStringLiteral("..."), 6705, 7560, 360, 315);
    Label2 = beschriftung(this, "Label2",
                          QStringLiteral("Aufschlag auf den Tabellenpreis, falls das Fenster in ein von der Rechteckform "
                                         "abweichendes Feld eingebaut wird:"),
                          120, 7980, 5700, 435);
    Label2->setWordWrap(true);
    Text2 = steuerelement<QLineEdit>(this, "Text2", 5880, 8040, 735, 315);
    beschriftung(this, "Label7", QStringLiteral("%"), 6675, 8100, 300, 255);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 7140, 7980, 1275, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 8520, 7980, 1275, 375);

    Text1->setText(q(e.Preistabelle));
    Text2->setText(q(e.Aufschlag));
    Text3->setText(q(e.Bezeichnung));
    {
        const QSignalBlocker ruhe(Combo1);
        for (const auto& f : e.Felder) Combo1->addItem(q(f));
        for (const auto& a : e.Fluegelarten) Combo2->addItem(q(a));
        // Adding items to an empty combo makes item 0 current. Resetting to −1 here lets the later
        // setCurrentIndex(0) count as a change, so it emits currentIndexChanged and shows the
        // first field's sash kind.
        Combo1->setCurrentIndex(-1);
    }
    // Assigning needs at least one field and an assign action.
    Command4->setEnabled(Combo1->count() > 0 && bool(e.Zuweisen));

    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmFensterBearbeiten::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFensterBearbeiten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFensterBearbeiten::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmFensterBearbeiten::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmFensterBearbeiten::Command4_Click);
    frmGemeinsam::uebersetzeFenster(this);

    // While the dialog is open the builder draws the sample's front view into its own box.
    auto& ansichten = FeDiFunktionen::Vorschaubilder();
    // The view must be redirected before Neuaufbau, otherwise the rebuild would draw into the
    // previous box.
    alteAnsicht_ = ansichten.Feldaufteilung;
    ansichten.Feldaufteilung = ansicht_.get();
    if (e.Neuaufbau) e.Neuaufbau();
    bildZeigen();
    // This runs after the connections are made, so Combo1_Click fires for the first field.
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

frmFensterBearbeiten::~frmFensterBearbeiten()
{
    auto& ansichten = FeDiFunktionen::Vorschaubilder();
    // The view is restored only if it still points at this dialog's box; a view registered since
    // then is left alone.
    if (ansichten.Feldaufteilung == ansicht_.get()) ansichten.Feldaufteilung = alteAnsicht_;
}

void frmFensterBearbeiten::bildZeigen() { Image1->setPixmap(QPixmap::fromImage(ansicht_->Bild())); }

// The field's sash kind is shown; one without a known kind shows none.
void frmFensterBearbeiten::Combo1_Click()
{
    // If FluegelartVon is missing, the kind is an empty string. A kind not found in Combo2 gives
    // index −1, so no sash kind is shown.
    const std::string art = e_.FluegelartVon ? e_.FluegelartVon(Combo1->currentText().toStdString()) : std::string();
    Combo2->setCurrentIndex(Combo2->findText(q(art)));
}

void frmFensterBearbeiten::Command4_Click()
{
    if (!e_.Zuweisen || Combo1->currentIndex() < 0) return;
    // The old picture is cleared before the assignment rebuilds the sample, then the new view is
    // shown. Combo1_Click then re-reads the field's kind.
    Image1->clear();
    e_.Zuweisen(Combo1->currentText().toStdString(), Combo2->currentText().toStdString());
    bildZeigen();
    Combo1_Click();
}

void frmFensterBearbeiten::Command3_Click()
{
    // The chosen table name goes into e at once, even if the dialog is later cancelled. The
    // displayed name in Text1 is copied back only after OK.
    const Preistabellenwahl wahl = PreistabelleWaehlen(this, e_.PreistabelleTabname);
    if (wahl.tabName.empty()) return; // nothing chosen: the type keeps its table
    e_.PreistabelleTabname = wahl.tabName;
    Text1->setText(q(wahl.Name));
}

void frmFensterBearbeiten::Command1_Click() { accept(); }

void frmFensterBearbeiten::Command2_Click() { reject(); }

bool frmFensterBearbeiten::Bearbeiten(QWidget* besitzer, Fenstertypeingabe& e)
{
    frmFensterBearbeiten editor(besitzer, e);
    // The close box ends the dialog as "Abbrechen" does (QDialog rejects on close).
    if (editor.exec() != QDialog::Accepted) return false;
    // The texts are copied back only on acceptance, taken exactly as they stand in the fields.
    e.Preistabelle = editor.Text1->text().toStdString();
    e.Aufschlag = editor.Text2->text().toStdString();
    e.Bezeichnung = editor.Text3->text().toStdString();
    // The lambda holds its own shared pointer, so the 1500 × 1500 box stays alive for saving even
    // if e.Typbild is replaced.
    auto bild = std::make_shared<BildflaecheBild>(TypbildTwips, TypbildTwips);
    e.Typbild = bild;
    e.TypbildSpeichern = [bild](const std::string& pfad) {
        return !o2c::writeBmp(bild->Bild(), pfad);
    };
    return true;
}
