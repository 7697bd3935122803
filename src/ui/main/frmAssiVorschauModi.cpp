// The point-picking modes of the main window: the frames of the free facade, the free parts and
// the balcony plate, and the clone frame Frame4 shown inside them. The window only shows and reads
// its controls; the steps themselves are the model's (Knotenwahl).
#include "ui/common/Bilddatei.h"
#include "ui/main/frmAssiVorschau.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/Eingabefeld.h"
#include "model/FreieBauteilArten.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "ui/common/Api_FktDialoge.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace T = TALVDeklarationen;

namespace {

// Reads the std::string as UTF-8 into a QString.
QString q(const std::string& s) { return QString::fromStdString(s); }
QString tr_(const char* s) { return q(Funktionen::Uebersetze(s)); }

// The global conservatory; it is null while no conservatory exists.
CWintergarten* modell() { return T::Wintergarten.get(); }

// Sets the object name and returns the same widget, so creation and naming fit in one expression.
template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

// A word-wrapped label, centered unless mitte is false.
QLabel* text(QWidget* eltern, const char* name, const char* caption, bool mitte = true)
{
    auto* l = benannt(new QLabel(QString::fromUtf8(caption), eltern), name);
    l->setWordWrap(true);
    if (mitte) l->setAlignment(Qt::AlignCenter);
    return l;
}

// A bold, left-aligned label used as a frame heading.
QLabel* titel(QWidget* eltern, const char* name, const char* caption)
{
    auto* l = text(eltern, name, caption, false);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* knopf(QWidget* eltern, const char* name, const char* caption)
{
    return benannt(new QPushButton(QString::fromUtf8(caption), eltern), name);
}

// The light-yellow button that ends a mode; its caption wraps inside the narrow column, so it
// is a label of the button's own.
QPushButton* endeKnopf(QWidget* eltern, const char* name, const char* caption)
{
    // The button gets an empty caption of its own, so only the wrapping label shows.
    auto* b = knopf(eltern, name, "");
    b->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    auto* l = benannt(new QLabel(QString::fromUtf8(caption), b), (std::string(name) + "_Text").c_str());
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    // Clicks on the label pass through to the button underneath.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    auto* v = new QVBoxLayout(b);
    v->setContentsMargins(4, 2, 4, 2);
    v->addWidget(l);
    // Leaves room for two lines of caption plus 12 pixels of margin.
    b->setMinimumHeight(2 * l->fontMetrics().height() + 12);
    return b;
}

QFrame* linie(QWidget* eltern)
{
    auto* l = new QFrame(eltern);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// "Es sind <n> Punkte ausgewählt." in one row.
QHBoxLayout* zaehlerZeile(QLabel* vor, QLabel* zahl, QLabel* nach)
{
    auto* zeile = new QHBoxLayout;
    QFont f = zahl->font();
    f.setBold(true);
    zahl->setFont(f);
    zeile->addWidget(vor);
    zeile->addWidget(zahl);
    // Only the trailing label stretches, so the leading text and the bold count stay side by side.
    zeile->addWidget(nach, 1);
    return zeile;
}

// Widgets side by side in one row of the frame's column (the Reset and "Fertig" buttons).
void nebeneinander(QVBoxLayout* spalte, std::initializer_list<QWidget*> widgets)
{
    auto* zeile = new QHBoxLayout;
    for (QWidget* w : widgets) zeile->addWidget(w);
    spalte->addLayout(zeile);
}

// The numeric key filter of the value boxes; Enter runs beiEnter when it is set.
class Zahlenfilter : public QObject {
public:
    // Parented to its box, the filter is deleted together with the box.
    Zahlenfilter(QObject* eltern, std::function<bool()> beiEnter) : QObject(eltern), beiEnter_(std::move(beiEnter)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only key presses are filtered; all other events take the default path.
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const auto* taste = static_cast<QKeyEvent*>(e);
        // Enter is eaten here only when beiEnter exists and returns true; otherwise it falls
        // through to the filter below as code 13.
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && beiEnter_ && beiEnter_()) return true;
        const QString zeichen = taste->text();
        std::int16_t ascii = 0;
        // Maps the key to a character code: Return or Enter give 13, Backspace 8, printable ASCII
        // its own code (for example '5' gives 53), and every other key is passed on untouched.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) ascii = 13;
        else if (taste->key() == Qt::Key_Backspace) ascii = 8;
        else if (zeichen.size() == 1 && zeichen[0].unicode() >= 32 && zeichen[0].unicode() < 127)
            ascii = std::int16_t(zeichen[0].unicode());
        else return QObject::eventFilter(o, e); // arrows, Delete, shortcuts
        auto* box = qobject_cast<QLineEdit*>(o);
        // The key is eaten exactly when ascii is 0 after the filter call; any other value lets the
        // box take the key.
        Api_Fkt::ZahlenEingabeFiltern(ascii, box, box, false);
        return ascii == 0;
    }

private:
    std::function<bool()> beiEnter_;
};

} // namespace

// --- the frames ------------------------------------------------------------------------------------

void frmAssiVorschau::modusrahmenErzeugen()
{
    // Free facade
    {
        auto* r = FrameFreieFassade;
        auto* v = new QVBoxLayout(r);
        v->addWidget(titel(r, "Label65", "Modus 'Freie Fassade'"));
        v->addWidget(linie(r));
        v->addWidget(text(r, "Label52", "Bestimmen Sie die gewünschte Kontur der freien Fassade, indem Sie die "
                                        "Umrandungspunkte nacheinander mit der Maus anklicken."));
        v->addWidget(text(r, "Label53", "Gehen Sie im Uhrzeigersinn vor und beginnen Sie rechts unten."));
        v->addWidget(text(r, "Label57", "Der erste und zweite Punkt müssen auf einer Höhe liegen, die übrigen "
                                        "Punkte darüber."));
        Label56 = benannt(new QLabel(QStringLiteral("0"), r), "Label56");
        v->addLayout(zaehlerZeile(text(r, "Label54", "Es sind", false), Label56,
                                  text(r, "Label55", "Punkte ausgewählt.", false)));
        Command47 = knopf(r, "Command47", "Reset");
        Command48 = knopf(r, "Command48", "Fertig");
        nebeneinander(v, {Command47, Command48});
        v->addStretch(1);
        Command56 = endeKnopf(r, "Command56", "Modus 'Freie Fassade' beenden");
        v->addWidget(Command56);
        connect(Command47, &QPushButton::clicked, this, [this] { Command47_Click(); });
        connect(Command48, &QPushButton::clicked, this, [this] { Command48_Click(); });
        connect(Command56, &QPushButton::clicked, this, [this] { StandardModus(); });
    }
    // Free parts
    {
        auto* r = FrameFreieBauteile;
        auto* v = new QVBoxLayout(r);
        v->addWidget(titel(r, "Label63", "Modus 'Freie Bauteile'"));
        v->addWidget(linie(r));
        // Label64 is one array shared by frames: indexes 0 to 3 belong to the balcony plate, and
        // 12 to 17, 20 and 21 to the free parts.
        Label64[12] = text(r, "Label64_12", "1. Bauteiltyp wählen:", false);
        v->addWidget(Label64[12]);
        CmbFreieBauteilArten = benannt(new QComboBox(r), "CmbFreieBauteilArten");
        v->addWidget(CmbFreieBauteilArten);
        Label64[13] = text(r, "Label64_13", "2. Bauteilachse definieren:", false);
        v->addWidget(Label64[13]);
        auto* klicken = new QHBoxLayout;
        Label64[14] = text(r, "Label64_14", "Klicken sie", false);
        Label64[15] = text(r, "Label64_15", "die", false);
        Label64[16] = text(r, "Label64_16", "Punkte mit der Maus an.", false);
        klicken->addWidget(Label64[14]);
        klicken->addWidget(Label64[15]);
        klicken->addWidget(Label64[16], 1);
        v->addLayout(klicken);
        Label64[17] = text(r, "Label64_17", "");
        v->addWidget(Label64[17]);
        ComboTex = benannt(new QComboBox(r), "ComboTex");
        ImageTex = benannt(new QLabel(r), "ImageTex");
        ImageTex->setFixedSize(64, 64);
        ImageTex->setScaledContents(true);
        LabelTransparenz = text(r, "LabelTransparenz", "Transparenz (0.01 - 1):", false);
        txtTransparenz = benannt(new QLineEdit(QStringLiteral("0.01"), r), "txtTransparenz");
        auto* glas = new QGridLayout;
        glas->addWidget(ComboTex, 0, 0, 1, 2);
        glas->addWidget(ImageTex, 1, 0, 2, 1);
        glas->addWidget(LabelTransparenz, 1, 1);
        glas->addWidget(txtTransparenz, 2, 1);
        v->addLayout(glas);
        Label64[21] = text(r, "Label64_21", "Es sind", false);
        Label77 = benannt(new QLabel(QStringLiteral("0"), r), "Label77");
        Label64[20] = text(r, "Label64_20", "Punkte ausgewählt.", false);
        v->addLayout(zaehlerZeile(Label64[21], Label77, Label64[20]));
        Command13 = knopf(r, "Command13", "Reset");
        Command12 = knopf(r, "Command12", "Fertig");
        nebeneinander(v, {Command13, Command12});
        v->addStretch(1);
        Command37 = endeKnopf(r, "Command37", "Modus 'Freie Bauteile' beenden");
        v->addWidget(Command37);
        // Every control after step 1 stays disabled until a part type is chosen
        // (CmbFreieBauteilArten_Click enables them).
        for (QWidget* w : std::initializer_list<QWidget*>{Label64[13], Label64[14], Label64[15], Label64[16], Label64[17],
                                                          Label64[20], Label64[21], Label77, Command12, Command13})
            w->setEnabled(false);
        // The texture and transparency controls appear only for the glass type.
        for (QWidget* w : std::initializer_list<QWidget*>{ComboTex, ImageTex, LabelTransparenz, txtTransparenz}) w->hide();
        connect(CmbFreieBauteilArten, qOverload<int>(&QComboBox::activated), this, [this] { CmbFreieBauteilArten_Click(); });
        connect(ComboTex, qOverload<int>(&QComboBox::activated), this, [this] { ComboTex_Click(); });
        connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
        connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
        connect(Command37, &QPushButton::clicked, this, [this] { StandardModus(); });
    }
    // Balcony plate
    {
        auto* r = FrameBalkonplatte;
        auto* v = new QVBoxLayout(r);
        v->addWidget(titel(r, "Label62", "Modus 'Balkonplatte'"));
        v->addWidget(linie(r));
        Label64[0] = text(r, "Label64_0", "Bestimmen Sie die gewünschte Kontur der Balkonplatte, indem Sie die "
                                          "Umrandungspunkte nacheinander mit der Maus anklicken.");
        Label64[1] = text(r, "Label64_1", "Die Höhe der angeklickten Punkte spielt keine Rolle, nur die "
                                          "Grundrissprojektion. Die Platte wird immer waagerecht in der unten "
                                          "definierten Höhe eingebaut.");
        v->addWidget(Label64[0]);
        v->addWidget(Label64[1]);
        Label64[2] = text(r, "Label64_2", "Es sind", false);
        Label60 = benannt(new QLabel(QStringLiteral("0"), r), "Label60");
        Label64[3] = text(r, "Label64_3", "Punkte ausgewählt.", false);
        v->addLayout(zaehlerZeile(Label64[2], Label60, Label64[3]));
        auto* werte = new QGridLayout;
        const char* beschriftungen[3] = {"Die Höhe der Unterkante der Balkonplatte beträgt",
                                         "Die Dicke der Balkonplatte beträgt", "Umriß vergrößern(+) / verkleinern(-)"};
        // Default values in mm: lower-edge height 2500, thickness 200 and outline offset -50.
        Text43 = benannt(new QLineEdit(QStringLiteral("2500"), r), "Text43");
        Text44 = benannt(new QLineEdit(QStringLiteral("200"), r), "Text44");
        Text45 = benannt(new QLineEdit(QStringLiteral("-50"), r), "Text45");
        const std::array<QLineEdit*, 3> boxen = {Text43, Text44, Text45};
        for (std::size_t i = 0; i < boxen.size(); ++i) {
            QLineEdit* box = boxen[i];
            // Each value takes two grid rows: its caption in row 2i, its box and "mm" in row 2i+1.
            // For example i = 1 uses rows 2 and 3.
            werte->addWidget(text(r, "", beschriftungen[i], false), 2 * int(i), 0, 1, 2);
            werte->addWidget(box, 2 * int(i) + 1, 0);
            werte->addWidget(new QLabel(QStringLiteral("mm"), r), 2 * int(i) + 1, 1);
            // Binds the check record to its box and stores the starting text as the value the box
            // was filled with.
            plattenboxen_[i].feld = box;
            plattenboxen_[i].Fuellen(box->text());
            // Typing checks the box as the segment panel's boxes are checked.
            connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) {
                // Marks the box as typed in and colours it by whether the plate field accepts the
                // text.
                plattenboxen_[i].bearbeitet = true;
                plattenboxen_[i].Pruefen(Knotenwahl::Plattenfeld(i).Lesen(t.toStdString()).has_value());
            });
            // Enter names a refused text, else redraws a plate that exists; otherwise it is a key
            // like any other. Leaving the box names a refused text too (eventFilter).
            box->installEventFilter(new Zahlenfilter(box, [this, i] {
                if (plattenboxVerlassen(i)) return true;
                // While the Aktualisieren button is hidden there is no plate to redraw, so Enter
                // goes on to the key filter as an ordinary key.
                if (Command52->isHidden()) return false;
                Command52_Click();
                return true;
            }));
            // The filter installed last runs first, so the window's eventFilter sees each event
            // before the Zahlenfilter.
            box->installEventFilter(this);
        }
        v->addLayout(werte);
        Command50 = knopf(r, "Command50", "Reset");
        Command49 = knopf(r, "Command49", "Fertig");
        nebeneinander(v, {Command50, Command49});
        Command52 = knopf(r, "Command52", "Aktualisieren");
        // Stays hidden until a plate exists (see plattenZustand).
        Command52->hide();
        v->addWidget(Command52);
        v->addStretch(1);
        Command51 = endeKnopf(r, "Command51", "Modus 'Balkonplatte' beenden");
        v->addWidget(Command51);
        connect(Command50, &QPushButton::clicked, this, [this] { Command50_Click(); });
        // Both use the boxes' values: they wait for a refused one.
        befehlsknopf(Command49, [this] { Command49_Click(); });
        befehlsknopf(Command52, [this] { Command52_Click(); });
        connect(Command51, &QPushButton::clicked, this, [this] { StandardModus(); });
    }
    // Point cloning
    {
        auto* r = Frame4;
        // Grid rows: title 0, clone button 1, distance caption 2, the three axes 3 to 5, Vorschau
        // 6, and OK with Abbrechen 7.
        auto* g = new QGridLayout(r);
        g->addWidget(titel(r, "Label75", "Punkt klonen"), 0, 0, 1, 3);
        Command2 = knopf(r, "Command2_0", "Markierten Punkt klonen");
        g->addWidget(Command2, 1, 0, 1, 3);
        Label76[1] = text(r, "Label76_1", "Abstände in mm:", false);
        g->addWidget(Label76[1], 2, 0, 1, 3);
        const char* achsen[3] = {"dX: ", "dY: ", "dZ: "};
        // Label76[1] is the "Abstände in mm" caption, so the axis labels take indexes 0, 2 and 3:
        // dX is Label76_0, dY Label76_2 and dZ Label76_3.
        const int labelIndex[3] = {0, 2, 3};
        for (int a = 0; a < 3; ++a) {
            auto*& l = Label76[std::size_t(labelIndex[a])];
            l = text(r, "", achsen[a], false);
            l->setObjectName(QStringLiteral("Label76_%1").arg(labelIndex[a]));
            Text1[std::size_t(a)] = new QLineEdit(QStringLiteral("0"), r);
            Text1[std::size_t(a)]->setObjectName(QStringLiteral("Text1_%1").arg(a));
            // No Enter action, so Enter here is only a key like code 13.
            Text1[std::size_t(a)]->installEventFilter(new Zahlenfilter(Text1[std::size_t(a)], {}));
            g->addWidget(l, 3 + a, 0);
            g->addWidget(Text1[std::size_t(a)], 3 + a, 1, 1, 2);
        }
        Command3 = knopf(r, "Command3", "Vorschau");
        Command10 = knopf(r, "Command10", "OK");
        Command11 = knopf(r, "Command11", "Abbrechen");
        g->addWidget(Command3, 6, 0, 1, 3);
        auto* okAbbrechen = new QHBoxLayout;
        okAbbrechen->addWidget(Command10);
        okAbbrechen->addWidget(Command11);
        g->addLayout(okAbbrechen, 7, 0, 1, 3);
        // The distance boxes and their buttons wait until a marked point is taken for cloning.
        klonSteuerelementeAktivieren(false);
        befehlsknopf(Command2, [this] { MarkiertenPunktKlonen(); });
        connect(Command3, &QPushButton::clicked, this, [this] { KlonVorschauKlick(0); });
        connect(Command10, &QPushButton::clicked, this, [this] { KlonOKKlick(0); });
        connect(Command11, &QPushButton::clicked, this, [this] { KlonAbbrechenKlick(); });
    }
}

