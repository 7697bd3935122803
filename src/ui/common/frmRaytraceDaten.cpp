/*
 * Builds the picture-size dialog through the shared frmGemeinsam helpers and wires the width box
 * and both buttons. Each change of the width checks it against MinBreite to MaxBreite and, when
 * the text reads as a number, refreshes the read-only height box from the view size given at
 * construction. "OK" checks the width again, reads both boxes and writes width, height, the
 * light/shadow choice and result true into the caller's members before accepting. "Abbrechen" sets
 * result false and rejects.
 */
#include "ui/common/frmRaytraceDaten.h"

#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "platform/common/Runden.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <climits>
#include <optional>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

// The number a text reads as; nothing when it is no number.
std::optional<double> alsZahl(const QString& text)
{
    // Any exception from the conversion counts as no number, so callers test the optional instead
    // of catching.
    try {
        return Stringoperationen::EingabeZuZahl(text.toStdString());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

frmRaytraceDaten::frmRaytraceDaten(Bildgroessenwahl antworten, QSize ansicht, QWidget* parent)
    : QDialog(parent), antworten_(antworten), ansicht_(ansicht)
{
    setWindowTitle(QStringLiteral("Bild-Speicheroptionen"));
    frmGemeinsam::festerRahmen(this, 5400, 3420);

    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 120, 60, 3720, 1215);
    Frame1->setTitle(QStringLiteral("Abmessungen:"));
    Label1 = beschriftung(Frame1, "Label1", QStringLiteral("Breite:"), 120, 360, 735, 255);
    Text1 = steuerelement<QLineEdit>(Frame1, "Text1", 960, 300, 1335, 315);
    Text1->setText(QStringLiteral("512"));
    Label3 = beschriftung(Frame1, "Label3", QStringLiteral("Pixel"), 2400, 360, 735, 255);
    Label2 = beschriftung(Frame1, "Label2", QStringLiteral("Höhe:"), 120, 780, 735, 255);
    Text2 = steuerelement<QLineEdit>(Frame1, "Text2", 960, 720, 1335, 315);
    // The height is only derived from the width and the view, so the user cannot type into it.
    Text2->setEnabled(false);
    Label4 = beschriftung(Frame1, "Label4", QStringLiteral("Pixel"), 2400, 780, 735, 255);

    Frame2 = steuerelement<QGroupBox>(this, "Frame2", 120, 1380, 3720, 1935);
    Frame2->setTitle(QStringLiteral("Licht/Schattenberechnung:"));
    Check1 = steuerelement<QCheckBox>(Frame2, "Check1", 120, 300, 3375, 255);
    Check1->setText(QStringLiteral("durchführen"));
    Label5 = beschriftung(Frame2, "Label5",
                          QStringLiteral("Achtung: Die Licht/Schattenberechnung kann bei Abmessungen über 500 "
                                         "Pixel Breite unter Umständen eine oder mehrere Minuten dauern."),
                          120, 660, 3480, 1155);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command2 = knopf(this, "Command2", QStringLiteral("OK"), 3960, 120, 1335, 375);
    Command2->setDefault(true);
    Command1 = knopf(this, "Command1", QStringLiteral("Abbrechen"), 3960, 600, 1335, 375);

    frmGemeinsam::uebersetzeFenster(this);
    // Set here by hand because the width's setText above ran before the textChanged connection
    // below existed, so Text1_Change did not fire for the preset 512.
    Text2->setText(HoeheZu(512, ansicht_));
    // False from the start, so closing by the title bar, which reaches neither button, leaves
    // result false.
    antworten_.result = false;

    // Every change of the width, typed or set, recomputes the height that "OK" takes.
    connect(Text1, &QLineEdit::textChanged, this, &frmRaytraceDaten::Text1_Change);
    connect(Command2, &QPushButton::clicked, this, &frmRaytraceDaten::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRaytraceDaten::Command1_Click);
}

QString frmRaytraceDaten::HoeheZu(double breite, QSize ansicht)
{
    // Avoids dividing by a zero view width. Example: width 512 on an 800×600 view gives
    // 512·600/800 = 384; width 46 on a 4×3 view gives 34.5, which becomes 34.
    if (ansicht.width() <= 0) return QStringLiteral("0");
    // A picture has whole pixels: the height is rounded as "OK" takes it, halves to even.
    return QString::number(platform::rundeHalbZuGerade(breite * ansicht.height() / ansicht.width()), 'f', 0);
}

// Typing gives no message; the focus stays in the box while the width is out of range.
void frmRaytraceDaten::Text1_Change()
{
    // The checked text returned here is not used; the height follows only a text that reads as a
    // number.
    Stringoperationen::EingabePruefen(Text1->text().toStdString(), MinBreite, MaxBreite, Text1);
    // A text that is no number leaves the last height standing.
    if (const auto breite = alsZahl(Text1->text())) Text2->setText(HoeheZu(*breite, ansicht_));
}

void frmRaytraceDaten::Command2_Click()
{
    const std::string geprueft =
        Stringoperationen::EingabePruefen(Text1->text().toStdString(), MinBreite, MaxBreite, Text1);
    // A result of "x" counts as a rejected width; any other result is the checked text, read as a
    // number.
    const auto breite = geprueft == "x" ? std::nullopt : alsZahl(QString::fromStdString(geprueft));
    // The height is taken as the box shows it, not computed again from the width.
    const auto hoehe = alsZahl(Text2->text());
    // BildHoehe is 32-bit, so a height above INT32_MAX is refused like an invalid width.
    if (!breite || !hoehe || *hoehe > INT32_MAX) {
        Meldung::Zeigen(frmGemeinsam::uebersetzt("Ungültiger Wert !").toStdString(),
                        frmGemeinsam::uebersetzt("Fehler").toStdString(), Meldung::Art::Fehler);
        return;
    }
    // Reached only when both values passed, so a refused entry leaves the caller's values of the
    // last confirmed use.
    antworten_.BildBreite = Zahlen::CLng(*breite);
    antworten_.BildHoehe = Zahlen::CLng(*hoehe);
    antworten_.Bildraytracen = Check1->isChecked();
    antworten_.result = true;
    accept();
}

void frmRaytraceDaten::Command1_Click()
{
    antworten_.result = false;
    reject();
}
