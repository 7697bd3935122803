/*
 * Builds the furnishing panel as one vertical column of child widgets and fills its catalogue part
 * on demand. fas_lesen makes one tab per category and keeps each tab's folder in ordner_ at the
 * same index. A tab change runs TabStrip1Click, which refills the visible name list List1 and the
 * hidden file list List2 row for row. A row change runs List1_Click, which loads that file into
 * the panel's own preview player and writes its size to Label35. GewaehlteDatei joins the tab's
 * folder and the row's file name, so both row alignments must hold.
 */
#include "ui/main/Einrichtungsrahmen.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "scene/Moebelkatalog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

// The panel's button pictures are compiled into this static library; registering them here
// keeps the linker from dropping them.
static void bilderRegistrieren() { Q_INIT_RESOURCE(einrichtung); }

namespace {

// QString::fromStdString reads the bytes as UTF-8, so the German captions below must be UTF-8 in
// the source.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The label is created with the panel as parent, so Qt deletes it with the panel; the name
// argument becomes its objectName.
QLabel* beschriftung(const char* name, const char* text, QWidget* eltern)
{
    auto* l = new QLabel(q(text), eltern);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// setAutoDefault(false) keeps the button from becoming a dialog's default button when focused, and
// the small minimum width lets the grids narrow it.
QPushButton* knopf(const char* name, const char* text, QWidget* eltern)
{
    auto* b = new QPushButton(q(text), eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(10);
    return b;
}

// The icon is loaded from the ":/einrichtung/" resource prefix, which only resolves after
// bilderRegistrieren has run.
QPushButton* bildknopf(const char* name, const char* bild, const char* tipp, QWidget* eltern)
{
    auto* b = knopf(name, "", eltern);
    b->setIcon(QIcon(QStringLiteral(":/einrichtung/") + q(bild)));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(q(tipp));
    return b;
}

// Each angle field starts at "45", and its 36-pixel width leaves room for a few digits only.
QLineEdit* winkelfeld(const char* name, QWidget* eltern)
{
    auto* t = new QLineEdit(QStringLiteral("45"), eltern);
    t->setObjectName(name);
    t->setAlignment(Qt::AlignRight);
    t->setMaximumWidth(36);
    return t;
}

} // namespace

// The view built later receives a reference to Vorschauplayer, so the player must already exist
// when the constructor body runs.
Einrichtungsrahmen::Einrichtungsrahmen(QWidget* parent) : QWidget(parent), Vorschauplayer(std::make_unique<O2CPlayer>())
{
    setObjectName("Einrichtungsrahmen");
    // This must come before the first bildknopf call, or the icons would be looked up in resources
    // that are not yet registered.
    bilderRegistrieren();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(3);

    Label30 = beschriftung("Label30", "Einrichtungsobjekte", this);
    // The bold font is kept and reused for Label32 further down.
    QFont fett = Label30->font();
    fett.setBold(true);
    Label30->setFont(fett);
    spalte->addWidget(Label30);

    // Turn, tilt and delete: a picture button under its word, the angle beside it.
    auto* befehle = new QGridLayout;
    befehle->setSpacing(2);
    Label33 = beschriftung("Label33", "drehen", this);
    Label41 = beschriftung("Label41", "kippen", this);
    Label34 = beschriftung("Label34", "löschen", this);
    Command27 = bildknopf("Command27", "drehen.svg", "Objekt drehen 45°", this);
    Command23 = bildknopf("Command23", "kippen.svg", "Objekt drehen 45°", this);
    Command26 = bildknopf("Command26", "loeschen.svg", "Objekt löschen", this);
    befehle->addWidget(Label33, 0, 0);
    befehle->addWidget(Label41, 0, 1);
    befehle->addWidget(Label34, 0, 2);
    befehle->addWidget(Command27, 1, 0);
    befehle->addWidget(Command23, 1, 1);
    befehle->addWidget(Command26, 1, 2);
    // The lambda takes the member pointers by reference and assigns them. It puts an "um [field]
    // °" row into grid row 2 under the given column, so only turn (column 0) and tilt (column 1)
    // get an angle field; delete has none.
    auto winkel = [&](const char* um, QLineEdit*& feld, const char* feldname, const char* grad, QLabel*& lUm,
                      QLabel*& lGrad, const char* nUm, const char* nGrad, int spalteNr) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(1);
        lUm = beschriftung(nUm, um, this);
        feld = winkelfeld(feldname, this);
        lGrad = beschriftung(nGrad, grad, this);
        zeile->addWidget(lUm);
        zeile->addWidget(feld);
        zeile->addWidget(lGrad);
        befehle->addLayout(zeile, 2, spalteNr);
    };
    winkel("um", Text32, "Text32", "°", Label37, Label38, "Label37", "Label38", 0);
    winkel("um", Text33, "Text33", "°", Label40, Label39, "Label40", "Label39", 1);
    spalte->addLayout(befehle);

    // Width, depth and height: "+" and "-" above the word.
    auto* masse = new QGridLayout;
    masse->setSpacing(2);
    // Each row of the table holds the addresses of the members to fill, so the loop assigns
    // Command24…Label43 through them. Index i is also the grid column: width 0, depth 1, height 2.
    const struct {
        QPushButton** plus;
        const char* nPlus;
        QPushButton** minus;
        const char* nMinus;
        QLabel** label;
        const char* nLabel;
        const char* text;
    } achsen[] = {{&Command24, "Command24", &Command28, "Command28", &Label31, "Label31", "Breite"},
                  {&Command29, "Command29", &Command30, "Command30", &Label42, "Label42", "Tiefe"},
                  {&Command31, "Command31", &Command32, "Command32", &Label43, "Label43", "Höhe"}};
    for (int i = 0; i < 3; ++i) {
        *achsen[i].plus = knopf(achsen[i].nPlus, "+", this);
        *achsen[i].minus = knopf(achsen[i].nMinus, "-", this);
        *achsen[i].label = beschriftung(achsen[i].nLabel, achsen[i].text, this);
        auto* paar = new QHBoxLayout;
        paar->setSpacing(1);
        paar->addWidget(*achsen[i].plus);
        paar->addWidget(*achsen[i].minus);
        masse->addLayout(paar, 0, i);
        masse->addWidget(*achsen[i].label, 1, i);
    }
    spalte->addLayout(masse);

    // The catalogue.
    auto* neu = new QHBoxLayout;
    Label32 = new QLabel(q("Neu einfügen:"), this);
    Label32->setObjectName("Label32");
    Label32->setFont(fett);
    Command40 = knopf("Command40", "...", this);
    Command40->setToolTip(q("Freies aco/o2c in Objektkatalog importieren..."));
    Command40->setMaximumWidth(30);
    // Stretch factor 1 gives the spare width to the label, and the button stays at most 30 pixels
    // wide.
    neu->addWidget(Label32, 1);
    neu->addWidget(Command40);
    spalte->addLayout(neu);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    // Tabs keep their natural width and are never shortened; when there are more categories than
    // fit, scroll buttons appear.
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    TabStrip1->setElideMode(Qt::ElideNone);
    spalte->addWidget(TabStrip1);
    Label36 = new QLabel(q("Einfügen per Doppelklick:"), this);
    Label36->setObjectName("Label36");
    spalte->addWidget(Label36);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    // The list and the preview (stretch 2 each) share the spare height equally.
    spalte->addWidget(List1, 2);
    // List2 is never put into the layout and is hidden. It only carries the file name for each
    // List1 row.
    List2 = new QListWidget(this);
    List2->setObjectName("List2");
    List2->hide();

    O2CPlayer2 = new O2CPlayerView(*Vorschauplayer, this);
    O2CPlayer2->setObjectName("O2CPlayer2");
    O2CPlayer2->setMinimumHeight(120);
    spalte->addWidget(O2CPlayer2, 2);
    Label35 = new QLabel(this);
    Label35->setObjectName("Label35");
    Label35->setAlignment(Qt::AlignCenter);
    Label35->setWordWrap(true);
    spalte->addWidget(Label35);
    Command25 = knopf("Command25", "Einrichtungsmodus beenden", this);
    spalte->addWidget(Command25);

    // The signal arguments are ignored because both slots read the current tab or row themselves.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
}

Einrichtungsrahmen::~Einrichtungsrahmen() = default;

std::vector<std::string> Einrichtungsrahmen::fas_lesen(const std::string& iniDatei, const std::string& objektPfad)
{
    // The tab bar's signals are blocked while it is rebuilt, so removing and adding tabs does not
    // refill the list once per change; the single TabStrip1Click afterwards does that once.
    const auto kategorien = Moebelkatalog::KategorienLesen(iniDatei, objektPfad);
    {
        const QSignalBlocker sperre(TabStrip1);
        while (TabStrip1->count() > 0) TabStrip1->removeTab(0);
        ordner_.clear();
        for (const auto& k : kategorien.Liste) {
            // The caption is translated, but the tab data keeps the untranslated folder name, and
            // ordner_ gets the folder at the same index as the tab.
            const int tab = TabStrip1->addTab(q(Funktionen::Uebersetze(k.Ordnername)));
            TabStrip1->setTabData(tab, q(k.Ordnername));
            ordner_.push_back(k.Ordner);
        }
        // With no usable category the index is -1, so the following TabStrip1Click finds no folder
        // and leaves both lists empty.
        TabStrip1->setCurrentIndex(ordner_.empty() ? -1 : 0);
    }
    TabStrip1Click();
    return kategorien.Meldungen;
}

std::string Einrichtungsrahmen::KategorieOrdner() const
{
    const int tab = TabStrip1->currentIndex();
    // An index of -1, or one beyond ordner_, yields "" instead of reading out of range.
    return tab >= 0 && std::size_t(tab) < ordner_.size() ? ordner_[std::size_t(tab)] : std::string();
}

std::string Einrichtungsrahmen::KategorieName() const
{
    const int tab = TabStrip1->currentIndex();
    return tab >= 0 ? TabStrip1->tabData(tab).toString().toStdString() : std::string();
}

std::string Einrichtungsrahmen::GewaehlterDateiname() const
{
    const int zeile = List1->currentRow();
    // The List1 row is used as an index into List2, which holds on because TabStrip1Click adds to
    // both in the same order.
    if (zeile < 0 || zeile >= List2->count()) return {};
    return List2->item(zeile)->text().toStdString();
}

std::string Einrichtungsrahmen::GewaehlteDatei() const
{
    const auto name = GewaehlterDateiname();
    // Gives "" if either part is missing; otherwise, e.g. folder "K" and name "t.aco" give
    // "K/t.aco".
    return name.empty() || KategorieOrdner().empty() ? std::string() : KategorieOrdner() + "/" + name;
}

void Einrichtungsrahmen::TabStrip1Click()
{
    // List1's signals are blocked so that clearing and adding rows does not load a preview per
    // row; the first row is then chosen and loaded once, explicitly.
    const QSignalBlocker sperre(List1);
    List1->clear();
    List2->clear();
    const auto ordner = KategorieOrdner();
    if (ordner.empty()) return;
    // One read of the folder and of its catalogue file for the whole list.
    const auto liste = Moebelkatalog::ObjekteLesen(ordner);
    // Hinweis is optional. A missing catalogue file is only reported, and the objects that were
    // read are still listed.
    if (liste.KatalogFehlt && Hinweis)
        Hinweis(Funktionen::Uebersetze("Die Katalogdatei der Kategorie fehlt:") + " " + Moebelkatalog::KatalogDatei(ordner));
    for (const auto& o : liste.Objekte) {
        List2->addItem(q(o.Datei));
        List1->addItem(q(o.Name));
    }
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        List1_Click();
    }
}