void frmAssiVorschau::zaehlerZeigen()
{
    // Copies the three pick counters of the point choice into the counter labels of the three
    // frames.
    Label56->setText(QString::number(Punktwahl.ZaehlerFreieFassade));
    Label60->setText(QString::number(Punktwahl.ZaehlerBalkonplatte));
    Label77->setText(QString::number(Punktwahl.ZaehlerFreieBauteile));
}

void frmAssiVorschau::klonSteuerelementeAktivieren(bool aktiv)
{
    // Command2 is not in the list, so starting a clone stays possible while the rest is disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Label76[0], Label76[1], Label76[2], Label76[3], Text1[0], Text1[1],
                                                      Text1[2], Command3, Command10, Command11})
        w->setEnabled(aktiv);
}

std::array<std::string, 3> frmAssiVorschau::klonTexte() const
{
    return {Text1[0]->text().toStdString(), Text1[1]->text().toStdString(), Text1[2]->text().toStdString()};
}

std::array<std::string, 3> frmAssiVorschau::plattenTexte() const
{
    return {Text43->text().toStdString(), Text44->text().toStdString(), Text45->text().toStdString()};
}

bool frmAssiVorschau::plattenboxVerlassen(std::size_t i)
{
    // Only a box whose check ends with Melden names its refused value; the message comes from the
    // plate field of the same index.
    if (plattenboxen_[i].Abschliessen() != Pruefbox::Abschluss::Melden) return false;
    Meldung::Zeigen(Knotenwahl::Plattenfeld(i).Meldung());
    return true;
}

