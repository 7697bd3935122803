/*
 * Builds the segment choice dialog: two group boxes each hold three icon lists, filled from the
 * entries Segmentwahl reads, plus two angle boxes and an offset box. Selecting in one list clears
 * the other five, so at most one model is selected. OK sends that model and the three box texts
 * through Segmentwahl::WerteUebernehmen and stores the result in Ergebnis before accepting.
 * Waehlen runs the dialog modally and returns Ergebnis, and SegmentAusWahlHinzufuegen hands it to
 * Segmentwahl::Hinzufuegen. Each box selects its text on focus and is checked by
 * Pruefbox::NachVerlassen for its other events.
 */
#include "ui/common/Bilddatei.h"
#include "ui/segment/frmSegmentwahl.h"

#include "ui/common/Pruefbox.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/common/StringoperationenDialoge.h"

#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <string>
#include <vector>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Places are given in twips as the dialog was drawn; 15 twips make a pixel at 96 dpi.
QRect twips(int links, int oben, int breite, int hoehe)
{
    // Integer division truncates, so a place that is not a multiple of 15 loses up to 14 twips;
    // the lists' twips(90, 870, 2385, 8055) gives (6, 58, 159, 537).
    return {links / 15, oben / 15, breite / 15, hoehe / 15};
}

// W must take (text, parent) in its constructor, which QGroupBox and QPushButton both do.
template <class W>
W* neu(QWidget* eltern, const char* name, const QString& text, QRect platz)
{
    auto* w = new W(text, eltern);
    w->setObjectName(name);
    w->setGeometry(platz);
    return w;
}

// Only the position comes from twips; the size follows the text, so a later font change needs
// another adjustSize.
QLabel* beschriftung(QWidget* eltern, const char* name, const char* text, int links, int oben)
{
    auto* l = new QLabel(QString::fromUtf8(text), eltern);
    l->setObjectName(name);
    l->adjustSize();
    l->move(links / 15, oben / 15);
    return l;
}

// The picture size of the lists; the pictures of Graphics/Segmente are drawn in this size.
const QSize Bildgroesse(128, 96);

