// The dialog's blocks, its load and its save.
#include "ui/calculation/frmKalkEinstell.h"
#include "ui/common/Bilddatei.h"

#include "calculation/Segmentcodes.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "ui/calculation/PreistabelleWaehlen.h"
#include "ui/profiles/frmProfilEdit.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/ini/IniFile.h"
#include "profiles/Profilsysteme.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/VolleTexte.h"
#include "ui/common/frmGemeinsam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <memory>

namespace T = TALVDeklarationen;
using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QString tr_(const char* s) { return QString::fromStdString(Funktionen::Uebersetze(s)); }

// What a control holds, as its key is written.
std::string textVon(QWidget* w)
{
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text().toStdString();
    if (auto* s = qobject_cast<QCheckBox*>(w)) return s->isChecked() ? "1" : "0";
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex() < 0 ? std::string() : c->currentText().toStdString();
    return {};
}

// The loaded dialog; a reset of the program's state unloads it, so the next use loads a fresh one.
std::unique_ptr<frmKalkEinstell>& dialog()
{
    static std::unique_ptr<frmKalkEinstell> d = [] {
        Programmzustand::Anmelden(&frmKalkEinstell::Entladen);
        return std::unique_ptr<frmKalkEinstell>{};
    }();
    return d;
}

// A block: its switch over the top edge of its frame, the frame, the section of its switch.
struct Block {
    const char* schalter;
    const char* text;
    const char* rahmen;
    int links, oben, breite, hoehe;
};
constexpr int L = 120, R = 5460, B = 5160; // left and right column, column width
constexpr Block Bloecke[] = {
    {"Check1", "Segmente berücksichtigen", "Frame1", L, 180, B, 2700},
    {"Check2", "Unterbauten berücksichtigen", "Frame2", R, 180, B, 2700},
    {"Check3", "lfd.m. Profil berücksichtigen", "Frame3", L, 3000, B, 1200},
    {"ChkMontage", "Montagezeit berücksichtigen", "FrameMontage", R, 3000, B, 1200},
    {"Check4", "Glasfläche Dach berücksichtigen", "Frame4", L, 4320, B, 660},
    {"Check5", "Glasfläche Unterbauten berücksichtigen", "Frame5", R, 4320, B, 660},
    {"Check18", "Lüftungsklappen berücksichtigen", "Frame10", L, 5100, B, 900},
    {"Check10", "Volumen Konstruktionsmaterial berücksichtigen", "Frame14", R, 5100, B, 900},
    {"Check6", "Sonstiges (fix):", "Frame6", L, 6120, B, 1860},
    {"Check7", "Sonstiges (variabel):", "Frame7", R, 6120, B, 1860},
    {"Check8", "Aufschläge auf den Gesamtpreis:", "Frame8", L, 8100, B, 1860},
};

// A number box with its label before it and its unit after it (both may be empty).
struct Feld {
    const char* rahmen;
    const char* box;
    const char* vor;
    const char* nach;
    int links, oben;
};
constexpr int FB = 900;  // width of a number box
constexpr int FX = 3360; // left edge of the factor label in every block
constexpr Feld Felder[] = {
    {"Frame1", "Text1", "", "€", 3180, 570},
    {"Frame1", "Text2", "", "", 3180, 1230},
    {"Frame1", "Text3", "Faktor:", "", FX, 2280},
    {"Frame2", "Text4", "Faktor:", "", FX, 2280},
    {"Frame3", "Text5", "Faktor:", "", FX, 420},
    {"Frame4", "Text7", "", "€/qm Dachfläche", 120, 240},
    {"Frame4", "Text6", "Faktor:", "", FX, 240},
    {"Frame5", "Text8", "", "€/qm Frontfläche", 120, 240},
    {"Frame5", "Text9", "Faktor:", "", FX, 240},
    {"FrameMontage", "Text34", "", "€/ Stunde", 120, 240},
    {"FrameMontage", "Text36", "", "Stunden/Dachbauteil", 120, 540},
    {"FrameMontage", "Text37", "", "Stunden/Unterbaufeld", 120, 840},
    {"FrameMontage", "Text35", "Faktor:", "", FX, 240},
    {"Frame10", "Text33", "", "€/ Lüftungsklappe", 120, 240},
    {"Frame10", "Text32", "Faktor:", "", FX, 240},
    {"Frame14", "Text13", "", "€/m3 Dachbauteile", 120, 240},
    {"Frame14", "Text15", "", "€/m3 Unterbauten", 120, 540},
    {"Frame14", "Text14", "Faktor:", "", FX, 240},
    {"Frame6", "Text11", "Faktor:", "", FX, 1470},
    {"Frame7", "Text22", "Faktor:", "", FX, 1470},
    {"Frame9", "Text25", "", "%", 240, 300},
};

} // namespace