// A command waits while a plate box holds a refused value, as for the segment panel's boxes; a
// valid one is the plate's once "Aktualisieren" or "Fertig" takes it.
bool frmAssiVorschau::plattenboxenUebernehmen()
{
    // Outside balcony-plate mode the plate boxes do not hold up any command.
    if (Punktwahl.modus != Knotenwahl::Modus::Balkonplatte) return true;
    for (std::size_t i = 0; i < plattenboxen_.size(); ++i)
        if (!plattenboxen_[i].VorBefehl([this, i] { plattenboxVerlassen(i); },
                                        [i] { Meldung::Zeigen(Knotenwahl::Plattenfeld(i).Meldung()); }))
            return false;
    return true;
}

// Esc puts back what the box stands for, as in the segment panel: the plate's stored value, or
// before there is a plate the value the box was filled with.
void frmAssiVorschau::plattenboxZuruecknehmen(std::size_t i)
{
    Pruefbox& box = plattenboxen_[i];
    // Without a model the stored text is empty, and an empty stored text falls back to the filled
    // value.
    const std::string gespeichert = modell() ? Knotenwahl::BalkonplattenTexte(*modell())[i] : std::string();
    const QString wert = gespeichert.empty() ? box.gefuellt : q(gespeichert);
    // The box is checked again only when taking the value back actually changed it.
    if (box.Zuruecknehmen(wert)) box.Pruefen(Knotenwahl::Plattenfeld(i).Lesen(wert.toStdString()).has_value());
}

