/*
 * The glazing-bar dialog, kept as one shared instance in a QPointer. It is created on first use
 * and deleted when the program state is reset. Its box Bild is registered as the Sprossenbild
 * view, so the window builder draws into it, and Picture1 displays it and passes click coordinates
 * to Arbeit. A click selects a bar and places one scroll bar, whose values are millimetres.
 * Dragging only shows the two distance boxes; a release or a step change calls Arbeit.Verschieben
 * through frmmain::BefehlAusfuehren. ScrollSperre and a signal blocker keep the dialog's own
 * setting of range and value from moving anything.
 */
#include "ui/windowdialogs/frmSprossenbild.h"

#include "core/FunktionenUebersetzung.h"
#include "core/frmmain.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/Programmzustand.h"
#include "ui/windowdialogs/BildflaecheAnzeige.h"
#include "windows/FeDiFunktionenFenster.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// The loaded dialog; a reset of the program's state unloads it, so the next use loads a fresh one.
QPointer<frmSprossenbild>& geladen()
{
    // The static is initialised only once, so Entladen is registered with Programmzustand exactly
    // once, on the first call.
    static QPointer<frmSprossenbild> dialog = [] {
        Programmzustand::Anmelden(&frmSprossenbild::Entladen);
        return QPointer<frmSprossenbild>{};
    }();
    return dialog;
}

QString ue(const char* text) { return QString::fromStdString(Funktionen::Uebersetze(text)); }

// Scroll bars are 195 twips thick, the distance boxes 495 × 285.
constexpr int Dicke = 195 / 15;
// At 15 twips per pixel, this is a 13 px bar and 33 × 19 px boxes.
constexpr int BoxBreite = 495 / 15, BoxHoehe = 285 / 15;

} // namespace

