// The three lists of ten extra and surcharge rows of frmKalkEinstell: made, filled, switched,
// scrolled. Their save goes with the dialog's.
#include "ui/calculation/frmKalkEinstell.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>

#include <cmath>

namespace K = Kalkulationsgrundlage;
using frmGemeinsam::platziere;
using frmGemeinsam::steuerelement;

namespace {

constexpr int Zeilenabstand = 300; // twips from one row to the next
constexpr int Schalterversatz = 60; // the switch stands this far below its row's boxes
constexpr int Bildlauf = Zeilenabstand / frmKalkEinstell::Zeilenschritte; // twips per step of the scroll bar
constexpr int InnenHoehe = 975;     // the inner frame shows about three rows

} // namespace

void frmKalkEinstell::zeilenErzeugen(Zeilenliste& liste, QGroupBox* aussen, const char* schalter,
                                     const char* bezeichnung, const char* zahl, const char* bezug, const char* leiste,
                                     int breiteBezeichnung)
{
    const int innenBreite = 4665;
    liste.Rahmen = steuerelement<QGroupBox>(aussen, "", 120, 420, innenBreite, InnenHoehe);
    liste.Rahmen->setObjectName(QString::fromLatin1(aussen->objectName() == QLatin1String("Frame6")   ? "Frame11"
                                                    : aussen->objectName() == QLatin1String("Frame7") ? "Frame12"
                                                                                                        : "Frame13"));
    liste.Leiste = steuerelement<QScrollBar>(aussen, leiste, 120 + innenBreite, 420, 255, InnenHoehe);
    liste.Leiste->setOrientation(Qt::Vertical);
    liste.Leiste->setRange(0, 100);
    liste.Leiste->setPageStep(10);
    liste.Leiste->setSingleStep(1);
    connect(liste.Leiste, &QScrollBar::valueChanged, this, [this, &liste] { VScroll_Change(liste); });

    const int zahlLinks = 360 + breiteBezeichnung + 60;
    for (int n = 0; n < AnzahlZeilen; ++n) {
        Zeile& z = liste.Zeilen[n];
        const QString index = QStringLiteral("(%1)").arg(n + 1);
        z.Schalter = steuerelement<QCheckBox>(liste.Rahmen, "", 60, 0, 240, 195);
        z.Schalter->setObjectName(QString::fromLatin1(schalter) + index);
        z.Schalter->setChecked(true);
        z.Bezeichnung = steuerelement<QLineEdit>(liste.Rahmen, "", 360, 0, breiteBezeichnung, 285);
        z.Bezeichnung->setObjectName(QString::fromLatin1(bezeichnung) + index);
        z.Zahl = steuerelement<QLineEdit>(liste.Rahmen, "", zahlLinks, 0, 900, 285);
        z.Zahl->setObjectName(QString::fromLatin1(zahl) + index);
        z.Zahl->setAlignment(Qt::AlignRight);
        zahlboxEinrichten(z.Zahl);
        if (bezug) {
            z.Bezug = steuerelement<QComboBox>(liste.Rahmen, "", zahlLinks + 960, 0, innenBreite - zahlLinks - 1020, 285);
            z.Bezug->setObjectName(QString::fromLatin1(bezug) + index);
        }
        connect(z.Schalter, &QCheckBox::toggled, this, [this, &liste, n] { Zeilenschalter_Click(liste, n); });
        QLineEdit* box = z.Bezeichnung;
        connect(box, &QLineEdit::textChanged, this, [this, box] { Bezeichnung_Change(box); });
    }
    VScroll_Change(liste);
}

void frmKalkEinstell::zeilenLaden(Zeilenliste& liste, const K::Stand& stand)
{
    for (int n = 0; n < AnzahlZeilen; ++n) {
        Zeile& z = liste.Zeilen[n];
        for (const K::Feld& feld : K::Zeilenfelder(liste.Sektion, n + 1)) {
            QWidget* w = steuerelementZu(feld);
            const K::Boxwert wert = K::Laden(stand, feld);
            if (w == z.Schalter) {
                z.Schalter->setChecked(wert.Anzeige == "1");
                Zeilenschalter_Click(liste, n);
                geladenMerken(z.Schalter, wert.Gespeichert);
            } else if (w == z.Bezeichnung || w == z.Zahl) {
                boxZeigen(static_cast<QLineEdit*>(w), feld, wert);
            } else if (w == z.Bezug) {
                bezugZeigen(z.Bezug, wert.Gespeichert);
                geladenMerken(z.Bezug, wert.Gespeichert);
            }
        }
    }
}

// The areas the calculation knows, in the language shown. A reference saved under another
// language still finds its entry; one the calculation does not know stays as it stands, an entry
// of its own, so a save keeps it rather than writing it empty (and refuses it for a row priced).
void frmKalkEinstell::bezugZeigen(QComboBox* box, const std::string& gespeichert)
{
    box->clear();
    const K::Bezug b = K::BezugErkennen(gespeichert);
    int index = -1;
    for (const std::string& t : K::Bezugstexte()) {
        if (b != K::Bezug::Keiner && K::BezugErkennen(t) == b) index = box->count();
        box->addItem(QString::fromStdString(Funktionen::Uebersetze(t)));
    }
    if (b == K::Bezug::Keiner && !gespeichert.empty()) {
        index = box->count();
        box->addItem(QString::fromStdString(gespeichert));
    }
    box->setCurrentIndex(index);
}

// A row's boxes follow its switch; the switch itself stays usable.
void frmKalkEinstell::Zeilenschalter_Click(Zeilenliste& liste, int n)
{
    Zeile& z = liste.Zeilen[n];
    const bool an = z.Schalter->isChecked();
    z.Bezeichnung->setEnabled(an);
    z.Zahl->setEnabled(an);
    if (z.Bezug) z.Bezug->setEnabled(an);
}

void frmKalkEinstell::ZeilenschalterAnwenden(Zeilenliste& liste)
{
    for (int n = 0; n < AnzahlZeilen; ++n) Zeilenschalter_Click(liste, n);
}

// A label holds at most 50 characters; longer text is cut after saying so.
void frmKalkEinstell::Bezeichnung_Change(QLineEdit* box)
{
    if (box->text().size() <= static_cast<qsizetype>(K::BezeichnungLaenge)) return;
    Meldung::Zeigen(Funktionen::Uebersetze("nur 50 Zeichen erlaubt"));
    box->setText(box->text().left(static_cast<qsizetype>(K::BezeichnungLaenge)));
}

// The rows move up by 30 twips per step, so a large step moves one row; at 70 rows 8 to 10
// fill the view, at 100 every row lies above it.
void frmKalkEinstell::VScroll_Change(Zeilenliste& liste)
{
    const int v = liste.Leiste->value();
    for (int n = 0; n < AnzahlZeilen; ++n) {
        Zeile& z = liste.Zeilen[n];
        const int oben = n * Zeilenabstand - Bildlauf * v;
        auto setze = [oben](QWidget* w, int versatz) {
            if (!w) return;
            const QRect r = w->geometry();
            w->move(r.x(), static_cast<int>(std::lround((oben + versatz) / double(frmGemeinsam::TwipsJePixel))));
        };
        setze(z.Bezeichnung, 0);
        setze(z.Zahl, 0);
        setze(z.Bezug, 0);
        setze(z.Schalter, Schalterversatz);
    }
}