// A virtual handler, so that the boxes' focus leaving as the window is torn down reaches no part
// of it that is gone; what leaving runs later goes with its box.
bool frmAssiVorschau::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // A pending tab change takes the event first and eats it.
    if (reiterwechselWartet(objekt, ereignis)) return true;
    const bool esc = ereignis->type() == QEvent::KeyPress &&
                     static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape;
    for (std::size_t i = 0; i < plattenboxen_.size(); ++i) {
        if (plattenboxen_[i].feld != objekt) continue;
        // Every event on a plate box passes through the box's leave handling, which can name a
        // refused value.
        plattenboxen_[i].NachVerlassen(ereignis, [this, i] { plattenboxVerlassen(i); });
        if (esc) {
            plattenboxZuruecknehmen(i);
            // Esc is eaten, so the key filter and the window never see it.
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void frmAssiVorschau::ergebnisZeigen(const Knotenwahl::Ergebnis& e, const std::vector<QWidget*>& boxen)
{
    // Nothing to show on success.
    if (e.ok) return;
    // e.Feld indexes into boxen; -1 or an index past the list moves no focus, and an empty list
    // never moves it.
    if (e.Feld >= 0 && std::size_t(e.Feld) < boxen.size()) boxen[std::size_t(e.Feld)]->setFocus(Qt::OtherFocusReason);
    if (!e.Meldung.empty()) Meldung::Zeigen(e.Meldung);
}

// Frame4 stands in the frame of the mode that shows it, under the mode's own controls.
namespace {
void klonrahmenIn(QFrame* klon, QFrame* rahmen)
{
    // Expects the column layout of the mode frames built above, ending with the stretch and the
    // end button.
    auto* v = static_cast<QVBoxLayout*>(rahmen->layout());
    if (klon->parentWidget() != rahmen) klon->setParent(rahmen);
    // Removing first keeps a single entry when Frame4 is already in this frame; the insert then
    // puts it right above the last two items.
    v->removeWidget(klon);
    v->insertWidget(v->count() - 2, klon); // above the stretch and the end button
    // Changing the parent hides a widget in Qt, so Frame4 is shown again.
    klon->show();
    klon->raise();
}
} // namespace

// --- spheres -----------------------------------------------------------------------------------------

void frmAssiVorschau::KnotenMarkieren()
{
    // Points are marked only when a model exists, but the counters are refreshed in any case.
    if (modell()) Punktwahl.KnotenMarkieren(*modell(), *player_);
    zaehlerZeigen();
}

void frmAssiVorschau::KnotenEntmarkieren()
{
    Punktwahl.KnotenEntmarkieren(*player_);
    klonSteuerelementeAktivieren(false);
}

// A mode's end: only while its frame shows, the clone frame and cloning go, then the frame and
// the spheres.
void frmAssiVorschau::modusBeenden(QFrame* rahmen)
{
    // Acts only while the mode's frame is shown, so ending a mode that is not open changes
    // nothing.
    if (rahmen->isHidden()) return;
    Frame4->hide();
    KlonAbbrechenKlick();
    rahmen->hide();
    KnotenEntmarkieren();
    Punktwahl.modus = Knotenwahl::Modus::Standard;
}

// A mode's Reset: its picks blue again and its counter 0.
void frmAssiVorschau::zuruecksetzen(Knotenwahl::Modus modus)
{
    // The mode is set before Reset, so Reset clears that mode's picks.
    Punktwahl.modus = modus;
    Punktwahl.Reset(*player_);
    zaehlerZeigen();
}

// --- free facade ----------------------------------------------------------------------------------------

void frmAssiVorschau::FreieFassadeEinfuegen()
{
    const DialogKamera kamera(modell());
    // Ends whatever mode is open, then shows this one's frame with the clone frame inside it.
    StandardModus();
    FrameFreieFassade->show();
    FrameFreieFassade->raise();
    klonrahmenIn(Frame4, FrameFreieFassade);
    // The mode is set before the spheres are marked, so marking applies to free-facade picking.
    Punktwahl.modus = Knotenwahl::Modus::FreieFassade;
    KnotenMarkieren();
}

void frmAssiVorschau::HideFrameFreieFassade() { modusBeenden(FrameFreieFassade); }

void frmAssiVorschau::Command47_Click() { zuruecksetzen(Knotenwahl::Modus::FreieFassade); }

void frmAssiVorschau::Command48_Click()
{
    if (!modell()) return;
    const Knotenwahl::Ergebnis e = Punktwahl.FreieFassadeFertig(*modell());
    // Success returns to standard mode; a failure keeps the mode and shows its message, with no
    // box to focus.
    if (e.ok) StandardModus();
    ergebnisZeigen(e, {});
}

// --- free parts ----------------------------------------------------------------------------------------

void frmAssiVorschau::FreieBauteileEinfuegen()
{
    const DialogKamera kamera(modell());
    StandardModus();
    FrameFreieBauteile->show();
    FrameFreieBauteile->raise();
    // The part types are filled once, on the first entry into this mode.
    if (CmbFreieBauteilArten->count() == 0)
        for (const FreieBauteilArt& art : FreieBauteilArten::Alle()) CmbFreieBauteilArten->addItem(tr_(art.Eintrag));
    // The texture list follows the texture table; its choice stays.
    const int gewaehlt = std::max(0, ComboTex->currentIndex());
    ComboTex->clear();
    ComboTex->addItem(tr_("<Standard>"));
    ComboTex->addItem(tr_("<kein>"));
    // Row k of the list shows texture k-1 of the table, starting at table index 1 and bounded by
    // both the count and the table size.
    for (std::int32_t i = 1; i <= T::AnzahlTexturen && std::size_t(i) < T::WintergartenTexturen.size(); ++i)
        ComboTex->addItem(q(T::WintergartenTexturen[std::size_t(i)][0]));
    ComboTex->setCurrentIndex(std::min(gewaehlt, ComboTex->count() - 1));
    Punktwahl.modus = Knotenwahl::Modus::FreieBauteile;
    // On the first entry no type is known yet, so the first type is chosen and set up.
    if (KennungFreiesBauteilArt.empty()) {
        CmbFreieBauteilArten->setCurrentIndex(0);
        CmbFreieBauteilArten_Click();
    }
    klonrahmenIn(Frame4, FrameFreieBauteile);
    KnotenMarkieren();
}

void frmAssiVorschau::HideFrameFreieBauteile() { modusBeenden(FrameFreieBauteile); }

void frmAssiVorschau::CmbFreieBauteilArten_Click()
{
    // A new type first clears the picks and sets the counter back to 0.
    Command13_Click();
    for (QWidget* w : std::initializer_list<QWidget*>{Label64[13], Label64[14], Label64[15], Label64[16], Label64[17],
                                                      Label64[20], Label64[21], Label77, Command12, Command13})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboTex, ImageTex, LabelTransparenz, txtTransparenz}) w->hide();
    const FreieBauteilArt* art = FreieBauteilArten::ZumEintrag(CmbFreieBauteilArten->currentText().toStdString());
    // For an entry that is not known, the controls stay enabled and the previous type id stays.
    if (!art) return;
    // The point count fills the gap in "Klicken sie … die Punkte"; this same label text is later
    // handed to the finishing step.
    Label64[15]->setText(QString::fromUtf8(art->Punkte));
    Label64[17]->setText(tr_(art->Hinweis));
    KennungFreiesBauteilArt = art->Kennung;
    if (KennungFreiesBauteilArt == "FreiesBauteil_Glas") {
        for (QWidget* w : std::initializer_list<QWidget*>{ComboTex, ImageTex, LabelTransparenz, txtTransparenz}) w->show();
        ComboTex_Click();
    }
}

