/*
 * A dialog that edits one facade element: how many elements its facade has, the element's width
 * and floor level, and its masonry wall base. Each button calls one FassadenFunktionen step inside
 * sicher and then refreshes its labels from the model. The labels therefore show what the model
 * accepted, not what was asked for. The three wall boxes share bearbeitet_: typing sets a box's
 * flag, and Enter, leaving the box or closing clears it and builds the wall once if Check3 is set.
 * A refusal (abgelehnt) clears every flag, so the same text is not applied again. The screen
 * position outlives the dialog in a static that the program's state resets.
 */
#include "ui/segment/frmFassadenelement.h"
#include "platform/common/Programmzustand.h"

#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "model/Eingabefeld.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TalvError.h"
#include "scene/SzenenZustand.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>

using FassadenFunktionen::Mauerfeld;
using frmGemeinsam::beschriftung;
using frmGemeinsam::steuerelement;

// Set by done when the dialog actually closes and read by Form_Load through anGemerkteStelle.
QPoint frmFassadenelement::FassadenelementPosition{0, 0};

namespace {

// The remembered place goes with the program's state.
[[maybe_unused]] const bool positionAngemeldet =
    (Programmzustand::Anmelden([] { frmFassadenelement::FassadenelementPosition = {0, 0}; }), true);

// The facade's segment is held weakly; once it is gone, or when Szene().Preview1 is not set, the
// result is null and the callers skip the camera save and load.
CWintergarten* wintergartenVon(const CFassade& fassade)
{
    const auto segment = fassade.Segment.lock();
    return segment && Szene().Preview1 ? segment->TALV : nullptr;
}

// A failure of the model (a facade without outline, a layout that broke off) is reported and the
// dialog stays usable.
void sicher(const std::function<void()>& schritt)
{
    // Only TalvError and std::exception are caught; anything else still propagates. When schritt
    // throws, nothing after the throwing call inside it runs, so an assignment such as the one in
    // command2click keeps its old value.
    try {
        schritt();
    } catch (const TalvError& e) {
        frmGemeinsam::meldung("Fehler in Fassaden-Funktionen", QString::fromStdString(e.description));
    } catch (const std::exception& e) {
        frmGemeinsam::meldung("Fehler in Fassaden-Funktionen", QString::fromUtf8(e.what()));
    }
}

// The argument is in metres; Hoehe_Click divides its millimetres by 1000 before calling this.
QString ganzeMillimeter(double meter) { return QString::number(Zahlen::Millimeter(meter)); }

// Every button of this dialog has the same height of 330.
QPushButton* knopf(QWidget* eltern, const char* name, const char* text, int links, int oben, int breite)
{
    auto* k = frmGemeinsam::knopf(eltern, name, QString::fromUtf8(text), links, oben, breite, 330);
    // Enter in a wall box applies the box; it must not press a button.
    k->setAutoDefault(false);
    return k;
}

QLabel* mittig(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The conservatory is looked up once; Preview1 is checked again afterwards because the view's
// state may have changed while the dialog was open.
void frmFassadenelement::Zeigen(QWidget* eltern, CFassade& fassade, CFassadenelement& element)
{
    CWintergarten* wg = wintergartenVon(fassade);
    if (wg) wg->BlickwinkelSpeichern();
    {
        // Inner scope: the dialog, and with it its closing step, is gone before the camera is
        // loaded back.
        frmFassadenelement dialog(fassade, element, eltern);
        dialog.exec();
    }
    if (wg && Szene().Preview1) wg->BlickwinkelLaden();
}

bool frmFassadenelement::Zeigen(QWidget* eltern)
{
    const auto& wg = TALVDeklarationen::Wintergarten;
    // No conservatory or no segment: there is nothing to edit, and the caller learns this from
    // false.
    if (!wg || wg->Segmente.Count() == 0) return false;
    const auto element = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
    // A marked element that is gone (expired weak pointer) or has no facade opens nothing.
    if (!element || !element->Fassade) return false;
    Zeigen(eltern, *element->Fassade, *element);
    return true;
}

frmFassadenelement::frmFassadenelement(CFassade& fassade, CFassadenelement& element, QWidget* parent)
    : QDialog(parent), Fassade(&fassade), fassadenelement(&element)
{
    setObjectName(QStringLiteral("frmFassadenelement"));
    setWindowTitle(QStringLiteral("Fassaden-Funktionen"));
    // A little wider than the sentences need in the narrow dialog font of older systems.
    frmGemeinsam::festerRahmen(this, 2940, 6585);
    // The controls must exist before they are translated and before Form_Load fills them.
    aufbauen();
    frmGemeinsam::uebersetzeFenster(this);
    Form_Load();
}

void frmFassadenelement::aufbauen()
{
    // The layout was made for the small dialog font; a larger one would cut the sentences off.
    setFont(frmGemeinsam::msSansSerif(8.25));
    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 60, 30, 2820, 3180);
    Frame1->setTitle(QStringLiteral("Fassaden-Geometrie:"));
    Label1 = beschriftung(Frame1, "Label1", QStringLiteral("Diese Fassade ist derzeit"), 120, 270, 2400, 240);
    Label20 = beschriftung(Frame1, "Label20", QStringLiteral("unterteilt in"), 120, 510, 1100, 240);
    Label2 = mittig(beschriftung(Frame1, "Label2", QStringLiteral("0"), 1200, 510, 420, 240));
    Label3 = beschriftung(Frame1, "Label3", QStringLiteral("Felder."), 1650, 510, 900, 240);
    Command3 = knopf(Frame1, "Command3", "-", 600, 780, 600);
    Command2 = knopf(Frame1, "Command2", "+", 1380, 780, 600);
    Label4 = beschriftung(Frame1, "Label4", QStringLiteral("Das markierte Feld hat eine "), 120, 1230, 2650, 240);
    Label21 = beschriftung(Frame1, "Label21", QStringLiteral("Breite von"), 120, 1470, 1000, 240);
    Label5 = mittig(beschriftung(Frame1, "Label5", QStringLiteral("2000"), 1080, 1470, 700, 240));
    Label6 = beschriftung(Frame1, "Label6", QStringLiteral("mm."), 1800, 1470, 700, 240);
    Command6 = knopf(Frame1, "Command6", "--", 150, 1740, 540);
    Command5 = knopf(Frame1, "Command5", "-", 720, 1740, 540);
    Command4 = knopf(Frame1, "Command4", "+", 1290, 1740, 540);
    Command7 = knopf(Frame1, "Command7", "++", 1860, 1740, 540);
    Label14 = beschriftung(Frame1, "Label14", QStringLiteral("Das markierte Fassadenelement"), 120, 2190, 2650, 240);
    Label22 = beschriftung(Frame1, "Label22", QStringLiteral("beginnt"), 120, 2430, 700, 240);
    Label13 = mittig(beschriftung(Frame1, "Label13", QStringLiteral("0"), 700, 2430, 700, 240));
    Label12 = beschriftung(Frame1, "Label12", QStringLiteral("mm über FFB"), 1420, 2430, 1350, 240);
    Command9 = knopf(Frame1, "Command9", "--", 150, 2700, 540);
    Command10 = knopf(Frame1, "Command10", "-", 720, 2700, 540);
    Command11 = knopf(Frame1, "Command11", "+", 1290, 2700, 540);
    Command8 = knopf(Frame1, "Command8", "++", 1860, 2700, 540);

    Frame3 = steuerelement<QGroupBox>(this, "Frame3", 60, 3270, 2820, 2760);
    Frame3->setTitle(QStringLiteral("Mauersockel:"));
    Check3 = steuerelement<QCheckBox>(Frame3, "Check3", 120, 270, 2400, 270);
    Check3->setText(QStringLiteral("Mauersockel einfügen"));
    Label8 = beschriftung(Frame3, "Label8", QStringLiteral("Wanddicke:"), 120, 630, 1000, 240);
    Text2 = steuerelement<QLineEdit>(Frame3, "Text2", 1140, 590, 840, 315);
    Label9 = beschriftung(Frame3, "Label9", QStringLiteral("mm"), 2040, 630, 450, 240);
    Label11 = mittig(beschriftung(Frame3, "Label11", QStringLiteral("Feldinnenmaß:"), 120, 1000, 2400, 240));
    Check5 = steuerelement<QCheckBox>(Frame3, "Check5", 360, 1240, 1000, 270);
    Check5->setText(QStringLiteral("links"));
    Check6 = steuerelement<QCheckBox>(Frame3, "Check6", 1440, 1240, 1000, 270);
    Check6->setText(QStringLiteral("rechts"));
    Label10 = beschriftung(Frame3, "Label10", QStringLiteral("bis zur Höhe von"), 120, 1580, 2400, 240);
    Label17 = beschriftung(Frame3, "Label17", QStringLiteral("links:"), 300, 1820, 1000, 240);
    Label16 = beschriftung(Frame3, "Label16", QStringLiteral("rechts:"), 1440, 1820, 1000, 240);
    Text1 = steuerelement<QLineEdit>(Frame3, "Text1", 300, 2060, 900, 315);
    Text3 = steuerelement<QLineEdit>(Frame3, "Text3", 1440, 2060, 900, 315);
    Label7 = beschriftung(Frame3, "Label7", QStringLiteral("mm"), 300, 2400, 900, 240);
    Label15 = beschriftung(Frame3, "Label15", QStringLiteral("mm"), 1440, 2400, 900, 240);

    Command1 = knopf(this, "Command1", "Schließen", 60, 6120, 2820);

    connect(Command2, &QPushButton::clicked, this, &frmFassadenelement::command2click);
    connect(Command3, &QPushButton::clicked, this, &frmFassadenelement::Command3_Click);
    // The width steps are in metres, since Breite is shown through ganzeMillimeter: Command4 adds
    // 0.01, i.e. 10 mm, and Command7 adds 0.1, i.e. 100 mm.
    const std::pair<QPushButton*, double> breiten[] = {{Command4, 0.01}, {Command5, -0.01}, {Command7, 0.1}, {Command6, -0.1}};
    // d copies the step, so each lambda keeps its own value after the loop's binding is gone.
    for (const auto& [k, diff] : breiten) connect(k, &QPushButton::clicked, this, [this, d = diff] { Breite_Click(d); });
    // The level steps are in millimetres, because Hoehe_Click adds them to the label's millimetre
    // text: Command11 gives +10 and Command8 gives +100.
    const std::pair<QPushButton*, double> hoehen[] = {{Command11, 10}, {Command10, -10}, {Command8, 100}, {Command9, -100}};
    for (const auto& [k, diff] : hoehen) connect(k, &QPushButton::clicked, this, [this, d = diff] { Hoehe_Click(d); });
    connect(Check3, &QCheckBox::clicked, this, &frmFassadenelement::Check3_Click);
    connect(Check5, &QCheckBox::clicked, this, &frmFassadenelement::Feldinnenmass_Click);
    connect(Check6, &QCheckBox::clicked, this, &frmFassadenelement::Feldinnenmass_Click);
    for (QLineEdit* b : {Text1, Text2, Text3}) {
        // textEdited fires only on the user's typing, not on setText, so a fill never marks a box
        // as edited.
        connect(b, &QLineEdit::textEdited, this, [this, b] { Text_Change(b); });
        // editingFinished fires on Enter and when the box loses the focus; Text_Anwenden decides
        // whether anything is left to apply.
        connect(b, &QLineEdit::editingFinished, this, [this, b] { Text_Anwenden(b); });
    }
    connect(Command1, &QPushButton::clicked, this, &frmFassadenelement::Command1_Click);
}

// The boxes are filled with their signals blocked: opening changes nothing but the one rebuild of
// an existing wall, which puts the wall the element has back exactly once.
void frmFassadenelement::Form_Load()
{
    Label2->setText(QString::number(Fassade->Fassadenelemente.Count()));
    anzeigenBreite();
    Label13->setText(ganzeMillimeter(fassadenelement->Niveau));
    frmGemeinsam::anGemerkteStelle(this, FassadenelementPosition);
    // The box texts and side checks are taken from the element's current wall.
    const auto werte = FassadenFunktionen::MauerAnzeige(*fassadenelement);
    {
        const QSignalBlocker b1(Text1), b2(Text2), b3(Text3), b5(Check5), b6(Check6), b7(Check3);
        Text1->setText(QString::fromStdString(werte.Text1));
        Text2->setText(QString::fromStdString(werte.Text2));
        Text3->setText(QString::fromStdString(werte.Text3));
        Check5->setChecked(werte.Check5);
        Check6->setChecked(werte.Check6);
        Check3->setChecked(fassadenelement->MitMauer);
    }
    // The fill above ran with signals blocked, so Text_Change did not colour the boxes; this is
    // done here, and bearbeitet_ stays all false.
    for (const auto feld : {Mauerfeld::Text1, Mauerfeld::Text2, Mauerfeld::Text3})
        faerben(box(feld), FassadenFunktionen::MauerfeldGueltig(feld, box(feld)->text().toStdString()));
    // alsAenderung false: this puts the existing wall back instead of counting as a user's change.
    // A refusal still shows the message and takes the focus.
    if (fassadenelement->MitMauer) mauerBauen(false);
    // The camera is loaded again after the rebuild, which may have moved it.
    if (CWintergarten* wg = wintergartenVon(*Fassade)) sicher([wg] { wg->BlickwinkelLaden(); });
}

void frmFassadenelement::anzeigenBreite() { Label5->setText(ganzeMillimeter(fassadenelement->Breite)); }

void frmFassadenelement::command2click()
{
    // If adding throws, fassadenelement keeps the old element; the count and width are read from
    // the model either way.
    sicher([this] { fassadenelement = FassadenFunktionen::ElementHinzufuegen(*Fassade); });
    Label2->setText(QString::number(Fassade->Fassadenelemente.Count()));
    anzeigenBreite();
}

void frmFassadenelement::Command3_Click()
{
    // Same as for adding: a failed removal leaves fassadenelement unchanged.
    sicher([this] { fassadenelement = FassadenFunktionen::ElementEntfernen(*Fassade, fassadenelement); });
    Label2->setText(QString::number(Fassade->Fassadenelemente.Count()));
    anzeigenBreite();
}

// The panel's width change lays the facade out; the label shows the width the element got, so a
// refused change leaves it as it was.
void frmFassadenelement::Breite_Click(double Diff)
{
    sicher([this, Diff] { FassadenFunktionen::BreiteAendern(*fassadenelement, Diff); });
    anzeigenBreite();
}

void frmFassadenelement::Hoehe_Click(double Diff)
{
    // The new level is built from the label, which holds the last accepted level in millimetres.
    // Example: label "500" and Command8 give 600, NiveauSetzen gets 600, and on acceptance the
    // label shows ganzeMillimeter(0.6).
    const double mm = Stringoperationen::TextZuZahl(Label13->text().toStdString()) + Diff;
    std::string meldung;
    // An empty text means the level was accepted; a non-empty one is the refusal to show.
    sicher([&] { meldung = FassadenFunktionen::NiveauSetzen(*fassadenelement, mm); });
    // A refused level leaves the label at the level the element keeps.
    if (!meldung.empty()) {
        Meldung::Zeigen(meldung);
        return;
    }
    Label13->setText(ganzeMillimeter(mm / 1000));
}

void frmFassadenelement::Check3_Click()
{
    // Unchecking removes the wall at once; checking builds it from the boxes as a change.
    if (!Check3->isChecked()) {
        sicher([this] { FassadenFunktionen::MauerEntfernen(*fassadenelement); });
        return;
    }
    // On refusal the check is taken back with its signal blocked, so Check3_Click does not run
    // again for it.
    if (!mauerBauen(true)) {
        const QSignalBlocker b(Check3);
        Check3->setChecked(false);
    }
}

void frmFassadenelement::Feldinnenmass_Click()
{
    // While the wall is off, the side checks only keep their state; eingabe reads them at the next
    // build.
    if (Check3->isChecked()) mauerBauen(true);
}

void frmFassadenelement::Text_Change(QLineEdit* b)
{
    // Any box other than Text1 and Text2 is treated as Text3.
    const Mauerfeld feld = b == Text1 ? Mauerfeld::Text1 : b == Text2 ? Mauerfeld::Text2 : Mauerfeld::Text3;
    bearbeitet_[b == Text1 ? 0 : b == Text2 ? 1 : 2] = true;
    faerben(b, FassadenFunktionen::MauerfeldGueltig(feld, b->text().toStdString()));
}

void frmFassadenelement::Text_Anwenden(QLineEdit* b)
{
    // The flag is cleared before the build, so a second editingFinished for the same box during
    // the build finds nothing to apply.
    bool& offen = bearbeitet_[b == Text1 ? 0 : b == Text2 ? 1 : 2];
    if (!offen) return;
    offen = false;
    // With the wall off, the text stays in the box and is used by the next build.
    if (Check3->isChecked()) mauerBauen(true);
}

bool frmFassadenelement::allesAnwenden()
{
    // The flags are cleared before the build, so a refused text blocks closing only once. Example:
    // an invalid Text2 and Schließen keep the dialog open; a second Schließen finds no flag and
    // closes without building.
    const bool offen = bearbeitet_[0] || bearbeitet_[1] || bearbeitet_[2];
    bearbeitet_ = {};
    return !offen || !Check3->isChecked() || mauerBauen(true);
}

void frmFassadenelement::Command1_Click() { close(); }

// A refused text keeps the dialog open, with the focus in that box, once.
void frmFassadenelement::done(int r)
{
    if (!allesAnwenden()) return;
    // The position is stored only when the dialog really closes.
    FassadenelementPosition = pos();
    QDialog::done(r);
}

FassadenFunktionen::Mauereingabe frmFassadenelement::eingabe() const
{
    // The raw texts are passed on; MauerEinbauen checks them and names the refused box.
    FassadenFunktionen::Mauereingabe e;
    e.Text1 = Text1->text().toStdString();
    e.Text2 = Text2->text().toStdString();
    e.Text3 = Text3->text().toStdString();
    e.Check5 = Check5->isChecked();
    e.Check6 = Check6->isChecked();
    return e;
}

QLineEdit* frmFassadenelement::box(Mauerfeld feld) const
{
    return feld == Mauerfeld::Text1 ? Text1 : feld == Mauerfeld::Text2 ? Text2 : Text3;
}

bool frmFassadenelement::mauerBauen(bool alsAenderung)
{
    // gebaut is set only when MauerEinbauen returned. If it throws, fehler stays Keins: sicher
    // reports the failure, abgelehnt is not called, and the result is false.
    Mauerfeld fehler = Mauerfeld::Keins;
    bool gebaut = false;
    sicher([&] {
        fehler = FassadenFunktionen::MauerEinbauen(*fassadenelement, eingabe(), alsAenderung);
        gebaut = fehler == Mauerfeld::Keins;
    });
    if (fehler != Mauerfeld::Keins) abgelehnt(fehler);
    return gebaut;
}

void frmFassadenelement::abgelehnt(Mauerfeld feld)
{
    QLineEdit* b = box(feld);
    faerben(b, false);
    // Every pending edit is dropped, not only the refused box's, so nothing is applied again until
    // the user types.
    bearbeitet_ = {};
    // Guards against a second message while the first one is still open, for example when a
    // refusal happens again during the message's event loop.
    if (!meldungOffen_) {
        meldungOffen_ = true;
        Meldung::Zeigen(FassadenFunktionen::MauerGrenzen(feld).Meldung());
        meldungOffen_ = false;
    }
    // The focus and selection come after the message, so the user can type over the refused text
    // at once.
    b->setFocus();
    b->selectAll();
}

void frmFassadenelement::faerben(QLineEdit* b, bool gueltig)
{
    // An empty style sheet puts back the default colour.
    b->setStyleSheet(gueltig ? QString() : QStringLiteral("color: red;"));
}