// --- the keys of the save, in the order they are written --------------------------------------------

const std::vector<frmKalkEinstell::Zahlfeld>& frmKalkEinstell::Zahlfelder()
{
    static const std::vector<Zahlfeld> f = {
        {"Text3", "Segmentpreise", "Faktor"},           {"Text4", "Unterbauten", "Faktor"},
        {"Text5", "Profil", "Faktor"},                  {"Text6", "Glas_Dach", "Faktor"},
        {"Text9", "Glas_Unten", "Faktor"},              {"Text32", "Lueftungsklappen", "Faktor"},
        {"Text11", "Sonstiges_fix", "Faktor"},          {"Text22", "Sonstiges_variabel", "Faktor"},
        {"Text25", "MwSt", "Prozent"},                  {"Text7", "Glas_Dach", "Einheitspreis"},
        {"Text34", "PreisProStunde", "Einheitspreis"},  {"Text35", "PreisProStunde", "Faktor"},
        {"Text36", "StundenProDachKnoten", "Anzahl"},   {"Text37", "StundenProUnterbauKnoten", "Anzahl"},
        {"Text8", "Glas_Unten", "Einheitspreis"},       {"Text33", "Lueftungsklappen", "Einheitspreis"},
        {"Text13", "Holzvolumen", "EinheitspreisDach"}, {"Text15", "Holzvolumen", "EinheitspreisUnterbau"},
        {"Text14", "Holzvolumen", "Faktor"},
    };
    return f;
}

const std::vector<frmKalkEinstell::Blockschalter>& frmKalkEinstell::Blockschalterliste()
{
    static const std::vector<Blockschalter> s = {
        {"Check10", "Holzvolumen"},   {"Check1", "Segmentpreise"},        {"Check2", "Unterbauten"},
        {"Check3", "Profil"},         {"Check4", "Glas_Dach"},            {"ChkMontage", "PreisProStunde"},
        {"Check5", "Glas_Unten"},     {"Check18", "Lueftungsklappen"},    {"Check6", "Sonstiges_fix"},
        {"Check7", "Sonstiges_variabel"}, {"Check8", "Aufschlaege"},
    };
    return s;
}

// --- the dialog of the run ----------------------------------------------------------------------------

frmKalkEinstell& frmKalkEinstell::Instanz()
{
    if (!dialog()) {
        dialog() = std::make_unique<frmKalkEinstell>();
        // No widget may outlive the application object.
        qAddPostRoutine(&frmKalkEinstell::Entladen);
    }
    return *dialog();
}

bool frmKalkEinstell::Geladen() { return dialog() != nullptr; }

void frmKalkEinstell::Entladen()
{
    if (!dialog()) return;
    dialog()->hide();
    dialog().reset();
}

frmKalkEinstell::frmKalkEinstell(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKalkEinstell"));
    setWindowTitle(QStringLiteral("Kalkulationseinstellungen"));
    // Only its two buttons leave the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(frmGemeinsam::px(10740), frmGemeinsam::px(10275));
    frmGemeinsam::startfensterIcon(this);
    Tabellenwahl = [](QWidget* owner, const std::string& tabName) {
        const Preistabellenwahl wahl = PreistabelleWaehlen(owner, tabName);
        return std::make_pair(wahl.Name, wahl.tabName);
    };
    ProfilpreiseBearbeiten = [](QWidget* owner, const std::string& system) {
        if (const CWintergarten* wg = TALVDeklarationen::Wintergarten.get())
            frmProfilEdit::Zeigen(owner, *wg, system, true);
    };
    steuerelementeErzeugen();
    // The translated tooltips are the controls' own ones the full texts stand in for.
    frmGemeinsam::uebersetzeFenster(this);
    VolleTexte::FensterBegleiten(this);
    laden();
}