void frmAssiVorschau::ComboTex_Click()
{
    const int k = ComboTex->currentIndex();
    ImageTex->clear();
    // Rows 0 (<Standard>) and 1 (<kein>) have no picture. Row k ≥ 2 loads table row k-1's second
    // column plus ".BMP" from the texture folder; for example row 2 reads table row 1.
    if (k >= 2 && std::size_t(k - 1) < T::WintergartenTexturen.size()) {
        const auto datei = std::filesystem::path(T::TexturPfad) / (T::WintergartenTexturen[std::size_t(k - 1)][1] + ".BMP");
        ImageTex->setPixmap(QPixmap::fromImage(Bilddatei::Lesen(q(datei.string()))));
    }
    // Transparency shows for every choice except <Standard>, and only while the texture list
    // itself is shown.
    LabelTransparenz->setVisible(k != 0 && !ComboTex->isHidden());
    txtTransparenz->setVisible(k != 0 && !ComboTex->isHidden());
}

void frmAssiVorschau::Command13_Click() { zuruecksetzen(Knotenwahl::Modus::FreieBauteile); }

void frmAssiVorschau::Command12_Click()
{
    if (!modell()) return;
    // Sets the mode again, so finishing always works as a free part.
    Punktwahl.modus = Knotenwahl::Modus::FreieBauteile;
    const Knotenwahl::Ergebnis e =
        Punktwahl.FreiesBauteilFertig(*modell(), *player_, KennungFreiesBauteilArt, Label64[15]->text().toStdString(),
                                      std::max(0, ComboTex->currentIndex()), txtTransparenz->text().toStdString());
    zaehlerZeigen();
    // The only box that can take the focus here is the transparency box.
    ergebnisZeigen(e, {txtTransparenz});
}

