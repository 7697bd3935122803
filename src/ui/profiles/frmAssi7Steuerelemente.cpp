// The controls of frmAssi7, placed in twips as the dialog was laid out, and its tab order.
#include "ui/profiles/frmAssi7.h"
#include "profiles/Profilrollen.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frmGemeinsam::platziere;

// The library's pictures are compiled in; a static library registers them itself.
static void bilderRegistrieren() { Q_INIT_RESOURCE(profiles); }

namespace {

// Titles are decoded as UTF-8 because they carry umlauts; Frame6 passes an empty title.
QGroupBox* rahmen(QWidget* eltern, const char* name, const char* titel, int links, int oben, int breite, int hoehe)
{
    auto* f = frmGemeinsam::steuerelement<QGroupBox>(eltern, name, links, oben, breite, hoehe);
    f->setTitle(QString::fromUtf8(titel));
    return f;
}

// How the window lays out the cross-section row of each member (in the members' table order):
// the frame it stands in, the heading of its second box and the box after "davon außenliegend:"
// ("" where the row has none).
struct Zeilenlage {
    int rahmen; // 2, 4 or 3: Frame2, Frame4 or Frame3
    const char* dKopf;
    const char* aussenBox;
};
// Read as Zeilen[r] for each role r of Profilrollen::Tabelle(), so the order must match that
// table. The rows of each frame stand together, because querschnittRahmen restarts its row count
// whenever the frame changes; scattered rows would overlap. A row reaches its outside box only
// when aussenBox is non-empty.
constexpr Zeilenlage Zeilen[Profilsysteme::AnzahlRollen] = {
    {2, "h  =", "Text24"}, {2, "d  =", "Text26"}, {4, "d  =", "Text27"}, {4, "d  =", "Text28"}, {4, "d  =", "Text1"},
    {4, "d  =", "Text25"}, {4, "d  =", "Text35"}, {4, "d  =", "Text29"}, {3, "d  =", ""},       {3, "d  =", ""},
    {3, "d  =", ""},       {3, "d  =", ""},       {3, "d  =", ""}};

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// Every box gets the dialog's event filter and is entered in boxen_ under its object name, which
// Box(name) looks up; a second box with the same name would replace the first entry.
QLineEdit* frmAssi7::box(QWidget* frame, const char* name, int links, int oben, int breite)
{
    auto* b = frmGemeinsam::steuerelement<QLineEdit>(frame, name, links, oben, breite, 285);
    b->installEventFilter(this);
    boxen_[b->objectName()] = b;
    return b;
}

// Not editable, so only listed entries can be chosen; entered in listen_ for Liste(name).
QComboBox* frmAssi7::liste(QWidget* frame, const char* name, int links, int oben, int breite)
{
    auto* l = frmGemeinsam::steuerelement<QComboBox>(frame, name, links, oben, breite, 315);
    l->setEditable(false);
    listen_[l->objectName()] = l;
    return l;
}

// Scaled contents make any picture fill the fixed field, 375 by 285 unless given.
QLabel* frmAssi7::vorschau(QWidget* frame, const char* name, int links, int oben, int breite, int hoehe)
{
    auto* v = frmGemeinsam::steuerelement<QLabel>(frame, name, links, oben, breite, hoehe);
    v->setScaledContents(true);
    v->setFrameShape(QFrame::Box);
    vorschauen_[v->objectName()] = v;
    return v;
}

// A label, a box and "mm" after it on one line (y is the box's top).
void frmAssi7::mmZeile(QWidget* frame, const char* beschriftung, int links, int breite, const char* name, int boxLinks,
                       int boxBreite, int y)
{
    // Labels sit 45 below the box top to line up with its text; "mm" starts 45 after the box ends,
    // e.g. Text48 at 600 with width 735 puts "mm" at 1380.
    text(frame, QString::fromUtf8(beschriftung), links, y + 45, breite);
    box(frame, name, boxLinks, y, boxBreite);
    text(frame, QStringLiteral("mm"), boxLinks + boxBreite + 45, y + 45, 300);
}

// Plain labels go into no map, so Box, Liste and Vorschau never find them.
QLabel* frmAssi7::text(QWidget* frame, const QString& t, int links, int oben, int breite, int hoehe)
{
    auto* l = new QLabel(t, frame);
    platziere(l, links, oben, breite, hoehe);
    return l;
}

// tabReihenfolge comes last because it looks every control up by name, so all of them must exist
// by then.
void frmAssi7::steuerelementeErzeugen()
{
    profilsystemRahmen();
    querschnittRahmen();
    fluegelRahmen();
    materialRahmen();
    balkonRahmen();
    Picture1 = frmGemeinsam::steuerelement<QLabel>(this, "Picture1", 9060, 120, 3915, 5175);
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignCenter);
    // Tab focus lets Picture1 close the tab chain.
    Picture1->setFocusPolicy(Qt::TabFocus);
    knoepfe();
    tabReihenfolge();
}