// All six lists share top and size and differ only in their left edge; each grid cell is the
// picture plus room for the caption, 140 × 130 pixels.
QListWidget* bilderliste(QWidget* eltern, const char* name, int links)
{
    auto* l = new QListWidget(eltern);
    l->setObjectName(name);
    l->setGeometry(twips(links, 870, 2385, 8055));
    l->setViewMode(QListView::IconMode);
    l->setIconSize(Bildgroesse);
    l->setGridSize(QSize(Bildgroesse.width() + 12, Bildgroesse.height() + 34));
    l->setMovement(QListView::Static);
    l->setResizeMode(QListView::Adjust);
    l->setWordWrap(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

QLineEdit* wertfeld(QWidget* eltern, const char* name, QRect platz)
{
    auto* t = new QLineEdit(QStringLiteral("0"), eltern);
    t->setObjectName(name);
    t->setGeometry(platz);
    t->setAlignment(Qt::AlignRight);
    return t;
}

// The placeholder when even nopic.bmp cannot be loaded: a framed empty field.
QPixmap leeresBild()
{
    // The frame is drawn to width-1 and height-1, so its lines stay inside the 128 × 96 pixmap.
    QPixmap p(Bildgroesse);
    p.fill(Qt::white);
    QPainter m(&p);
    m.setPen(Qt::gray);
    m.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return p;
}

} // namespace

// The fixed size is 992 × 705 pixels.
frmSegmentwahl::frmSegmentwahl(QWidget* besitzer) : QDialog(besitzer)
{
    setObjectName("frmSegmentwahl");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(14880 / 15, 10575 / 15);
    QFont kopfSchrift(QStringLiteral("Arial"), 10, QFont::Bold);

    Frame1 = neu<QGroupBox>(this, "Frame1", QString::fromUtf8("LINKS hinzufügen"), twips(30, 0, 7365, 9435));
    Frame2 = neu<QGroupBox>(this, "Frame2", QString::fromUtf8("RECHTS hinzufügen"), twips(7500, 0, 7365, 9435));
    // Only the captions are large: a style sheet's font is not handed down to the contents.
    for (auto* f : {Frame1, Frame2}) f->setStyleSheet(QStringLiteral("QGroupBox { font: bold 12pt \"Arial\"; }"));

    Label6 = beschriftung(Frame1, "Label6", "Mittelsegmente:", 120, 570);
    Label1 = beschriftung(Frame1, "Label1", "Endsegmente:", 2550, 570);
    Label5 = beschriftung(Frame1, "Label5", "Ecksegmente:", 4980, 570);
    Label11 = beschriftung(Frame2, "Label11", "Mittelsegmente:", 120, 570);
    Label10 = beschriftung(Frame2, "Label10", "Endsegmente:", 2520, 570);
    Label9 = beschriftung(Frame2, "Label9", "Ecksegmente:", 4920, 570);
    // The bold font is set after creation, so each label is measured again for the wider text.
    for (auto* l : {Label6, Label1, Label5, Label11, Label10, Label9}) {
        l->setFont(kopfSchrift);
        l->adjustSize();
    }

    ListViewLinksMitte = bilderliste(Frame1, "ListViewLinksMitte", 90);
    ListViewLinksEnde = bilderliste(Frame1, "ListViewLinksEnde", 2490);
    ListViewLinksEcke = bilderliste(Frame1, "ListViewLinksEcke", 4890);
    ListViewRechtsMitte = bilderliste(Frame2, "ListViewRechtsMitte", 90);
    ListViewRechtsEnde = bilderliste(Frame2, "ListViewRechtsEnde", 2490);
    ListViewRechtsEcke = bilderliste(Frame2, "ListViewRechtsEcke", 4890);

    // Only the y of these labels counts; their x is replaced below to end at the box.
    Label38 = beschriftung(Frame1, "Label38", "Zusätzliche Richtungsänderung rechtsherum um", 1740, 9030);
    Text1 = wertfeld(Frame1, "Text1", twips(5400, 8970, 615, 285));
    Label3 = beschriftung(Frame1, "Label3", "°", 6060, 9030);
    Label39 = beschriftung(Frame2, "Label39", "Zusätzliche Richtungsänderung linksherum um", 1800, 9030);
    Text2 = wertfeld(Frame2, "Text2", twips(5430, 8970, 615, 285));
    Label4 = beschriftung(Frame2, "Label4", "°", 6090, 9030);

    Frame3 = new QWidget(this);
    Frame3->setObjectName("Frame3");
    Frame3->setGeometry(twips(5250, 9420, 4485, 615));
    Label36 = beschriftung(Frame3, "Label36", "Versatz nach vorne:", 450, 240);
    Text3 = wertfeld(Frame3, "Text3", twips(2190, 210, 675, 285));
    Label37 = beschriftung(Frame3, "Label37", "mm", 2970, 240);
    // The texts after the angle boxes end at the box.
    Label38->move(Text1->x() - Label38->width() - 4, Label38->y());
    Label39->move(Text2->x() - Label39->width() - 4, Label39->y());
    Label36->move(Text3->x() - Label36->width() - 4, Label36->y());

    Command1 = neu<QPushButton>(this, "Command1", QStringLiteral("OK"), twips(5940, 10140, 1455, 375));
    Command2 = neu<QPushButton>(this, "Command2", QStringLiteral("Abbrechen"), twips(7530, 10140, 1455, 375));
    Command1->setDefault(true);
    Command2->setAutoDefault(false);

    // Each pair links one widget to the next, so the 11 widgets take 10 setTabOrder calls.
    QWidget* reihenfolge[] = {ListViewLinksMitte, ListViewLinksEnde, ListViewLinksEcke, ListViewRechtsMitte,
                              ListViewRechtsEnde, ListViewRechtsEcke, Text1, Text2, Text3, Command1, Command2};
    for (std::size_t i = 1; i < std::size(reihenfolge); ++i) setTabOrder(reihenfolge[i - 1], reihenfolge[i]);

    for (auto* liste : Listen()) {
        connect(liste, &QListWidget::itemSelectionChanged, this, [this, liste] {
            // A list whose selection became empty clears nothing, so deselecting never touches the
            // other lists.
            if (!liste->selectedItems().isEmpty()) AlleNothingAusser(liste);
        });
        // A double-click on a model acts as OK.
        connect(liste, &QListWidget::itemDoubleClicked, this, &frmSegmentwahl::Command1_Click);
    }
    for (auto* box : {Text1, Text2, Text3}) box->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmSegmentwahl::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSegmentwahl::Command2_Click);

    // Runs last, because it translates the widgets and fills the lists, which must already exist.
    Form_Load();
}

