/*
 * Builds the field division dialog in code at fixed twip places and ties it to a
 * Feldaufteilungsbearbeitung. Each button runs one step of the work through
 * frmmain::BefehlAusfuehren under its own name, and Anzeigen then copies the work's state back
 * into the label, the frames, the options and the picture. Both "Übernehmen" buttons first read
 * the options and texts into the work with rahmenLesen. A single dialog is kept for the program:
 * the first Geladen creates it, and Entladen deletes it, also on a reset of the program state.
 * While the dialog exists, its image is the field division preview, and the work saves that image
 * as a BMP through a DialogOberflaeche.
 */
#include "ui/windowdialogs/FrmFeldaufteilung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/frmmain.h"
#include "platform/common/Programmzustand.h"
#include "platform/player/BmpFile.h"
#include "ui/windowdialogs/BildflaecheAnzeige.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <type_traits>

using FeDiFunktionen::Teilungsachse;

namespace {

using Art = Feldaufteilungsbearbeitung::Art;

// The loaded dialog; a reset of the program's state unloads it, so the next use loads a fresh one.
QPointer<FrmFeldaufteilung>& geladen()
{
    // The lambda runs once, on first use, so Entladen is registered with the program state exactly
    // once.
    static QPointer<FrmFeldaufteilung> dialog = [] {
        Programmzustand::Anmelden(&FrmFeldaufteilung::Entladen);
        return QPointer<FrmFeldaufteilung>{};
    }();
    // QPointer turns null when the dialog is deleted, so the next Geladen creates a new one.
    return dialog;
}

QString q(const std::string& s) { return QString::fromStdString(s); }
QString ue(const char* text) { return q(Funktionen::Uebersetze(text)); }

// Places in twips, 15 to a pixel.
void platz(QWidget* w, int links, int oben, int breite = 0, int hoehe = 0)
{
    // Integer division: 7200 twips give 480 pixels, and 255 twips give 17.
    w->move(links / 15, oben / 15);
    // Only a full size is applied; controls given just a place take their natural size.
    if (breite && hoehe) w->resize(breite / 15, hoehe / 15);
    else w->adjustSize();
}

template <typename W>
W* neu(QWidget* eltern, const char* name, const char* text = nullptr)
{
    W* w = nullptr;
    // Types that take a text and a parent get the translated text; the rest, and calls without a
    // text, get only the parent.
    if constexpr (std::is_constructible_v<W, QString, QWidget*>) w = text ? new W(ue(text), eltern) : new W(eltern);
    else w = new W(eltern);
    w->setObjectName(name);
    return w;
}

// The dialog saves its own view as the type picture.
class DialogOberflaeche : public FeldaufteilungsOberflaeche {
public:
    explicit DialogOberflaeche(FrmFeldaufteilung& d) : d_(&d) {}
    bool AnsichtSpeichern(const std::string& pfad) override
    {
        // Once the dialog is deleted, the QPointer is null and saving answers false.
        if (!d_) return false;
        // writeBmp's result is negated, so a zero result is reported as success.
        return !o2c::writeBmp(d_->Bild.Bild(), pfad);
    }

private:
    QPointer<FrmFeldaufteilung> d_;
};

} // namespace

