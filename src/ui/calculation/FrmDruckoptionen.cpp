/*
 * Builds a fixed-size print-options dialog from the printer list it is handed, and collects a
 * printer index, a copy count and a page range into public members only when OK passes its checks.
 * The constructor fills the printer box and connects the radio buttons, which enable the page
 * boxes and set bAlles, and the two buttons. One key filter serves all three number boxes.
 * CmdOK_Click parses the three boxes with ganzzahl, refuses an unreadable value or too many
 * copies, and then copies the results and accepts. Abbrechen only rejects, so Cancelled stays
 * true.
 */
#include "ui/calculation/FrmDruckoptionen.h"

#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "ui/common/Api_FktDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

// A box's text as a whole number, halves to the even neighbour; nothing when it reads as no
// number or does not fit.
std::optional<std::int32_t> ganzzahl(const QLineEdit* box)
{
    try {
        return Zahlen::CLng(Stringoperationen::EingabeZuZahl(box->text().toStdString()));
    } catch (...) {
        // Any exception from the parse or the conversion lands here, so callers see a missing
        // value and never an exception.
        return std::nullopt;
    }
}

QLineEdit* zahlenfeld(QWidget* form, const char* name, int links, int oben, int breite)
{
    auto* box = steuerelement<QLineEdit>(form, name, links, oben, breite, 315);
    // Each number box starts at "1", so confirming without typing gives one copy and pages 1 to 1.
    box->setText(QStringLiteral("1"));
    return box;
}

} // namespace

Druckerliste Druckerliste::vomSystem()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

FrmDruckoptionen::FrmDruckoptionen(const Druckerliste& drucker, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Druckoptionen"));
    frmGemeinsam::festerRahmen(this, 4410, 2775);
    frmGemeinsam::startfensterIcon(this);

    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 120, 60, 4170, 675);
    Frame1->setTitle(QStringLiteral("Drucker:"));
    cboDrucker = steuerelement<QComboBox>(Frame1, "cboDrucker", 120, 270, 3930, 315);

    Frame2 = steuerelement<QGroupBox>(this, "Frame2", 120, 840, 2535, 1215);
    Frame2->setTitle(QStringLiteral("Druckbereich:"));
    optAlles = steuerelement<QRadioButton>(Frame2, "optAlles", 120, 270, 2000, 255);
    optAlles->setText(QStringLiteral("Alles"));
    optAlles->setChecked(true);
    optSeitenVonBis = steuerelement<QRadioButton>(Frame2, "optSeitenVonBis", 120, 570, 2000, 255);
    optSeitenVonBis->setText(QStringLiteral("Seiten:"));
    Label1 = beschriftung(Frame2, "Label1", QStringLiteral("von"), 120, 870, 375, 255);
    txtSeitenVon = zahlenfeld(Frame2, "txtSeitenVon", 500, 830, 615);
    Label2 = beschriftung(Frame2, "Label2", QStringLiteral("bis"), 1240, 870, 375, 255);
    txtSeitenBis = zahlenfeld(Frame2, "txtSeitenBis", 1620, 830, 615);
    txtSeitenVon->setEnabled(false);
    txtSeitenBis->setEnabled(false);

    Frame3 = steuerelement<QGroupBox>(this, "Frame3", 2775, 840, 1515, 1215);
    Frame3->setTitle(QStringLiteral("Anzahl:"));
    txtAnzahl = zahlenfeld(Frame3, "txtAnzahl", 120, 330, 1275);

    CmdOK = knopf(this, "CmdOK", QStringLiteral("OK"), 1560, 2220, 1335, 375);
    CmdOK->setDefault(true);
    CmdAbbrechen = knopf(this, "CmdAbbrechen", QStringLiteral("Abbrechen"), 2955, 2220, 1335, 375);

    // The list is exactly the system's: the default printer is chosen only when it is in it.
    for (int i = 0; i < drucker.namen.size(); ++i) {
        cboDrucker->addItem(drucker.namen[i]);
        // IndexStdPrinter stays 0 when the default name is not in the list.
        if (drucker.namen[i] == drucker.standard) IndexStdPrinter = i;
    }
    // indexOf gives -1 for a default that is not listed, which leaves the box with no current
    // item; OK then stores -1 in IndexMyPrinter.
    cboDrucker->setCurrentIndex(drucker.namen.indexOf(drucker.standard));

    // The filter is installed only on these three boxes, which is what makes the QLineEdit cast in
    // eventFilter hold.
    for (QLineEdit* box : {txtAnzahl, txtSeitenVon, txtSeitenBis}) box->installEventFilter(this);
    connect(optAlles, &QRadioButton::clicked, this, &FrmDruckoptionen::optAlles_Click);
    connect(optSeitenVonBis, &QRadioButton::clicked, this, &FrmDruckoptionen::optSeitenVonBis_Click);
    connect(CmdOK, &QPushButton::clicked, this, &FrmDruckoptionen::CmdOK_Click);
    connect(CmdAbbrechen, &QPushButton::clicked, this, &FrmDruckoptionen::CmdAbbrechen_Click);
}