void frmAssi7::profilsystemRahmen()
{
    Frame1 = rahmen(this, "Frame1", "Profilsystem:", 60, 0, 8955, 675);
    Combo7 = liste(Frame1, "Combo7", 120, 270, 3975);
    connect(Combo7, &QComboBox::activated, this, &frmAssi7::Combo7_Click);
    Command13 = frmGemeinsam::knopf(Frame1, "Command13", QStringLiteral("Bearbeiten..."), 4260, 240, 1455, 345);
    Command5 = frmGemeinsam::knopf(Frame1, "Command5", QStringLiteral("Neu..."), 5820, 240, 1455, 345);
    Command6 = frmGemeinsam::knopf(Frame1, "Command6", QStringLiteral("Löschen"), 7380, 240, 1455, 345);
    connect(Command13, &QPushButton::clicked, this, &frmAssi7::Command13_Click);
    connect(Command5, &QPushButton::clicked, this, &frmAssi7::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmAssi7::Command6_Click);
}

void frmAssi7::querschnittRahmen()
{
    Frame2 = rahmen(this, "Frame2", "Querschnitte Rahmenkonstruktion:", 60, 780, 8955, 1035);
    Frame4 = rahmen(this, "Frame4", "Querschnitte Dach:", 60, 1860, 8955, 2475);
    Frame3 = rahmen(this, "Frame3", "Querschnitte Unterbauten:", 60, 4380, 6615, 2235);
    // Rows count from 0 in each frame and step 360 twips from y = 300. Frame2's two rows lie at
    // 300 and 660 in its 1035. Frame4's six rows end at 300 + 5·360 = 2100 in its 2475. Frame3's
    // five rows end at 1740 in its 2235.
    int zeileImRahmen = 0;
    QWidget* bisher = nullptr;
    const auto& rollen = Profilrollen::Tabelle();
    for (std::size_t r = 0; r < rollen.size(); ++r) {
        const Zeilenlage& z = Zeilen[r];
        // Any frame number other than 2 or 4 lands in Frame3.
        QWidget* f = z.rahmen == 2 ? Frame2 : z.rahmen == 4 ? Frame4 : static_cast<QWidget*>(Frame3);
        if (f != bisher) zeileImRahmen = 0;
        bisher = f;
        const int y = 300 + 360 * zeileImRahmen++;
        text(f, q(rollen[r].Beschriftung), 120, y + 45, 1300);
        text(f, QStringLiteral("b  ="), 1440, y + 45, 400);
        // The box and list names come from the role table, so the model side and the lookups by
        // name use the same names.
        box(f, rollen[r].BreiteBox.c_str(), 1860, y);
        text(f, QStringLiteral("mm"), 2400, y + 45, 400);
        text(f, QString::fromUtf8(z.dKopf), 2880, y + 45, 400);
        box(f, rollen[r].HoeheBox.c_str(), 3300, y);
        text(f, QStringLiteral("mm"), 3840, y + 45, 400);
        // The list is 30 taller than a box; starting 15 higher centres it on the row.
        auto* l = liste(f, rollen[r].Liste.c_str(), 4260, y - 15, 2235);
        // The lambda carries its own list, so one profilClick serves every member.
        connect(l, &QComboBox::activated, this, [this, l] { profilClick(l); });
        if (*z.aussenBox) {
            text(f, QStringLiteral("davon außenliegend:"), 6555, y + 45, 1650);
            box(f, z.aussenBox, 8220, y, 375);
            text(f, QStringLiteral("mm"), 8640, y + 45, 300);
        }
    }
}

void frmAssi7::fluegelRahmen()
{
    Frame11 = rahmen(this, "Frame11", "Flügelkonstruktion:", 6720, 4380, 2295, 2235);
    Image12 = frmGemeinsam::steuerelement<QLabel>(Frame11, "Image12", 217, 300, 1860, 1200);
    // The ":/profiles/" pictures exist only after their resources are registered, so this must
    // come before the first load.
    bilderRegistrieren();
    Image12->setPixmap(QPixmap(QStringLiteral(":/profiles/Image12.svg")));
    mmZeile(Frame11, "a:", 240, 300, "Text48", 600, 735, 1560);
    mmZeile(Frame11, "b:", 240, 300, "Text47", 600, 735, 1920);
}