// --- balcony plate -------------------------------------------------------------------------------------

void frmAssiVorschau::plattenZustand(bool neu)
{
    // A new plate shows the picking controls and the clone frame and hides Aktualisieren; an
    // existing plate shows Aktualisieren only.
    for (QWidget* w : std::initializer_list<QWidget*>{Command49, Command50, Label60, Label64[0], Label64[1], Label64[2],
                                                      Label64[3]})
        w->setVisible(neu);
    Command52->setVisible(!neu);
    if (neu) klonrahmenIn(Frame4, FrameBalkonplatte);
    else Frame4->hide();
}

void frmAssiVorschau::BalkonplatteEinfuegen()
{
    if (!modell()) return;
    const DialogKamera kamera(modell());
    StandardModus();
    FrameBalkonplatte->show();
    FrameBalkonplatte->raise();
    Punktwahl.modus = Knotenwahl::Modus::Balkonplatte;
    // The mode counts as new only while the model has no balcony.
    const bool neu = modell()->Balkone.Count() == 0;
    if (!neu) {
        // With a plate present the boxes take its stored values, and no spheres are marked.
        const auto texte = Knotenwahl::BalkonplattenTexte(*modell());
        for (std::size_t i = 0; i < texte.size(); ++i) plattenboxen_[i].Fuellen(q(texte[i]));
    } else {
        // Before there is a plate, Esc returns a box to what it held as the mode began.
        for (Pruefbox& box : plattenboxen_) box.gefuellt = box.feld->text();
        KnotenMarkieren();
    }
    plattenZustand(neu);
}