frmKalkEinstell::~frmKalkEinstell() = default;

QLineEdit* frmKalkEinstell::Box(const QString& name) const
{
    const auto it = boxen_.find(name);
    return it == boxen_.end() ? nullptr : it->second;
}

QCheckBox* frmKalkEinstell::Schalter(const QString& name) const
{
    const auto it = schalter_.find(name);
    return it == schalter_.end() ? nullptr : it->second;
}

QGroupBox* frmKalkEinstell::Rahmen(const QString& name) const
{
    const auto it = rahmen_.find(name);
    return it == rahmen_.end() ? nullptr : it->second;
}

void frmKalkEinstell::steuerelementeErzeugen()
{
    for (const Block& b : Bloecke) {
        auto* r = steuerelement<QGroupBox>(this, b.rahmen, b.links, b.oben, b.breite, b.hoehe);
        rahmen_[r->objectName()] = r;
    }
    // The switches lie over the frames' top edges, outside them, so a frame switched off keeps
    // its switch usable.
    for (const Block& b : Bloecke) {
        auto* s = steuerelement<QCheckBox>(this, b.schalter, b.links + 120, b.oben - 90, b.breite - 240, 255);
        s->setText(QString::fromUtf8(b.text));
        s->setChecked(true);
        s->setAutoFillBackground(true);
        schalter_[s->objectName()] = s;
        const QString rahmenName = QString::fromLatin1(b.rahmen);
        connect(s, &QCheckBox::toggled, this, [this, s, rahmenName](bool an) {
            // The extras' switches act on the inner frame of the rows and re-apply the rows.
            static const std::map<QString, int> zeilen = {{"Frame6", 0}, {"Frame7", 1}, {"Frame8", 2}};
            const auto z = zeilen.find(rahmenName);
            if (z == zeilen.end()) {
                FrameAktivieren(Rahmen(rahmenName), an);
                return;
            }
            Zeilenliste& liste = Liste(z->second);
            FrameAktivieren(liste.Rahmen, an);
            if (an) ZeilenschalterAnwenden(liste);
        });
    }
    auto* mwst = steuerelement<QGroupBox>(this, "Frame9", R, 8100, 2400, 780);
    mwst->setTitle(QStringLiteral("MwSt.-Satz"));
    rahmen_[mwst->objectName()] = mwst;

    for (const Feld& f : Felder) {
        QGroupBox* r = Rahmen(QString::fromLatin1(f.rahmen));
        int x = f.links;
        if (*f.vor) {
            beschriftung(r, "", QString::fromUtf8(f.vor), x, f.oben + 45, 780, 255);
            x += 780;
        }
        auto* box = steuerelement<QLineEdit>(r, f.box, x, f.oben, FB, 285);
        box->setAlignment(Qt::AlignRight);
        boxen_[box->objectName()] = box;
        zahlboxEinrichten(box);
        if (*f.nach) beschriftung(r, "", QString::fromUtf8(f.nach), x + FB + 60, f.oben + 45, 2100, 255);
    }

    QGroupBox* f1 = Rahmen("Frame1");
    // The model list is wide enough for its longest name ("Modell 2a vari.") beside its scroll bar.
    List1 = steuerelement<QListWidget>(f1, "List1", 120, 300, 1740, 2280);
    Picture1 = steuerelement<QLabel>(f1, "Picture1", 1920, 300, 1140, 1140);
    Picture1->setScaledContents(true);
    Picture1->setFrameShape(QFrame::Box);
    beschriftung(f1, "", QStringLiteral("Fixpreis:"), 3180, 330, 1800, 225);
    beschriftung(f1, "", QStringLiteral("Variabler Preis:"), 3180, 990, 1800, 225);
    beschriftung(f1, "", QString::fromUtf8("€/qm Grundfläche"), 3180, 1545, 1900, 225);
    Command3 = knopf(f1, "Command3", QString::fromUtf8("Änderungen speichern"), 1920, 1800, 2400, 375);
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Command3, &QPushButton::clicked, this, &frmKalkEinstell::Command3_Click);

    QGroupBox* f2 = Rahmen("Frame2");
    Combo5 = steuerelement<QComboBox>(f2, "Combo5", 120, 300, 2400, 315);
    List2 = steuerelement<QListWidget>(f2, "List2", 120, 720, 2400, 1860);
    Picture2 = steuerelement<QLabel>(f2, "Picture2", 2640, 300, 1200, 1200);
    Picture2->setScaledContents(true);
    Picture2->setFrameShape(QFrame::Box);
    beschriftung(f2, "Label23", QStringLiteral("Preistabelle:"), 2640, 1590, 1500, 255);
    Text31 = steuerelement<QLineEdit>(f2, "Text31", 2640, 1860, 1920, 285);
    Text31->setReadOnly(true);
    Command4 = knopf(f2, "Command4", QStringLiteral("..."), 4620, 1860, 420, 285);
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(Command4, &QPushButton::clicked, this, &frmKalkEinstell::Command4_Click);

    QGroupBox* f3 = Rahmen("Frame3");
    Combo1 = steuerelement<QComboBox>(f3, "Combo1", 120, 420, 1200, 315);
    Command5 = knopf(f3, "Command5", QStringLiteral("Preiszuweisungen..."), 1380, 390, 1920, 375);
    connect(Command5, &QPushButton::clicked, this, &frmKalkEinstell::Command5_Click);

    Fix.Sektion = Kalkulationsgrundlage::Sektion::SonstigesFix;
    Variabel.Sektion = Kalkulationsgrundlage::Sektion::SonstigesVariabel;
    Aufschlaege.Sektion = Kalkulationsgrundlage::Sektion::Aufschlaege;
    Fix.Titel = Schalter("Check6")->text();
    Variabel.Titel = Schalter("Check7")->text();
    Aufschlaege.Titel = Schalter("Check8")->text();
    zeilenErzeugen(Fix, Rahmen("Frame6"), "Check9", "Text10", "Text12", nullptr, "VScroll1", 3300);
    zeilenErzeugen(Variabel, Rahmen("Frame7"), "Check12", "Text23", "Text21", "Combo2", "VScroll2", 1680);
    zeilenErzeugen(Aufschlaege, Rahmen("Frame8"), "Check15", "Text24", "Text26", nullptr, "VScroll3", 3300);
    beschriftung(Rahmen("Frame6"), "", QStringLiteral("Bezeichnung"), 480, 210, 3000, 225);
    beschriftung(Rahmen("Frame6"), "", QString::fromUtf8("Preis (€)"), 3720, 210, 1000, 225);
    beschriftung(Rahmen("Frame7"), "", QStringLiteral("Bezeichnung"), 480, 210, 1500, 225);
    beschriftung(Rahmen("Frame7"), "", QString::fromUtf8("Einheitspreis (€)"), 2100, 210, 1680, 225);
    beschriftung(Rahmen("Frame7"), "", QStringLiteral("pro"), 3900, 210, 600, 225);
    beschriftung(Rahmen("Frame8"), "", QStringLiteral("Bezeichnung"), 480, 210, 3000, 225);
    beschriftung(Rahmen("Frame8"), "", QStringLiteral("%"), 3720, 210, 1000, 225);

    Command2 = knopf(this, "Command2", QStringLiteral("Zurück"), 8280, 9060, 2340, 375);
    Command1 = knopf(this, "Command1", QStringLiteral("Speichern"), 8280, 9540, 2340, 375);
    connect(Command1, &QPushButton::clicked, this, &frmKalkEinstell::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmKalkEinstell::Command2_Click);
}