void frmAssi7::materialRahmen()
{
    Frame5 = rahmen(this, "Frame5", "Farbe / Material / Textur:", 60, 6660, 12915, 2535);
    // The grid of frame, roof and substructure materials, inside and outside. The lists are
    // wide enough for the catalogue's longest names ("Aluminium eloxiert").
    const int spalten[] = {780, 3090, 5400};
    const char* koepfe[] = {"Rahmenkonstruktion:", "Dachelemente:", "Unterbauten:"};
    // gitter[row][column] holds the list and preview names: row 0 is inside, row 1 outside;
    // columns are frame, roof, substructure, so Combo3 stands before Combo2.
    const char* gitter[2][3][2] = {{{"Combo1", "Image1"}, {"Combo3", "Image3"}, {"Combo2", "Image2"}},
                                  {{"Combo15", "Image7"}, {"Combo16", "Image8"}, {"Combo17", "Image9"}}};
    for (int s = 0; s < 3; ++s) text(Frame5, QString::fromUtf8(koepfe[s]), spalten[s], 330, 2200);
    text(Frame5, QStringLiteral("innen:"), 120, 645, 640);
    text(Frame5, QStringLiteral("außen:"), 120, 1065, 640);
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < 3; ++s) {
            // Inside at 600, outside at 1020; the preview sits 15 lower to centre on the list.
            auto* l = liste(Frame5, gitter[z][s][0], spalten[s], 600 + 420 * z, 1800);
            vorschau(Frame5, gitter[z][s][1], spalten[s] + 1860, 615 + 420 * z);
            connect(l, &QComboBox::activated, this, [this, l] { materialClick(l); });
        }
    auto* linie = new QFrame(Frame5);
    linie->setFrameShape(QFrame::HLine);
    platziere(linie, 120, 540, 7500, 30);

    // Floor, the two glass tints and the wall base below the grid.
    Frame7 = rahmen(Frame5, "Frame7", "Fußboden:", 120, 1440, 2475, 975);
    Frame8 = rahmen(Frame5, "Frame8", "Glastönung Dach:", 2655, 1440, 2475, 975);
    Frame9 = rahmen(Frame5, "Frame9", "Glastönung Unterbauten:", 5190, 1440, 2475, 975);
    Frame10 = rahmen(Frame5, "Frame10", "Mauersockel:", 7725, 1440, 4995, 975);
    // Floor and both glass tints share one layout; Frame10 is built apart for its wider list and
    // larger preview.
    const std::tuple<QGroupBox*, const char*, const char*> unten[] = {
        {Frame7, "Combo4", "Image4"}, {Frame8, "Combo5", "Image5"}, {Frame9, "Combo6", "Image6"}};
    for (auto [f, l, v] : unten) {
        auto* c = liste(f, l, 120, 270, 1800);
        vorschau(f, v, 1980, 285);
        connect(c, &QComboBox::activated, this, [this, c] { materialClick(c); });
    }
    // Only the two glass tints have a transparency box: Text17 for the roof, Text16 for the
    // substructures.
    for (auto [f, b] : {std::pair{Frame8, "Text17"}, std::pair{Frame9, "Text16"}}) {
        text(f, QStringLiteral("Transparenz (0.01 - 1):"), 120, 660, 1740);
        box(f, b, 1920, 615, 435);
    }
    auto* mauer = liste(Frame10, "Combo18", 120, 270, 2655);
    connect(mauer, &QComboBox::activated, this, [this, mauer] { materialClick(mauer); });
    vorschau(Frame10, "Image10", 4140, 210, 735, 675);
    text(Frame10, QStringLiteral("Texturwiederholungen auf 1m Länge:"), 120, 660, 3000);
    box(Frame10, "Text18", 3180, 615, 735);

    // The gutter: the switch stands on the top edge of its caption-less frame.
    Frame6 = rahmen(Frame5, "Frame6", "", 7680, 180, 5205, 1155);
    // Check1 is a child of Frame5, not of Frame6, so disabling Frame6 leaves the switch usable to
    // enable it again; raise keeps it drawn over the frame's top edge.
    Check1 = frmGemeinsam::steuerelement<QCheckBox>(Frame5, "Check1", 7800, 90, 1335, 255);
    Check1->setText(QStringLiteral("Regenrinne"));
    Check1->raise();
    connect(Check1, &QCheckBox::clicked, this, &frmAssi7::Check1_Click);
    auto* rinne = liste(Frame6, "Combo20", 120, 270, 1800);
    connect(rinne, &QComboBox::activated, this, [this, rinne] { materialClick(rinne); });
    vorschau(Frame6, "Image11", 1980, 285);
    mmZeile(Frame6, "Breite:", 120, 600, "Text21", 720, 495, 600);
    mmZeile(Frame6, "Höhe:", 120, 600, "Text22", 720, 495, 870);
    Line1 = new QFrame(Frame6);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    platziere(Line1, 2430, 240, 30, 840);
    text(Frame6, QStringLiteral("Fallrohr:"), 2520, 300, 700);
    Check2 = frmGemeinsam::steuerelement<QCheckBox>(Frame6, "Check2", 3270, 270, 780, 255);
    Check2->setText(QStringLiteral("links"));
    Check3 = frmGemeinsam::steuerelement<QCheckBox>(Frame6, "Check3", 4110, 270, 900, 255);
    Check3->setText(QStringLiteral("rechts"));
    mmZeile(Frame6, "Fallrohrdurchmesser:", 2520, 1800, "Text23", 4335, 495, 600);
    mmZeile(Frame6, "Rinne unterhalb Traufe:", 2520, 1800, "Text32", 4335, 495, 870);
    // The gutter boxes hold these values from creation, before anything is loaded.
    Box(QStringLiteral("Text21"))->setText(QStringLiteral("100"));
    Box(QStringLiteral("Text22"))->setText(QStringLiteral("100"));
    Box(QStringLiteral("Text23"))->setText(QStringLiteral("100"));
    Box(QStringLiteral("Text32"))->setText(QStringLiteral("32"));
    // The gutter group is disabled as created; the switch enables it.
    FrameAktivieren(Frame6, false);
}

