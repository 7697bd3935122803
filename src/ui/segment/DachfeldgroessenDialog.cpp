/*
 * Lets the user set the roof field sizes of one segment division, in width or in depth, field by
 * field. Zeigen asks Dachfeldteilung::Startgroessen for the starting sizes and holds a
 * DialogKamera on the segment while the modal dialog runs. Combo1 picks the field to size, Combo2
 * the field that takes the rest, and the two stay disjoint. Each accepted value goes through
 * Dachfeldteilung::Setzen, is written back with Dachfeldteilung::Schreiben, and the segment is
 * then rebuilt.
 */
#include "ui/segment/DachfeldgroessenDialog.h"

#include "core/Meldung.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "platform/common/TryStep.h"
#include "ui/common/frmGemeinsam.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Dachfeldteilung::Richtung;

namespace {

// The texts that tell the two directions apart.
struct Texte {
    const char* fenstername;
    const char* titel;
    const char* label1;
    const char* label3;
    const char* label5;
};

// Breite gets the width texts; any other direction falls through to the depth texts.
Texte texte(Richtung r)
{
    if (r == Richtung::Breite)
        return {"frmFeldaufteilungBreite", "Feldbreiten", "Legen Sie die einzelnen Feldbreiten fest (von links):",
                "Breite:", "Automatische Ermittlung der Feldbreite von Feld Nr:"};
    return {"frmFeldaufteilungTiefe", "Feldtiefen", "Legen Sie die einzelnen Feldtiefen fest (von vorne):", "Tiefe:",
            "Automatische Ermittlung der Feldtiefe von Feld Nr:"};
}

// Sizes are shown through Dachfeldteilung::Anzeige, so labels and the box show its display form
// rather than the stored double.
QString zahl(double mm) { return QString::number(Dachfeldteilung::Anzeige(mm)); }

} // namespace

bool DachfeldgroessenDialog::Zeigen(QWidget* owner, Richtung richtung, CSegment& segment, double Gesamt,
                               const std::string& wo)
{
    auto groessen = Dachfeldteilung::Startgroessen(segment, richtung, wo, Gesamt);
    // An empty start list opens no window. Otherwise the result is true even when the user leaves
    // with "Zurück", because exec()'s result is ignored.
    if (groessen.empty()) return false;
    const DialogKamera blick(&segment);
    DachfeldgroessenDialog dialog(owner, richtung, segment, Gesamt, wo, std::move(groessen));
    dialog.exec();
    return true;
}

DachfeldgroessenDialog::DachfeldgroessenDialog(QWidget* owner, Richtung richtung, CSegment& segment, double Gesamt,
                                     const std::string& wo, std::vector<double> groessen)
    : QDialog(owner), richtung(richtung), Gesamt(Gesamt), wo(wo), Teilungsvariable(std::move(groessen)),
      segment_(segment)
{
    using namespace frmGemeinsam;
    const Texte t = texte(richtung);
    setObjectName(QString::fromLatin1(t.fenstername));
    setWindowTitle(QString::fromUtf8(t.titel));
    festerRahmen(this, 4125, 3195);

    Label1 = beschriftung(this, "Label1", QString::fromUtf8(t.label1), 120, 120, 3900, 435);
    Label1->setWordWrap(true);
    Label2 = beschriftung(this, "Label2", QStringLiteral("Feld Nr:"), 120, 660, 1215, 255);
    Label3 = beschriftung(this, "Label3", QString::fromUtf8(t.label3), 1620, 660, 1000, 255);
    Combo1 = steuerelement<QComboBox>(this, "Combo1", 120, 900, 1215, 345);
    Label9 = beschriftung(this, "Label9", QStringLiteral("="), 1395, 945, 180, 255);
    Text1 = steuerelement<QLineEdit>(this, "Text1", 1620, 900, 1000, 345);
    Text1->setAlignment(Qt::AlignRight);
    Label4 = beschriftung(this, "Label4", QStringLiteral("mm"), 2680, 945, 400, 255);
    Command2 = knopf(this, "Command2", QStringLiteral("OK"), 3180, 885, 825, 375);
    Label5 = beschriftung(this, "Label5", QString::fromUtf8(t.label5), 120, 1500, 3900, 435);
    Label5->setWordWrap(true);
    Combo2 = steuerelement<QComboBox>(this, "Combo2", 120, 2040, 1215, 345);
    Label6 = beschriftung(this, "Label6", QStringLiteral("="), 1395, 2085, 180, 255);
    Label7 = beschriftung(this, "Label7", QString(), 1620, 2085, 1000, 255);
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8 = beschriftung(this, "Label8", QStringLiteral("mm"), 2680, 2085, 400, 255);
    Command1 = knopf(this, "Command1", QStringLiteral("Zurück"), 3180, 2640, 825, 375);
    // With autoDefault off, no button becomes the default, so Enter in Text1 reaches only the
    // event filter, which calls Command2_Click once.
    for (auto* k : {Command1, Command2}) k->setAutoDefault(false);

    Text1->installEventFilter(this);
    connect(Combo1, &QComboBox::activated, this, &DachfeldgroessenDialog::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &DachfeldgroessenDialog::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &DachfeldgroessenDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DachfeldgroessenDialog::Command2_Click);
    uebersetzeFenster(this);

    // Combo2 gets fields 1..n at indices 0..n-1, so index n-1 makes the last field the one that
    // takes the rest. With 4 fields, Feld 4 is chosen and Combo1 offers Feld 1–3.
    const auto n = static_cast<std::int32_t>(Teilungsvariable.size());
    for (std::int32_t i = 1; i <= n; ++i) eintrag(Combo2, i);
    Combo2->setCurrentIndex(n - 1);
    Combo2_Click(); // fills Combo1 with the other fields and shows field 1
}