void frmKalkEinstell::FrameAktivieren(QWidget* frame, bool aktiv)
{
    if (!frame) return;
    frame->setEnabled(aktiv);
    for (QObject* o : frame->children())
        if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(aktiv);
}

// --- load ---------------------------------------------------------------------------------------------

// The stored value as Kalkulationsgrundlage::Anzeigen shows it.
void frmKalkEinstell::zahlZeigen(QLineEdit* box, const Kalkulationsgrundlage::Stand& stand,
                                 const Kalkulationsgrundlage::Feld& feld)
{
    if (box) boxZeigen(box, feld, Kalkulationsgrundlage::Laden(stand, feld));
}

// What the box shows and the stored text are kept for the save. The same text is not set
// again: that would move the cursor to its end, and a long label would show its end. A stored
// number the calculation refuses stands out as a refused typed one does, with why.
void frmKalkEinstell::boxZeigen(QLineEdit* box, const Kalkulationsgrundlage::Feld& feld,
                                const Kalkulationsgrundlage::Boxwert& wert)
{
    if (box->text() != q(wert.Anzeige)) box->setText(q(wert.Anzeige));
    geladen_[box] = wert;
    if (feld.Art != Kalkulationsgrundlage::Wertart::Zahl) return;
    felder_[box] = feld;
    Pruefbox& p = pruefungen_[box];
    p.feld = box;
    p.bearbeitet = false;
    p.Zeigen(wert.Grund.empty() ? Pruefbox::Pruefung::Keine : Pruefbox::Pruefung::Ungueltig);
    // Red and cut, a refused value could read as a valid one.
    VolleTexte::GanzZeigen(box, !wert.Grund.empty());
    box->setToolTip(q(wert.Grund));
    box->setPlaceholderText(q(wert.Grund));
}