FrmFeldaufteilung::FrmFeldaufteilung(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("FrmFeldaufteilung");
    setWindowTitle(ue("Feldaufteilung anpassen"));
    // 10320 × 7185 twips make 688 × 479 pixels.
    setFixedSize(10320 / 15, 7185 / 15);
    // The places are laid out for an 8-point dialog font; a larger system font would cut the texts.
    QFont schrift = font();
    schrift.setPointSizeF(8);
    setFont(schrift);
    // From here on, the window builder's field division view draws into Bild; the destructor
    // withdraws it.
    FeDiFunktionen::Vorschaubilder().Feldaufteilung = &Bild;
    // The work keeps the surface, which reaches the dialog only through a QPointer.
    Arbeit.OberflaecheSetzen(std::make_shared<DialogOberflaeche>(*this));

    Picture1 = new BildflaecheAnzeige(Bild, this);
    Picture1->setObjectName("Picture1");
    platz(Picture1, 120, 120, 7000, 7000);
    // Label7 lies on the picture itself, across its top 255 twips.
    Label7 = neu<QLabel>(Picture1, "Label7", "Ansicht von innen");
    Label7->setAlignment(Qt::AlignCenter);
    platz(Label7, 0, 0, 6975, 255);

    auto* frame3 = neu<QWidget>(this, "Frame3");
    platz(frame3, 7200, 60, 3015, 6615);
    Label1 = neu<QLabel>(frame3, "Label1", "Feld wählen");
    platz(Label1, 1020, 180);
    Command1 = neu<QPushButton>(frame3, "Command1", "<<--");
    platz(Command1, 180, 480, 675, 315);
    Label2 = neu<QLabel>(frame3, "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    Label2->setStyleSheet("background-color: #FFFFC0; font-weight: bold;");
    platz(Label2, 900, 540, 1215, 255);
    Command2 = neu<QPushButton>(frame3, "Command2", "-->>");
    platz(Command2, 2160, 480, 675, 315);

    // Builds one "Breite:" or "Höhe:" group with the same layout. The six names fill the
    // out-parameters in the order relativ, percent box, absolut, mm box, Restwert, Übernehmen. The
    // group starts hidden until Anzeigen applies the work's sichtbar.
    const auto rahmen = [&](const char* name, const char* titel, int oben, QRadioButton*& relativ, QLineEdit*& prozent,
                            QRadioButton*& absolut, QLineEdit*& mm, QRadioButton*& rest, QPushButton*& uebernehmen,
                            const char* namen[6]) {
        auto* f = neu<QGroupBox>(frame3, name, titel);
        platz(f, 120, oben, 2775, 1815);
        relativ = neu<QRadioButton>(f, namen[0], "relativ");
        platz(relativ, 360, 300);
        prozent = neu<QLineEdit>(f, namen[1]);
        platz(prozent, 1320, 240, 855, 315);
        platz(neu<QLabel>(f, "LabelProzent", "%"), 2220, 300);
        absolut = neu<QRadioButton>(f, namen[2], "absolut");
        platz(absolut, 360, 600);
        mm = neu<QLineEdit>(f, namen[3]);
        platz(mm, 1320, 600, 855, 315);
        platz(neu<QLabel>(f, "LabelMm", "mm"), 2220, 660);
        rest = neu<QRadioButton>(f, namen[4], "Restwert");
        platz(rest, 360, 1020);
        uebernehmen = neu<QPushButton>(f, namen[5], "Übernehmen");
        platz(uebernehmen, 120, 1380, 2535, 315);
        // The three options of a frame exclude each other, and none is chosen until a field says.
        auto* gruppe = new QButtonGroup(f);
        for (auto* o : {relativ, absolut, rest}) gruppe->addButton(o);
        f->hide();
        return f;
    };
    // The width group fills Option1, Text1, Option2, Text2, Option5 and Command4; the height group
    // fills the matching members below.
    const char* breite[6] = {"Option1", "Text1", "Option2", "Text2", "Option5", "Command4"};
    const char* hoehe[6] = {"Option3", "Text3", "Option4", "Text4", "Option6", "Command5"};
    Frame1 = rahmen("Frame1", "Breite:", 1020, Option1, Text1, Option2, Text2, Option5, Command4, breite);
    Frame4 = rahmen("Frame4", "Höhe:", 2880, Option3, Text3, Option4, Text4, Option6, Command5, hoehe);
    Command6 = neu<QPushButton>(frame3, "Command6", "als Standard für diesen Typ speichen");
    platz(Command6, 60, 6240, 2895, 315);
    schrift.setPointSizeF(7); // its long text fits the frame's width only so
    Command6->setFont(schrift);
    Command3 = neu<QPushButton>(this, "Command3", "OK");
    platz(Command3, 9360, 6780, 855, 315);
    // In a dialog, push buttons are auto-default, so Enter in a text box would press one of them;
    // here no button reacts to Enter.
    for (auto* k : {Command1, Command2, Command3, Command4, Command5, Command6}) k->setAutoDefault(false);

    // The handler is called through its member pointer inside the function handed to
    // BefehlAusfuehren, together with the command's name.
    const auto befehl = [this](QPushButton* k, const char* name, void (FrmFeldaufteilung::*handler)()) {
        connect(k, &QPushButton::clicked, this,
                [this, name, handler] { frmmain::BefehlAusfuehren(name, [&] { (this->*handler)(); }); });
    };
    befehl(Command1, "FrmFeldaufteilung.Command1_Click", &FrmFeldaufteilung::Command1_Click);
    befehl(Command2, "FrmFeldaufteilung.Command2_Click", &FrmFeldaufteilung::Command2_Click);
    befehl(Command3, "FrmFeldaufteilung.Command3_Click", &FrmFeldaufteilung::Command3_Click);
    befehl(Command4, "FrmFeldaufteilung.Command4_Click", &FrmFeldaufteilung::Command4_Click);
    befehl(Command5, "FrmFeldaufteilung.Command5_Click", &FrmFeldaufteilung::Command5_Click);
    befehl(Command6, "FrmFeldaufteilung.Command6_Click", &FrmFeldaufteilung::Command6_Click);
}

FrmFeldaufteilung::~FrmFeldaufteilung()
{
    // The registration is cleared only if it still points at this dialog's image, so a preview set
    // by another one is left alone.
    if (FeDiFunktionen::Vorschaubilder().Feldaufteilung == &Bild) FeDiFunktionen::Vorschaubilder().Feldaufteilung = nullptr;
}

FrmFeldaufteilung& FrmFeldaufteilung::Geladen(QWidget* besitzer)
{
    auto& d = geladen();
    // The parent is the owner's top-level window; without an owner, the dialog has no parent.
    if (!d) d = new FrmFeldaufteilung(besitzer ? besitzer->window() : nullptr);
    return *d;
}

bool FrmFeldaufteilung::IstGeladen() { return !geladen().isNull(); }

// When nothing is loaded, deleting null does nothing.
void FrmFeldaufteilung::Entladen() { delete geladen().data(); }

void FrmFeldaufteilung::Zeigen(QWidget* besitzer, std::int32_t idPosition)
{
    FrmFeldaufteilung& d = Geladen(besitzer);
    // The dialog is activated for the position, shown and run modally inside the work's Oeffnen;
    // exec returns only through OK.
    d.Arbeit.Oeffnen(idPosition, [&] {
        d.Arbeit.Aktivieren(idPosition);
        d.Anzeigen();
        d.exec();
    });
}

void FrmFeldaufteilung::Anzeigen()
{
    Label2->setText(q(Arbeit.Label2));
    const auto zeigen = [](const Feldaufteilungsbearbeitung::Rahmen& r, QGroupBox* f, QRadioButton* relativ,
                           QRadioButton* absolut, QRadioButton* rest, QLineEdit* prozent, QLineEdit* mm) {
        f->setVisible(r.sichtbar);
        f->setEnabled(r.aktiviert);
        prozent->setText(q(r.prozent));
        mm->setText(q(r.mm));
        // The options exclude each other: checking one clears the others.
        if (r.art == Art::Relativ) relativ->setChecked(true);
        if (r.art == Art::Absolut) absolut->setChecked(true);
        if (r.art == Art::Restwert) rest->setChecked(true);
    };
    zeigen(Arbeit.Breite, Frame1, Option1, Option2, Option5, Text1, Text2);
    zeigen(Arbeit.Hoehe, Frame4, Option3, Option4, Option6, Text3, Text4);
    // Schedules a repaint, so the picture shows what the work has just drawn.
    Picture1->update();
}

// The user's choice and texts into the work before a command.
void FrmFeldaufteilung::rahmenLesen()
{
    const auto lesen = [](Feldaufteilungsbearbeitung::Rahmen& r, QRadioButton* relativ, QRadioButton* absolut,
                          QRadioButton* rest, QLineEdit* prozent, QLineEdit* mm) {
        // With no option checked, the frame's kind is Art::Keine.
        r.art = relativ->isChecked() ? Art::Relativ
                : absolut->isChecked() ? Art::Absolut
                : rest->isChecked()    ? Art::Restwert
                                       : Art::Keine;
        r.prozent = prozent->text().toStdString();
        r.mm = mm->text().toStdString();
    };
    lesen(Arbeit.Breite, Option1, Option2, Option5, Text1, Text2);
    lesen(Arbeit.Hoehe, Option3, Option4, Option6, Text3, Text4);
}

void FrmFeldaufteilung::Command1_Click()
{
    Arbeit.Zurueck();
    Anzeigen();
}

void FrmFeldaufteilung::Command2_Click()
{
    Arbeit.Weiter();
    Anzeigen();
}

void FrmFeldaufteilung::Command3_Click()
{
    Arbeit.OK();
    Anzeigen();
    // Hiding and done(Accepted) end the exec started in Zeigen.
    hide();
    setResult(QDialog::Accepted);
    QDialog::done(QDialog::Accepted);
}

void FrmFeldaufteilung::Command4_Click()
{
    // Reading comes first, so Uebernehmen sees the option and the texts the user has just entered.
    rahmenLesen();
    Arbeit.Uebernehmen(Teilungsachse::Breite);
    Anzeigen();
}

void FrmFeldaufteilung::Command5_Click()
{
    rahmenLesen();
    Arbeit.Uebernehmen(Teilungsachse::Hoehe);
    Anzeigen();
}

void FrmFeldaufteilung::Command6_Click()
{
    Arbeit.AlsStandardSpeichern();
    Anzeigen();
}

// Escape calls reject; the empty override keeps the dialog open.
void FrmFeldaufteilung::reject() {}