void FrmDruckoptionen::optAlles_Click()
{
    txtSeitenVon->setEnabled(false);
    txtSeitenBis->setEnabled(false);
    bAlles = true;
}

void FrmDruckoptionen::optSeitenVonBis_Click()
{
    txtSeitenVon->setEnabled(true);
    txtSeitenBis->setEnabled(true);
    bAlles = false;
}

// The number boxes take only digits, one decimal separator, one minus sign and Backspace; Enter
// is left to the default button, which confirms.
bool FrmDruckoptionen::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, e);
    const auto* taste = static_cast<QKeyEvent*>(e);
    const QString text = taste->text();
    // Keys with no text, several characters or a control character (Backspace "\b", Enter "\r",
    // arrows) pass through unfiltered.
    if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() > 126) return QDialog::eventFilter(obj, e);
    auto keyAscii = static_cast<std::int16_t>(text[0].unicode());
    Api_Fkt::ZahlenEingabeFiltern(keyAscii, static_cast<QLineEdit*>(obj), nullptr, false);
    // ZahlenEingabeFiltern clears keyAscii to refuse a character; returning true then swallows the
    // key press.
    return keyAscii == 0 || QDialog::eventFilter(obj, e);
}

void FrmDruckoptionen::CmdOK_Click()
{
    // A copy count that reads as no number ("1-2") or is too large for a print run is refused
    // here, before anything is printed; the dialog stays open.
    const auto anzahl = ganzzahl(txtAnzahl);
    const auto von = ganzzahl(txtSeitenVon);
    const auto bis = ganzzahl(txtSeitenBis);
    // All three boxes are parsed even when "Alles" is chosen, so the disabled page boxes must
    // still read as numbers.
    if (!anzahl || !von || !bis) {
        Meldung::Zeigen(frmGemeinsam::uebersetzt("Bitte geben Sie eine Zahl ein.").toStdString(),
                        windowTitle().toStdString(), Meldung::Art::Fehler);
        return;
    }
    if (*anzahl > MaxAnzahl) {
        Meldung::Zeigen(frmGemeinsam::uebersetzt("Es können höchstens 999 Exemplare gedruckt werden.").toStdString(),
                        windowTitle().toStdString(), Meldung::Art::Fehler);
        return;
    }
    // This is the only place Cancelled becomes false; every other way out of the dialog leaves it
    // true.
    Cancelled = false;
    // currentIndex is -1 when no printer is selected.
    IndexMyPrinter = cboDrucker->currentIndex();
    Anzahl = *anzahl;
    Von = *von;
    Bis = *bis;
    accept();
}

void FrmDruckoptionen::CmdAbbrechen_Click() { reject(); }