std::array<QListWidget*, 6> frmSegmentwahl::Listen() const
{
    return {ListViewLinksMitte, ListViewLinksEnde, ListViewLinksEcke,
            ListViewRechtsMitte, ListViewRechtsEnde, ListViewRechtsEcke};
}

void frmSegmentwahl::Form_Load()
{
    Funktionen::FormUebersetzen(this);
    setWindowTitle(q(Funktionen::Uebersetze("Segmentauswahl")));
    std::vector<std::string> fehler;
    for (int i = 0; i < 6; ++i) {
        auto f = FuelleListView(i);
        fehler.insert(fehler.end(), f.begin(), f.end());
    }
    // One message for all faults of the file, not one box per missing picture.
    if (!fehler.empty()) {
        std::string text;
        // The first fault gets no leading newline; each later one is put on its own line.
        for (const auto& f : fehler) text += (text.empty() ? "" : "\n") + f;
        Meldung::Zeigen(text, "", Meldung::Art::Warnung);
    }
    ListViewLinksMitte->setFocus();
}

std::vector<std::string> frmSegmentwahl::FuelleListView(int i)
{
    // Listen() and Segmentwahl::Listen() share one order, so list i shows the entries of
    // definition i.
    QListWidget* liste = Listen()[i];
    liste->clear();
    auto gelesen = Segmentwahl::ListeLesen(Segmentwahl::IniPfad(), Segmentwahl::Listen()[i]);
    QPixmap platzhalter;
    for (const auto& e : gelesen.eintraege) {
        const std::string pfad = Segmentwahl::BildPfad(e.Bitmap);
        QPixmap bild;
        if (!QFile::exists(q(pfad))) {
            gelesen.fehler.push_back(pfad + " " + Funktionen::Uebersetze("nicht gefunden") + ".");
        } else if (bild = QPixmap::fromImage(Bilddatei::Lesen(q(pfad))); bild.isNull()) {
            gelesen.fehler.push_back(pfad + " " + Funktionen::Uebersetze("ist kein lesbares Bild") + ".");
        }
        if (bild.isNull()) {
            // The placeholder is loaded at most once per list: on first need, and if loading
            // fails, the drawn leeresBild takes its place, which is never null.
            if (platzhalter.isNull() && (platzhalter = QPixmap::fromImage(Bilddatei::Lesen(q(Segmentwahl::Platzhalter())))).isNull()) platzhalter = leeresBild();
            bild = platzhalter;
        }
        // Scaled to fit 128 × 96 with its aspect kept: a 256 × 128 picture becomes 128 × 64. The
        // Typ stored under UserRole is what Command1_Click reads back.
        auto* eintrag = new QListWidgetItem(QIcon(bild.scaled(Bildgroesse, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
                                            q(e.Bezeichnung), liste);
        eintrag->setData(Qt::UserRole, q(e.Typ));
        eintrag->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    frmGemeinsam::rasterFuerBeschriftungen(liste, Bildgroesse);
    // With no selection and no current item, OK finds nothing chosen until the user picks a model.
    liste->clearSelection();
    liste->setCurrentItem(nullptr);
    return gelesen.fehler;
}

void frmSegmentwahl::AlleNothingAusser(QListWidget* behalten)
{
    for (auto* liste : Listen())
        if (liste != behalten) {
            // Blocked, so clearing this list does not raise its itemSelectionChanged and run this
            // method again.
            const QSignalBlocker sperre(liste);
            liste->clearSelection();
            liste->setCurrentItem(nullptr);
        }
}

// Takes the first list that has a selection; since selecting clears the others, there is at most
// one.
void frmSegmentwahl::Command1_Click()
{
    const auto listen = Listen();
    for (int i = 0; i < 6; ++i) {
        const auto gewaehlt = listen[i]->selectedItems();
        if (gewaehlt.isEmpty()) continue;
        Segmentwahl::Wahl wahl;
        wahl.wo = Segmentwahl::Listen()[i].seite;
        wahl.Typ = gewaehlt.first()->data(Qt::UserRole).toString().toStdString();
        std::string meldung;
        const int fehler = Segmentwahl::WerteUebernehmen(Text1->text().toStdString(), Text2->text().toStdString(),
                                                         Text3->text().toStdString(), wahl, meldung);
        if (fehler != 0) {
            // WerteUebernehmen returns 0 on success; 1 and 2 name Text1 and Text2, and any other
            // non-zero value falls to Text3. The focus moves before the message.
            QLineEdit* box = fehler == 1 ? Text1 : fehler == 2 ? Text2 : Text3;
            box->setFocus();
            Meldung::Zeigen(meldung);
            return;
        }
        // Ergebnis is set only on this path, right before accept.
        Ergebnis = wahl;
        accept();
        return;
    }
    // Nothing chosen: the dialog stays open.
}

// Ergebnis stays empty, so Waehlen returns nothing.
void frmSegmentwahl::Command2_Click() { reject(); }

bool frmSegmentwahl::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* box = qobject_cast<QLineEdit*>(objekt);
    if (box && ereignis->type() == QEvent::FocusIn) {
        // The selection waits for a zero timer so that it runs after the focus change; with the
        // box as context, it is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { Stringoperationen::TextMarkieren(box); });
    } else if (box) {
        // All other events of a box go to NachVerlassen, which calls the range check when it
        // decides the box was left.
        Pruefbox::NachVerlassen(ereignis, box, [this, box] { return Bereichspruefung(box); });
    }
    // The base result is always returned, so the boxes still get every event.
    return QDialog::eventFilter(objekt, ereignis);
}

bool frmSegmentwahl::Bereichspruefung(QLineEdit* box)
{
    // Checked after the click that moved the focus: a dialog closed by it, or a box that got the
    // focus back from OK's own check, needs no second message (NachVerlassen, which gives a
    // refused box its focus back).
    const Eingabefeld& feld = Segmentwahl::Feld(box == Text1 ? 1 : box == Text2 ? 2 : 3);
    // A text the field accepts needs no message.
    if (feld.Lesen(box->text().toStdString())) return false;
    Meldung::Zeigen(feld.Meldung());
    return true;
}

std::optional<Segmentwahl::Wahl> frmSegmentwahl::Waehlen(QWidget* besitzer)
{
    frmSegmentwahl dialog(besitzer);
    // Only an accepted dialog returns Ergebnis, which OK filled just before accepting.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Ergebnis;
}

bool SegmentAusWahlHinzufuegen(QWidget* besitzer)
{
    auto& wg = TALVDeklarationen::Wintergarten;
    // Without a conservatory the dialog is not even shown.
    if (!wg) return false;
    const auto wahl = frmSegmentwahl::Waehlen(besitzer);
    if (!wahl) return false;
    try {
        return Segmentwahl::Hinzufuegen(*wg, *wahl);
    } catch (const std::exception& e) {
        // Any std::exception from adding is shown as an error with its text, and counts as no
        // segment added.
        Meldung::Zeigen(Funktionen::Uebersetze("Fehler in SegmentHinzufügen") + ": " + e.what(), "", Meldung::Art::Fehler);
        return false;
    }
}