void DachfeldgroessenDialog::eintrag(QComboBox* combo, std::int32_t feld)
{
    // The field number is stored as item data because Combo1 skips one field, so its indices don't
    // match field numbers. With field 2 taking the rest of 4, Combo1 index 1 holds field 3.
    combo->addItem(QStringLiteral("Feld %1").arg(feld), feld);
}

std::int32_t DachfeldgroessenDialog::feldVon(const QComboBox* combo) { return combo->currentData().toInt(); }

double DachfeldgroessenDialog::groesse(std::int32_t feld) const
{
    // Field numbers are 1-based, and at() throws for a number outside the list.
    return Teilungsvariable.at(static_cast<std::size_t>(feld - 1));
}

void DachfeldgroessenDialog::Combo2_Click()
{
    const std::int32_t r = feldVon(Combo2);
    {
        // Combo1's signals stay silent while it is cleared and refilled, and its text is then
        // filled by one explicit Combo1_Click.
        const QSignalBlocker b(Combo1);
        Combo1->clear();
        for (std::int32_t i = 1; i <= static_cast<std::int32_t>(Teilungsvariable.size()); ++i)
            if (i != r) eintrag(Combo1, i);
        Combo1->setCurrentIndex(0);
    }
    Combo1_Click();
    // Label7 always shows the current size of the field that takes the rest.
    Label7->setText(zahl(groesse(r)));
}

void DachfeldgroessenDialog::Combo1_Click() { Text1->setText(zahl(groesse(feldVon(Combo1)))); }

// Only whole millimetres can be typed; Enter sets the size. Control keys (copy, paste, undo)
// pass, so a pasted text is checked on "OK". A decimal separator stays where it was typed, to be
// refused on "OK" with the rest: dropped, "692,5" would be taken as 6925.
bool DachfeldgroessenDialog::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == Text1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Command2_Click();
            return true;
        }
        const QString t = k->text();
        const auto erlaubt = [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.');
        };
        // Only the first character of a printable key is checked. Returning true swallows it, so
        // "a" never reaches the box, while Backspace and arrows, which are not printable, pass.
        if (!t.isEmpty() && t.at(0).isPrint() && !erlaubt(t.at(0))) return true;
    }
    return QDialog::eventFilter(obj, e);
}

void DachfeldgroessenDialog::Command2_Click()
{
    // An empty box is ignored without a message.
    if (Text1->text().isEmpty()) return;
    const auto wert = Dachfeldteilung::EingabeLesen(Text1->text().toStdString());
    if (!wert) {
        frmGemeinsam::meldung("Ungültiger Wert !");
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    const std::int32_t k = feldVon(Combo1), r = feldVon(Combo2);
    // Setzen receives the whole size list, the edited field k, the rest field r and Gesamt, and
    // returns an outcome, the value it used and the new list.
    const auto e = Dachfeldteilung::Setzen(Teilungsvariable, k, r, *wert, Gesamt);
    // On Unmoeglich, neither the list nor the segment changes.
    if (e.ausgang == Dachfeldteilung::Ausgang::Unmoeglich) {
        frmGemeinsam::meldung("Die übrigen Felder sind zusammen größer als das Gesamtmaß.");
        return;
    }
    // On Korrigiert, the box shows the value Setzen used, and that value is then applied like an
    // accepted one.
    if (e.ausgang == Dachfeldteilung::Ausgang::Korrigiert) {
        frmGemeinsam::meldung("Wert zu groß. Wert wird korrigiert.");
        Text1->setText(QString::number(e.wert));
    }
    // The copy is replaced first, so Label7 and Schreiben both see the new sizes. Only then is the
    // segment rebuilt; a TalvError from the rebuild is shown as a message and the dialog stays
    // open.
    Teilungsvariable = e.groessen;
    Label7->setText(zahl(groesse(r)));
    Dachfeldteilung::Schreiben(segment_, richtung, wo, Teilungsvariable);
    TryStep::run([&] { segment_.Aktualisieren(); },
                 [](const TalvError& f) { Meldung::Zeigen(Fehlertext(f, "DachfeldgroessenDialog")); });
}

// Closing undoes nothing: sizes already written by earlier "OK" clicks stay on the segment.
void DachfeldgroessenDialog::Command1_Click() { reject(); }