void frmAssiVorschau::HideFrameBalkonplatte() { modusBeenden(FrameBalkonplatte); }

void frmAssiVorschau::Command50_Click() { zuruecksetzen(Knotenwahl::Modus::Balkonplatte); }

void frmAssiVorschau::Command49_Click()
{
    if (!modell()) return;
    // Reads the three values from the plate boxes' current texts.
    const Knotenwahl::Ergebnis e = Punktwahl.BalkonplatteFertig(*modell(), plattenTexte());
    if (e.ok) {
        // The spheres and the picks stay until the mode ends; cloning is over.
        KlonAbbrechenKlick();
        plattenZustand(false);
    }
    // A refused value is shown in its box, whether or not the plate was built.
    plattenErgebnisZeigen(e);
}

void frmAssiVorschau::Command52_Click()
{
    if (!modell()) return;
    // Rebuilds the existing plate from the boxes' current values.
    plattenErgebnisZeigen(Knotenwahl::BalkonplatteAktualisieren(*modell(), plattenTexte()));
}

// A refused plate value shows red in its box, as while typing.
void frmAssiVorschau::plattenErgebnisZeigen(const Knotenwahl::Ergebnis& e)
{
    // e.Feld uses the same order as the boxes: 0 is the height, 1 the thickness, 2 the outline
    // offset.
    if (!e.ok && e.Feld >= 0 && std::size_t(e.Feld) < plattenboxen_.size())
        plattenboxen_[std::size_t(e.Feld)].Zeigen(Pruefbox::Pruefung::Ungueltig);
    ergebnisZeigen(e, {Text43, Text44, Text45});
}