void frmKalkEinstell::geladenMerken(QWidget* w, const std::string& gespeichert)
{
    geladen_[w] = {textVon(w), gespeichert, {}};
}

void frmKalkEinstell::zahlboxEinrichten(QLineEdit* box)
{
    connect(box, &QLineEdit::textEdited, this, [this, box] { eingabePruefen(box); });
    box->installEventFilter(this);
}

// Every change typed is judged as the save will judge it; a refused text shows why.
void frmKalkEinstell::eingabePruefen(QLineEdit* box)
{
    const auto feld = felder_.find(box);
    if (feld == felder_.end()) return;
    const auto pruefung = Kalkulationsgrundlage::EingabePruefen(feld->second, box->text().toStdString());
    Pruefbox& p = pruefungen_[box];
    p.bearbeitet = true;
    VolleTexte::GanzZeigen(box, false); // what is typed scrolls with the cursor
    p.Pruefen(pruefung.Text.has_value());
    box->setToolTip(q(pruefung.Grund));
}

// Enter in a box holding a refused text names the box and why, and the box keeps the focus.
bool frmKalkEinstell::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    const auto feld = box ? felder_.find(box) : felder_.end();
    if (feld == felder_.end() || e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    const int taste = static_cast<QKeyEvent*>(e)->key();
    if (taste != Qt::Key_Return && taste != Qt::Key_Enter) return QDialog::eventFilter(o, e);
    const std::string text = box->text().toStdString();
    const auto pruefung = Kalkulationsgrundlage::EingabePruefen(feld->second, text);
    if (pruefung.Text || pruefungen_[box].pruefung != Pruefbox::Pruefung::Ungueltig) return QDialog::eventFilter(o, e);
    Meldung::Zeigen(Kalkulationsgrundlage::Ablehnung(feld->second, text, pruefung.Grund));
    box->setFocus();
    return true;
}

void frmKalkEinstell::laden()
{
    for (const auto& s : Segmentcodes::Tabelle()) List1->addItem(tr_(s.Modellname.c_str()));
    for (const auto& e : Profilsysteme::SystemeLesen(Profilsysteme::IndexDatei())) Combo1->addItem(q(e.Name));
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    if (List1->count() > 0) {
        const QSignalBlocker ruhe(List1);
        List1->setCurrentRow(0);
    }
    werteLaden();
}

// Every value from the file: at the start and whenever the dialog shows again, so that what was
// typed and left without "Speichern" is gone, as it is for the calculation.
void frmKalkEinstell::werteLaden()
{
    namespace K = Kalkulationsgrundlage;
    laedt_ = true;
    Kalkulationsdatei = K::Datei();
    const K::Stand stand = K::Stand::Lesen(Kalkulationsdatei);
    for (const Zahlfeld& f : Zahlfelder())
        if (const auto feld = K::FeldSuchen(f.Sektion, f.Schluessel)) zahlZeigen(Box(QString::fromLatin1(f.Box)), stand, *feld);
    List1_Click();
    for (int i = 0; i < 3; ++i) zeilenLaden(Liste(i), stand);
    // A block takes part only when its switch reads exactly "1"; a block switched off leaves
    // its frame disabled.
    for (const Blockschalter& b : Blockschalterliste()) {
        QCheckBox* s = Schalter(QString::fromLatin1(b.Schalter));
        s->setChecked(stand.Schalter(b.Sektion, "verwenden"));
        emit s->toggled(s->isChecked());
        if (const auto feld = K::FeldSuchen(b.Sektion, "verwenden")) geladenMerken(s, K::Laden(stand, *feld).Gespeichert);
    }
    laedt_ = false;
}