frmSprossenbild::frmSprossenbild(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmSprossenbild");
    setWindowTitle(ue("Sprossenmaße anpassen"));
    setFixedSize(10125 / 15, 10485 / 15);
    // The builder draws glazing-bar views into Bild as long as this pointer stays set; the
    // destructor clears it.
    FeDiFunktionen::Vorschaubilder().Sprossenbild = &Bild;

    Picture1 = new BildflaecheAnzeige(Bild, this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(60 / 15, 60 / 15, 10000 / 15, 10000 / 15);
    // The bars and the distance boxes are children of Picture1, so their positions use the same
    // pixel coordinates that Picture1->Pixel returns.
    HScroll1 = new QScrollBar(Qt::Horizontal, Picture1);
    HScroll1->setObjectName("HScroll1");
    VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
    VScroll1->setObjectName("VScroll1");
    // A step of 1 and a page of 10 make an arrow click move 1 mm and a track click move 10 mm.
    for (auto* s : {HScroll1, VScroll1}) {
        s->setSingleStep(1);
        s->setPageStep(10);
        s->hide();
        // While the thumb is dragged, only the distances are shown; nothing is moved.
        connect(s, &QScrollBar::sliderMoved, this, [this, s](int wert) { Scroll(s, wert); });
        // A change outside a drag, and the end of a drag, move the bar.
        connect(s, &QScrollBar::valueChanged, this, [this, s](int wert) {
            // valueChanged also fires during a drag; testing isSliderDown keeps those values from
            // moving the bar before it is released.
            if (!s->isSliderDown()) Change(s, wert);
        });
        connect(s, &QScrollBar::sliderReleased, this, [this, s] { Change(s, s->value()); });
    }
    // Both distance boxes start hidden and read-only; Scroll fills them and shows them.
    for (auto** t : {&Text1, &Text2}) {
        *t = new QLineEdit(Picture1);
        (*t)->setReadOnly(true);
        (*t)->setStyleSheet("background-color: #FFFF80;");
        (*t)->resize(BoxBreite, BoxHoehe);
        (*t)->hide();
    }
    Text1->setObjectName("Text1");
    Text2->setObjectName("Text2");
    Command3 = new QPushButton(ue("OK"), this);
    Command3->setObjectName("Command3");
    Command3->setGeometry(8820 / 15, 10140 / 15, 1275 / 15, 315 / 15);
    Command3->setAutoDefault(false);
    connect(Command3, &QPushButton::clicked, this,
            [this] { frmmain::BefehlAusfuehren("frmSprossenbild.Command3_Click", [this] { Command3_Click(); }); });
    connect(Picture1, &BildflaecheAnzeige::geklickt, this, [this](float x, float y) {
        frmmain::BefehlAusfuehren("frmSprossenbild.Picture1_Click", [&] { Picture1_Click(x, y); });
    });
}

frmSprossenbild::~frmSprossenbild()
{
    // The view is cleared only if it still points at this dialog's box.
    if (FeDiFunktionen::Vorschaubilder().Sprossenbild == &Bild) FeDiFunktionen::Vorschaubilder().Sprossenbild = nullptr;
}

frmSprossenbild& frmSprossenbild::Geladen(QWidget* besitzer)
{
    auto& d = geladen();
    // The dialog belongs to besitzer's top-level window, or to none when besitzer is null.
    if (!d) d = new frmSprossenbild(besitzer ? besitzer->window() : nullptr);
    return *d;
}

bool frmSprossenbild::IstGeladen() { return !geladen().isNull(); }

// Deleting a null pointer does nothing, and the QPointer becomes null after the delete, so the
// next Geladen builds a new dialog.
void frmSprossenbild::Entladen() { delete geladen().data(); }

void frmSprossenbild::Zeigen(QWidget* besitzer, std::int32_t positionsId, std::int32_t zubehoerId,
                             const std::string& feldOrt)
{
    frmSprossenbild& d = Geladen(besitzer);
    // exec blocks until OK or the close box; the dialog stays loaded afterwards.
    d.Aktivieren(positionsId, zubehoerId, feldOrt);
    d.exec();
}

void frmSprossenbild::Aktivieren(std::int32_t positionsId, std::int32_t zubehoerId, const std::string& feldOrt)
{
    // The scroll bars and boxes of a previous use are hidden before the new accessory's bars are
    // marked.
    HScroll1->hide();
    VScroll1->hide();
    Text1->hide();
    Text2->hide();
    Arbeit.Aktivieren(positionsId, zubehoerId, feldOrt);
    Picture1->update();
}

// Example: a vertical bar at −250 gives 250 mm; a horizontal value passes through unchanged.
int frmSprossenbild::millimeter(QScrollBar* schieber, int wert) const { return schieber == VScroll1 ? -wert : wert; }

void frmSprossenbild::Picture1_Click(float x, float y)
{
    // Clicks do nothing when there are no movable points.
    if (Arbeit.Verschiebepunkte.Count() == 0) return;
    HScroll1->hide();
    VScroll1->hide();
    Arbeit.Klick(x, y);
    schieberZeigen();
    Picture1->update();
}

// The selected point's scroll bar at its place; its range and value set under the lock.
void frmSprossenbild::schieberZeigen()
{
    if (!Arbeit.Schieberegler) return;
    const auto& s = *Arbeit.Schieberegler;
    QScrollBar* schieber = s.waagrecht ? HScroll1 : VScroll1;
    if (s.waagrecht) {
        const QPointF p = Picture1->Pixel(s.links, s.oben);
        // The horizontal bar starts at the selected bar's top-left corner and is as wide as its
        // length in pixels. The boxes sit one box height below it.
        HScroll1->setGeometry(int(p.x()), int(p.y()), int(Picture1->PixelBreite(s.laenge)), Dicke);
        Text1->move(Text1->x(), HScroll1->y() + BoxHoehe);
        Text2->move(Text2->x(), Text1->y());
    } else {
        const QPointF p = Picture1->Pixel(s.rechts, s.oben);
        // The vertical bar hangs from the selected bar's top-right corner, drawn to the left of
        // that edge by its own thickness. The boxes stand just to its right.
        VScroll1->setGeometry(int(p.x()) - Dicke, int(p.y()), Dicke, int(Picture1->PixelHoehe(-s.laenge)));
        Text1->move(VScroll1->x() + Dicke, Text1->y());
        Text2->move(Text1->x(), Text2->y());
    }
    {
        // ScrollSperre is held for this block, and the blocker silences the bar's signals, so
        // setting the range and value neither shows distances nor moves the glazing bar.
        const platform::FlaggeSolange sperre(ScrollSperre);
        const QSignalBlocker ruhe(schieber);
        if (s.waagrecht) {
            schieber->setRange(s.minimum, s.maximum);
            schieber->setValue(s.wert);
        } else {
            // Qt's vertical bar grows downward: its values are the negated millimetres.
            schieber->setRange(-s.minimum, -s.maximum);
            schieber->setValue(-s.wert);
        }
    }
    schieber->show();
}

void frmSprossenbild::Scroll(QScrollBar* schieber, int wert)
{
    if (ScrollSperre || !Arbeit.Schieberegler) return;
    // Dragging only asks Arbeit for the two distances at that millimetre value; nothing is
    // written.
    const auto a = Arbeit.AbstaendeBeimZiehen(millimeter(schieber, wert));
    Text1->setText(QString::fromStdString(a.text1));
    Text2->setText(QString::fromStdString(a.text2));
    if (schieber == HScroll1) {
        // Each box is centred on its distance's midpoint along the bar's direction: 33 / 2 = 16 px
        // to the left of the point.
        Text1->move(int(Picture1->Pixel(a.mitte1, 0).x()) - BoxBreite / 2, Text1->y());
        Text2->move(int(Picture1->Pixel(a.mitte2, 0).x()) - BoxBreite / 2, Text2->y());
    } else {
        Text1->move(Text1->x(), int(Picture1->Pixel(0, a.mitte1).y()) - BoxHoehe / 2);
        Text2->move(Text2->x(), int(Picture1->Pixel(0, a.mitte2).y()) - BoxHoehe / 2);
    }
    Text1->show();
    Text2->show();
}

void frmSprossenbild::Change(QScrollBar* schieber, int wert)
{
    // The boxes are hidden even when the lock is set; only the move is skipped.
    Text1->hide();
    Text2->hide();
    if (ScrollSperre) return;
    // The move runs as a named command, then the picture is repainted.
    frmmain::BefehlAusfuehren("frmSprossenbild.Change", [&] { Arbeit.Verschieben(millimeter(schieber, wert)); });
    Picture1->update();
}

void frmSprossenbild::Command3_Click()
{
    // Hiding keeps the dialog loaded for the next Zeigen; done(Accepted) ends the exec in Zeigen.
    hide();
    QDialog::done(QDialog::Accepted);
}