void frmAssiVorschau::BalkonplatteLoeschen()
{
    // Deletes the plates when a model exists, then returns to standard mode in any case.
    if (modell()) Knotenwahl::BalkonplattenLoeschen(*modell());
    StandardModus();
}

// --- point cloning -------------------------------------------------------------------------------------

void frmAssiVorschau::MarkiertenPunktKlonen()
{
    const Knotenwahl::Ergebnis e = Punktwahl.KlonStarten();
    // The distance boxes open only once a marked point is taken.
    if (e.ok) klonSteuerelementeAktivieren(true);
    ergebnisZeigen(e, {});
}

void frmAssiVorschau::KlonVorschauKlick(std::int32_t)
{
    if (!modell()) return;
    // A refused distance puts the focus on its box.
    ergebnisZeigen(Punktwahl.KlonVorschau(*modell(), *player_, klonTexte()), {Text1[0], Text1[1], Text1[2]});
}

void frmAssiVorschau::KlonOKKlick(std::int32_t)
{
    if (!modell()) return;
    const Knotenwahl::Ergebnis e = Punktwahl.KlonOK(*modell(), *player_, klonTexte());
    // After a successful clone the controls close again; the counters are refreshed either way.
    if (e.ok) klonSteuerelementeAktivieren(false);
    zaehlerZeigen();
    ergebnisZeigen(e, {Text1[0], Text1[1], Text1[2]});
}

void frmAssiVorschau::KlonAbbrechenKlick()
{
    // The controls close before the clone is cancelled in the player.
    klonSteuerelementeAktivieren(false);
    Punktwahl.KlonAbbrechen(*player_);
}