// Both prices are read again at every choice, so unsaved prices of the model before are dropped.
// A missing picture leaves the picture box empty; the prices are shown all the same.
void frmKalkEinstell::List1_Click()
{
    const int platz = List1->currentRow();
    const auto& tabelle = Segmentcodes::Tabelle();
    if (platz < 0 || platz >= static_cast<int>(tabelle.size())) return;
    const auto& modell = tabelle[platz];
    const QPixmap bild = QPixmap::fromImage(Bilddatei::Lesen(q(T::ProgrammPfad + "Graphics/" + modell.Bild)));
    if (bild.isNull()) Picture1->clear();
    else Picture1->setPixmap(bild);
    const auto stand = Kalkulationsgrundlage::Stand::Lesen(Kalkulationsdatei);
    const auto felder = Kalkulationsgrundlage::Segmentfelder(modell);
    zahlZeigen(Box("Text1"), stand, felder[0]);
    zahlZeigen(Box("Text2"), stand, felder[1]);
}

// --- save ---------------------------------------------------------------------------------------------

// The block (and for a row, the list and row) a control belongs to, for a message about a box
// the user cannot reach.
QString frmKalkEinstell::woSteht(QWidget* w) const
{
    for (const Zeilenliste* liste : {&Fix, &Variabel, &Aufschlaege})
        for (int n = 0; n < AnzahlZeilen; ++n) {
            const Zeile& z = liste->Zeilen[n];
            if (w == z.Schalter || w == z.Bezeichnung || w == z.Zahl || w == z.Bezug)
                return liste->Titel + QStringLiteral(" ") + tr_("Zeile") + QStringLiteral(" %1").arg(n + 1);
        }
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
        for (const Block& b : Bloecke)
            if (p->objectName() == QLatin1String(b.rahmen)) return Schalter(QString::fromLatin1(b.schalter))->text();
    if (w == Box("Text1") || w == Box("Text2")) return List1->currentItem() ? List1->currentItem()->text() : QString();
    return {};
}

QWidget* frmKalkEinstell::steuerelementZu(const Kalkulationsgrundlage::Feld& feld)
{
    using platform::ini::sameName;
    for (const Zahlfeld& f : Zahlfelder())
        if (sameName(f.Sektion, feld.Sektion) && sameName(f.Schluessel, feld.Schluessel)) return Box(QString::fromLatin1(f.Box));
    if (sameName(feld.Schluessel, "verwenden"))
        for (const Blockschalter& b : Blockschalterliste())
            if (sameName(b.Sektion, feld.Sektion)) return Schalter(QString::fromLatin1(b.Schalter));
    if (sameName(feld.Sektion, Kalkulationsgrundlage::Sektion::Segmentpreise))
        return Box(feld.Schluessel.ends_with("_fix") ? QStringLiteral("Text1") : QStringLiteral("Text2"));
    // A row key: its name and the row number after it.
    for (Zeilenliste* liste : {&Fix, &Variabel, &Aufschlaege}) {
        if (!sameName(liste->Sektion, feld.Sektion)) continue;
        const std::size_t ziffern = feld.Schluessel.find_first_of("0123456789");
        if (ziffern == std::string::npos) return nullptr;
        const int n = std::stoi(feld.Schluessel.substr(ziffern));
        if (n < 1 || n > AnzahlZeilen) return nullptr;
        const Zeile& z = liste->Zeilen[n - 1];
        const std::string name = feld.Schluessel.substr(0, ziffern);
        if (sameName(name, "verwenden")) return z.Schalter;
        if (sameName(name, "Bezeichnung")) return z.Bezeichnung;
        if (sameName(name, "Bezug")) return z.Bezug;
        return z.Zahl;
    }
    return nullptr;
}