void frmAssi7::balkonRahmen()
{
    Frame12 = rahmen(this, "Frame12", "Balkonplatten:", 9060, 5340, 3915, 1275);
    auto* l = liste(Frame12, "Combo26", 120, 300, 2775);
    connect(l, &QComboBox::activated, this, [this, l] { materialClick(l); });
    vorschau(Frame12, "Image13", 3060, 240, 735, 675);
    // The label wraps onto two lines within its 435 height.
    text(Frame12, QStringLiteral("Texturwiederholungen auf 1m Länge:"), 120, 690, 1935, 435)->setWordWrap(true);
    box(Frame12, "Text30", 2160, 780, 735);
}

void frmAssi7::knoepfe()
{
    Command4 = frmGemeinsam::knopf(this, "Command4", QStringLiteral("alle Einstellungen als Standard speichern"), 60, 9300, 3495, 375);
    Command4->setToolTip(QStringLiteral("Diese Einstellungen als Voreinstellungen speichern"));
    Command3 = frmGemeinsam::knopf(this, "Command3", QStringLiteral("Abbrechen"), 10620, 9300, 1095, 375);
    Command1 = frmGemeinsam::knopf(this, "Command1", QStringLiteral("Weiter >>"), 11850, 9300, 1095, 375);
    // Without autoDefault, focus on these buttons never takes over Enter from "Weiter >>".
    for (QPushButton* k : {Command4, Command3, Command5, Command6, Command13}) k->setAutoDefault(false);
    // Enter in any box presses "Weiter >>".
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmAssi7::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAssi7::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmAssi7::Command4_Click);
}

void frmAssi7::tabReihenfolge()
{
    // Per member the chain runs width, height, list and, where present, the outside box; then the
    // fixed names follow.
    std::vector<QWidget*> reihe;
    const auto& rollen = Profilrollen::Tabelle();
    for (std::size_t r = 0; r < rollen.size(); ++r) {
        for (const std::string* n : {&rollen[r].BreiteBox, &rollen[r].HoeheBox}) reihe.push_back(Box(q(*n)));
        reihe.push_back(Liste(q(rollen[r].Liste)));
        if (*Zeilen[r].aussenBox) reihe.push_back(Box(QString::fromLatin1(Zeilen[r].aussenBox)));
    }
    // Sash, balcony, then the material grid column by column inside before outside, the lower
    // groups, gutter, wall base, system choice, buttons and Picture1 last.
    const char* danach[] = {"Text48", "Text47", "Combo26", "Text30", "Combo1", "Combo15", "Combo3", "Combo16",
                            "Combo2", "Combo17", "Combo4", "Combo5", "Text17", "Combo6", "Text16", "Check1",
                            "Combo20", "Text21", "Text22", "Check2", "Check3", "Text23", "Text32", "Combo18",
                            "Text18", "Combo7", "Command13", "Command5", "Command6", "Command4", "Command3",
                            "Command1", "Picture1"};
    // findChild searches all descendants, so controls inside nested frames are found too.
    for (const char* n : danach) reihe.push_back(findChild<QWidget*>(QString::fromLatin1(n)));
    // Links each widget to the next, so n widgets give n−1 links.
    for (std::size_t i = 1; i < reihe.size(); ++i) setTabOrder(reihe[i - 1], reihe[i]);
}