// Each extent is clamped at 0 and formatted with two decimals, joined by "/" and followed by a
// space. With a point as separator, (1.2, -0.5, 0.75) gives "1.20m/0.00m/0.75m ".
std::string Einrichtungsrahmen::Groessentext(float sx, float sy, float sz)
{
    std::string text;
    for (float s : {sx, sy, sz}) text += (text.empty() ? "" : "/") + Zahlen::FormatMuster(std::max(s, 0.0f), 2) + "m";
    return text + " ";
}

void Einrichtungsrahmen::List1_Click()
{
    const auto datei = GewaehlteDatei();
    // Nothing selected (empty list or no category) leaves the preview and label unchanged.
    if (datei.empty()) return;
    if (!Vorschauplayer->LoadScene(datei)) {
        // The old preview stays; the label says why the new one is missing.
        Label35->setText(q(Funktionen::Uebersetze("Objekt nicht lesbar:") + " " + GewaehlterDateiname()));
        Label35->setToolTip(q(Vorschauplayer->LetzterFehler()));
        return;
    }
    // The extents start at 0 before GetSceneExtent fills them.
    float sx = 0, sy = 0, sz = 0;
    Vorschauplayer->GetSceneExtent(false, sx, sy, sz);
    Label35->setText(q(Groessentext(sx, sy, sz)));
    // A successful load clears the tool tip, so an error from an earlier failed load no longer
    // shows.
    Label35->setToolTip({});
}