bool frmKalkEinstell::speichern(const std::vector<Kalkulationsgrundlage::Feld>& felder)
{
    namespace K = Kalkulationsgrundlage;
    std::vector<K::Eingabe> eingaben;
    std::vector<QWidget*> steuerelemente;
    for (const K::Feld& feld : felder) {
        QWidget* w = steuerelementZu(feld);
        K::Eingabe e{feld, textVon(w), std::nullopt};
        if (const auto g = geladen_.find(w); g != geladen_.end()) e.Geladen = g->second;
        eingaben.push_back(std::move(e));
        steuerelemente.push_back(w);
    }
    const K::Ergebnis ergebnis = K::Speichern(Kalkulationsdatei, eingaben);
    if (ergebnis.ausgang == K::Ausgang::Ungueltig && ergebnis.Abgelehnt >= 0) {
        QWidget* w = steuerelemente[ergebnis.Abgelehnt];
        std::string text = ergebnis.Meldung;
        // A box the user cannot reach is named, so it can be found; a reference is named with
        // its row, whose label the message quotes.
        if (w && !w->isEnabled()) text += " (" + woSteht(w).toStdString() + ")";
        else if (qobject_cast<QComboBox*>(w)) text = woSteht(w).toStdString() + " " + text;
        if (w && w->isEnabled()) {
            zeileZeigen(w);
            w->setFocus();
        }
        Meldung::Zeigen(text);
        return false;
    }
    if (!ergebnis.ok()) {
        std::string text = ergebnis.Meldung;
        // Read-only by its own flags (which even an administrator's write respects here).
        const QFileInfo datei(q(platform::resolvePath(Kalkulationsdatei)));
        if (datei.exists() && !(datei.permissions() & QFileDevice::WriteOwner))
            text += "\n" + Funktionen::Uebersetze("Die Datei ist schreibgeschützt.");
        Meldung::Zeigen(text, "", Meldung::Art::Fehler);
        return false;
    }
    // Each box shows what the file holds, as a reopened dialog would: a cleared price box 0,00.
    for (std::size_t i = 0; i < eingaben.size(); ++i) {
        const auto t = K::Speichertext(eingaben[i]);
        if (!t || !steuerelemente[i]) continue;
        if (auto* box = qobject_cast<QLineEdit*>(steuerelemente[i])) boxZeigen(box, eingaben[i].feld, K::Anzeigen(eingaben[i].feld, *t));
        else geladenMerken(steuerelemente[i], *t);
    }
    return true;
}

// Scrolls a row's list so the row of the control stands at its top; other controls stay.
void frmKalkEinstell::zeileZeigen(QWidget* w)
{
    for (Zeilenliste* liste : {&Fix, &Variabel, &Aufschlaege})
        for (int n = 0; n < AnzahlZeilen; ++n) {
            const Zeile& z = liste->Zeilen[n];
            if (w == z.Schalter || w == z.Bezeichnung || w == z.Zahl || w == z.Bezug)
                liste->Leiste->setValue(n * Zeilenschritte);
        }
}

// Everything the dialog shows is saved: the blocks, the rows and the prices of the model chosen.
void frmKalkEinstell::Command1_Click()
{
    std::vector<Kalkulationsgrundlage::Feld> felder = Kalkulationsgrundlage::Speicherfelder();
    const int platz = List1->currentRow();
    const auto& tabelle = Segmentcodes::Tabelle();
    if (platz >= 0 && platz < static_cast<int>(tabelle.size()))
        for (const auto& f : Kalkulationsgrundlage::Segmentfelder(tabelle[platz])) felder.push_back(f);
    if (speichern(felder)) hide();
}

// "Zurück" leaves as Escape and the close box do (QDialog's reject): nothing is written, and the
// next showing reads the file again.
void frmKalkEinstell::Command2_Click() { reject(); }

void frmKalkEinstell::Command3_Click()
{
    const int platz = List1->currentRow();
    const auto& tabelle = Segmentcodes::Tabelle();
    if (platz < 0 || platz >= static_cast<int>(tabelle.size())) return;
    const auto felder = Kalkulationsgrundlage::Segmentfelder(tabelle[platz]);
    speichern({felder[0], felder[1]});
}

void frmKalkEinstell::showEvent(QShowEvent* e)
{
    // A window brought back from the task bar is the same showing.
    if (!e->spontaneous()) werteLaden();
    QDialog::showEvent(e);
    if (Combo5->currentText().isEmpty() && Combo5->count() > 0) {
        Combo5->setCurrentIndex(0);
        Combo5_Click();
    }
}
