/*
 * The accessory dialog for the marked sub-frame field, connected to the accessory work and the
 * current Positionsbearbeitung. VersteckteDialoge builds it hidden, and Oeffnen shows it modally
 * after selecting the position again with the 2D preview switched on. Three panels lie in the same
 * place on the right: categories with their accessory list, colours, and glazing-bar patterns. A
 * grid double click or adding an accessory decides which side list comes to the front.
 * DialogOberflaeche lets the work ask questions, open frmEdit over the grid, record pattern
 * pictures and refresh the dialog. Most actions end by refilling the grid from
 * arbeit().GridZubehoer and, where the build may have changed, the preview from the Feldaufteilung
 * view.
 */
#include "ui/common/Bilddatei.h"
#include "ui/windowdialogs/frmZubehoer.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Meldung.h"
#include "geometry/MathModule.h"
#include "model/DialogKamera.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/FrmControls.h"
#include "offers/Zubehoerdialog.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TryStep.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/windowdialogs/frmEdit.h"
#include "ui/windowdialogs/frmSprossenbild.h"
#include "ui/windowdialogs/frmZubehoerBearbeiten.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/windowdialogs/BildflaecheBild.h"
#include "ui/windowdialogs/FrmFeldaufteilung.h"
#include "ui/windowdialogs/GitterModell.h"
#include "ui/windowdialogs/VersteckteDialoge.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::platziere;
using frmGemeinsam::px;
using frmGemeinsam::steuerelement;

namespace T = TALVDeklarationen;

namespace {

// All reads and writes go to the current Positionsbearbeitung, through its GridPositionen and
// GridZubehoer.
Positionsbearbeitung& arbeit() { return Positionsbearbeitung::Aktuell(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// The captions the category buttons carry until the catalogue names them.
constexpr std::array<const char*, 7> Kategorievorgaben{"äußerer Rahmen", "Pfosten", "Riegel", "innere Rahmen",
                                                       "Sprossen", "Glas / Füllungen", "Beschläge"};
// Button i sits at 180 + i × 240 twips; the seventh (i = 6) sits at 1620.
constexpr int KategorieOben = 180, KategorieSchritt = 240;

QFrame* rahmen(QWidget* form, const char* name)
{
    // All three panels get the same rectangle; raise and show decide which one is visible.
    auto* f = steuerelement<QFrame>(form, name, 9720, 0, 3615, 7215);
    f->setFrameShape(QFrame::StyledPanel);
    // The panels lie on one another: the one in front hides the others.
    f->setAutoFillBackground(true);
    return f;
}

QListWidget* bilderliste(QWidget* eltern, const char* name, int oben, int hoehe)
{
    auto* l = steuerelement<QListWidget>(eltern, name, 60, oben, 3495, hoehe);
    // Items are icons with captions that wrap, laid out again on resize and never dragged.
    l->setViewMode(QListView::IconMode);
    l->setIconSize(QSize(48, 48));
    l->setResizeMode(QListView::Adjust);
    l->setMovement(QListView::Static);
    l->setWordWrap(true);
    return l;
}

// Loaded hidden at the start, with the other window dialogs.
const bool angemeldet = [] {
    // This runs while the program's statics are initialised, so the factory is known before
    // VersteckteDialoge::Laden builds the hidden dialogs.
    VersteckteDialoge::Anmelden(frmZubehoer::Name, [] { return std::make_unique<frmZubehoer>(); });
    return true;
}();

// What the accessory work asks of the dialog: questions and the cell editor over it, the pattern
// pictures and the preview.
class DialogOberflaeche : public ZubehoerOberflaeche {
public:
    explicit DialogOberflaeche(frmZubehoer& dialog) : dialog_(&dialog) {}
    // Any answer other than Yes counts as no.
    bool Frage(const std::string& text) override
    {
        // The only question of the dialog is the one before a delete.
        return QMessageBox::question(dialog_, QStringLiteral("Sicherheitsabfrage"), q(text),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    bool Editor(const Zubehoerbearbeitung::Editorauftrag& auftrag, std::string& ergebnis) override
    {
        // Without a dialog no editor opens and nothing changes.
        if (!dialog_) return false;
        // Where the mouse last was over the grid, a little to the left and below.
        const QPoint gitter = dialog_->GridZubehoer->mapToGlobal(QPoint(0, 0));
        // Example: a mouse position of (3000, 900) twips gives (2400, 1100) twips. After px, that
        // is added to the grid's top-left corner on screen.
        const QPoint wo(gitter.x() + px(T::MausXGridZubehoer - 600), gitter.y() + px(T::MausYGridZubehoer + 200));
        return frmEdit::Bearbeiten(dialog_, auftrag, wo, ergebnis);
    }
    void SprossenbildAufnehmen(int n) override
    {
        // A missing dialog simply drops the picture.
        if (dialog_) dialog_->SprossenbildAufnehmen(n);
    }
    void VorschauAuffrischen() override
    {
        if (!dialog_) return;
        // The grid is refreshed before the preview, as after any change the work makes.
        dialog_->GitterAnzeigen();
        dialog_->VorschauAktualisieren();
    }

private:
    // The pointer becomes null when the dialog is deleted, which is why every override checks it.
    QPointer<frmZubehoer> dialog_;
};

// A field whose outline has no area cannot show its accessories.
bool felderDarstellbar()
{
    // Fields without an outline pass the test; one with an outline of zero area stops the dialog
    // from opening.
    for (const auto& feld : AktuellesFenster().Felder)
        if (feld->Poly && MathModule::PolygonFlaecheXY(*feld->Poly) == 0.0f) return false;
    return true;
}

// The buttons keep their places; a caption wider than its button gets a smaller font.
void beschriftungEinpassen(QPushButton* k)
{
    QFont f = k->font();
    // Example: an 8 pt caption that stays too wide shrinks to 7.2, 6.48, 5.83 and 5.25 pt, with at
    // most four steps.
    const auto zuBreit = [k] { return k->fontMetrics().horizontalAdvance(k->text()) + 8 > k->width(); };
    for (int schritt = 0; schritt < 4 && zuBreit(); ++schritt) {
        f.setPointSizeF(f.pointSizeF() * 0.9);
        k->setFont(f);
    }
}

} // namespace

frmZubehoer& frmZubehoer::Laden()
{
    // If the dialog is missing, all hidden dialogs are loaded, and then this one is fetched.
    if (!Geladen()) VersteckteDialoge::Laden();
    return *Geladen();
}

// The result is null when no dialog is registered under Name, or when it is not a frmZubehoer.
frmZubehoer* frmZubehoer::Geladen() { return qobject_cast<frmZubehoer*>(VersteckteDialoge::Fenster(Name)); }

void frmZubehoer::Oeffnen(QWidget* besitzer)
{
    // Nothing opens with fewer than two rows in the position grid, the same bound placed below on
    // the accessory grid.
    if (arbeit().GridPositionen.Rows() < 2) return;
    if (!felderDarstellbar()) {
        Meldung::Zeigen(Funktionen::Uebersetze("Das Feld ist zu klein, um das Unterbauelement korrekt darzustellen."));
        return;
    }
    // The field division view is where the build draws the front view the preview shows.
    FrmFeldaufteilung::Geladen(besitzer);
    // The dialog keeps its state between openings; only the first show picks a category.
    frmZubehoer& dialog = Laden();
    // Centred on its owner, which it keeps modal while it shows.
    if (besitzer) dialog.move(besitzer->window()->geometry().center() - dialog.rect().center());
    // blick stays in scope until exec returns.
    const DialogKamera blick(T::Wintergarten.get());
    {
        // The flag is set only while the position is selected again, so the build it starts draws
        // the 2D preview. It is reset before exec.
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
        FrmControls::GridPositionenSelchange();
    }
    dialog.exec();
}

frmZubehoer::frmZubehoer(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmZubehoer");
    setWindowTitle(QStringLiteral("Zubehör für das markierte Unterbaufeld"));
    // Fixed border, no close box: only "Zurück" leaves the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // The fixed size keeps every panel and button at its twip position.
    setFixedSize(px(13410), px(9945));
    aufbauen();
    frmGemeinsam::uebersetzeFenster(this);
    frmGemeinsam::startfensterIcon(this);
    // The work reaches the dialog only through this interface; the destructor removes it, but only
    // if it is still the one installed.
    oberflaeche_ = std::make_shared<DialogOberflaeche>(*this);
    Zubehoerbearbeitung::OberflaecheSetzen(oberflaeche_);
    // The drawing surface outlives the dialog: the catalogue keeps drawing on it.
    picture3_ = std::make_shared<BildflaecheBild>(1875, 1875);
    // SprossenbildAufnehmen copies from this surface, so each pattern picture is whatever was last
    // drawn on it.
    FrmControls::Picture3Setzen(picture3_);
}

frmZubehoer::~frmZubehoer()
{
    if (&Zubehoerbearbeitung::Oberflaeche() == oberflaeche_.get()) Zubehoerbearbeitung::OberflaecheSetzen(nullptr);
}

void frmZubehoer::aufbauen()
{
    Image1 = steuerelement<QLabel>(this, "Image1", 1140, 120, 7005, 7005);
    Image1->setScaledContents(true);
    // The caption lies on the top edge of Image1, and its translucent background shows the picture
    // through.
    Label7 = beschriftung(this, "Label7", QStringLiteral("Ansicht von innen"), 1140, 120, 6975, 255);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->setAttribute(Qt::WA_TranslucentBackground);
    Command29 = knopf(this, "Command29", QStringLiteral("löschen"), 60, 7200, 975, 255);
    Command37 = knopf(this, "Command37", QStringLiteral("Sprossenmaße..."), 1080, 7200, 1395, 255);
    // Shown only while the current accessory row is a glazing-bar accessory.
    Command37->hide();
    Command3 = knopf(this, "Command3", QStringLiteral("als Standardzubehör für dieses Fenster speichern"), 2520, 7200,
                     3675, 255);

    GridZubehoer = steuerelement<QTableView>(this, "GridZubehoer", 60, 7500, 13275, 1935);
    // The model reads arbeit().GridZubehoer directly, and the marked row is read again from
    // T::MarkierteZeileZubehoer each time.
    modell_ = new GitterModell(arbeit().GridZubehoer, this);
    modell_->MarkierungSetzen([] { return int(T::MarkierteZeileZubehoer); });
    GridZubehoer->setModel(modell_);
    // The table neither selects nor edits cells itself; editing goes through the double click, the
    // side lists and frmEdit.
    GridZubehoer->setSelectionMode(QAbstractItemView::NoSelection);
    GridZubehoer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridZubehoer->verticalHeader()->hide();
    GridZubehoer->setWordWrap(false);
    GridZubehoer->verticalHeader()->setDefaultSectionSize(px(240));
    GridZubehoer->horizontalHeader()->setHighlightSections(false);
    GridZubehoer->setMouseTracking(true);
    // The viewport's mouse moves are recorded in eventFilter for placing the cell editor.
    GridZubehoer->viewport()->installEventFilter(this);

    Label1 = beschriftung(this, "Label1", QStringLiteral("Fensterpreis"), 60, 9480, 11715, 255);
    CommandBack = knopf(this, "CommandBack", QStringLiteral("Zurück"), 12300, 9540, 1035, 315);
    CommandBack->setDefault(true);

    FrameMat = rahmen(this, "FrameMat");
    for (int i = 0; i < int(Command2.size()); ++i) {
        // Buttons beyond the seven defaults are captioned "Zubehör" until kategorienZeigen renames
        // them.
        const char* text = i < int(Kategorievorgaben.size()) ? Kategorievorgaben[std::size_t(i)] : "Zubehör";
        auto* k = knopf(FrameMat, "Command2", QString::fromUtf8(text), 60, KategorieOben + i * KategorieSchritt, 3495, 255);
        k->setProperty("Index", i);
        k->setAutoDefault(false);
        k->setFlat(true);
        k->setAutoFillBackground(true);
        k->setBackgroundRole(QPalette::ToolTipBase);
        // i is captured by value and is 0-based; Command2_Click passes i + 1 on.
        connect(k, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        Command2[std::size_t(i)] = k;
    }
    ListViewZubehoer = bilderliste(FrameMat, "ListViewZubehoer", 3840, 2715);
    // This button is 195 twips high, so it gets a smaller font than the others.
    Command41 = knopf(FrameMat, "Command41", QStringLiteral("Bearbeiten..."), 120, 6540, 975, 195);
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(6.75);
    Command41->setFont(klein);
    Command7 = knopf(FrameMat, "Command7", QStringLiteral("Als Zubehörposition übernehmen"), 120, 6840, 3375, 315);

    FrameFarben = rahmen(this, "FrameFarben");
    ListViewFarben = bilderliste(FrameFarben, "ListViewFarben", 180, 6135);
    Command10 = knopf(FrameFarben, "Command10", QStringLiteral("Farbe übernehmen"), 1020, 6420, 1575, 315);
    Command11 = knopf(FrameFarben, "Command11", QStringLiteral("Zurück"), 1020, 6780, 1575, 315);
    // Only the category panel shows at first.
    FrameFarben->hide();

    FrameSprossenbilder = rahmen(this, "FrameSprossenbilder");
    ListViewSprossenbilder = bilderliste(FrameSprossenbilder, "ListViewSprossenbilder", 180, 6135);
    Command1 = knopf(FrameSprossenbilder, "Command1", QStringLiteral("Sprossenbild übernehmen"), 780, 6420, 2055, 315);
    Command26 = knopf(FrameSprossenbilder, "Command26", QStringLiteral("Zurück"), 780, 6780, 2055, 315);
    FrameSprossenbilder->hide();

    // None of these buttons may take Enter away from "Zurück", and each caption is fitted to its
    // fixed width.
    for (QPushButton* k : {Command29, Command37, Command3, Command41, Command7, Command10, Command11, Command1, Command26}) {
        k->setAutoDefault(false);
        beschriftungEinpassen(k);
    }

    connect(GridZubehoer->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& jetzt, const QModelIndex& vorher) {
                // Leaving a cell closes the side lists the cell editor opened.
                if (vorher.isValid() && jetzt != vorher) seitenlistenVerbergen();
                // The model takes the new current cell before the row handler reads it.
                modell_->AktuelleZelleUebernehmen(jetzt);
                // The row handler runs only when the row changes, not for moves within a row.
                if (jetzt.row() != vorher.row()) GridZubehoerSelchange();
            });
    connect(GridZubehoer, &QTableView::doubleClicked, this, &frmZubehoer::GridZubehoerDblClick);
    connect(Command7, &QPushButton::clicked, this, &frmZubehoer::Command7_Click);
    connect(ListViewZubehoer, &QListWidget::itemDoubleClicked, this, [this] { Command7_Click(); });
    connect(Command29, &QPushButton::clicked, this, &frmZubehoer::Command29_Click);
    connect(Command1, &QPushButton::clicked, this, &frmZubehoer::Command1_Click);
    connect(ListViewSprossenbilder, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(); });
    connect(Command10, &QPushButton::clicked, this, &frmZubehoer::Command10_Click);
    connect(ListViewFarben, &QListWidget::itemDoubleClicked, this, [this] { Command10_Click(); });
    // The side panels' "Zurück" buttons only hide their panel; nothing is written.
    connect(Command11, &QPushButton::clicked, FrameFarben, &QWidget::hide);
    connect(Command26, &QPushButton::clicked, FrameSprossenbilder, &QWidget::hide);
    connect(Command37, &QPushButton::clicked, this, &frmZubehoer::Command37_Click);
    connect(Command41, &QPushButton::clicked, this, &frmZubehoer::Command41_Click);
    connect(Command3, &QPushButton::clicked, this, &frmZubehoer::Command3_Click);
    connect(CommandBack, &QPushButton::clicked, this, &frmZubehoer::CommandBack_Click);
}

void frmZubehoer::seitenlistenVerbergen()
{
    FrameFarben->hide();
    FrameSprossenbilder->hide();
}

void frmZubehoer::bearbeitenUnterDieListe()
{
    const QRect liste = ListViewZubehoer->geometry();
    // bottom() is the last pixel row, so the button starts one pixel plus px(30) below the list.
    Command41->move(Command41->x(), liste.bottom() + 1 + px(30));
}

void frmZubehoer::GitterAnzeigen()
{
    // The model is rebuilt from arbeit().GridZubehoer and applied to the view.
    modell_->Neu(GridZubehoer);
}

void frmZubehoer::VorschauAktualisieren()
{
    // Only a BildflaecheBild view gives a picture; otherwise Image1 keeps its previous one.
    auto* bild = dynamic_cast<BildflaecheBild*>(FeDiFunktionen::Vorschaubilder().Feldaufteilung);
    if (bild) Image1->setPixmap(QPixmap::fromImage(bild->Bild()));
}

void frmZubehoer::PreistextSchreiben()
{
    const Gitter& positionen = arbeit().GridPositionen;
    // The window price text uses the current position row; a missing GP or GPinklZubehoer counts
    // as 0.
    const int r = positionen.Row();
    Label1->setText(q(FeDiFunktionen::Fensterpreistext(positionen.Zahl(r, "GP").value_or(0),
                                                       positionen.Zahl(r, "GPinklZubehoer").value_or(0))));
}

void frmZubehoer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show selects category 1; later openings keep the category and list the user
    // left.
    if (ersteAktivierung_) Command2_Click(0);
    GitterAnzeigen();
    VorschauAktualisieren();
    PreistextSchreiben();
    ersteAktivierung_ = false;
}

void frmZubehoer::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Command41 stays under the list whenever the window's size changes.
    bearbeitenUnterDieListe();
}

bool frmZubehoer::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == GridZubehoer->viewport() && e->type() == QEvent::MouseMove) {
        // The cell editor opens where the mouse last was over the grid (twips).
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        // Pixel positions are converted to twips, the unit Editor subtracts its offsets in.
        T::MausXGridZubehoer = p.x() * frmGemeinsam::TwipsJePixel;
        T::MausYGridZubehoer = p.y() * frmGemeinsam::TwipsJePixel;
    }
    return QDialog::eventFilter(objekt, e);
}

void frmZubehoer::GridZubehoerSelchange()
{
    // An empty result leaves the button and the grid as they were; a value decides whether
    // "Sprossenmaße..." shows.
    const auto sprossen = Zubehoerdialog::GridZubehoerSelchange();
    if (!sprossen) return;
    Command37->setVisible(*sprossen);
    GridZubehoer->viewport()->update();
}

void frmZubehoer::GridZubehoerDblClick()
{
    // The grid is refreshed first, so the panel opens over the values the double click wrote.
    const auto wahl = Zubehoerbearbeitung::GridZubehoerDblClick();
    GitterAnzeigen();
    PanelOeffnen(wahl);
}

void frmZubehoer::PanelOeffnen(const Zubehoerbearbeitung::Editorwahl& wahl)
{
    using Zubehoerbearbeitung::Editorart;
    // Other editor kinds open no panel here.
    if (wahl.art == Editorart::Farbliste) {
        FrameFarben->show();
        FrameFarben->raise();
        const QSignalBlocker ruhe(ListViewFarben);
        ListViewFarben->clear();
        farben_ = Zubehoerbearbeitung::Farbliste(wahl.tabelle);
        // Each icon is read from the entry's picture file.
        for (const auto& f : farben_) new QListWidgetItem(QIcon(QPixmap::fromImage(Bilddatei::Lesen(q(f.bild)))), q(f.text), ListViewFarben);
    } else if (wahl.art == Editorart::Sprossenbilder) {
        FrameSprossenbilder->show();
        FrameSprossenbilder->raise();
        const QSignalBlocker ruhe(ListViewSprossenbilder);
        ListViewSprossenbilder->clear();
        // The pictures are emptied before the list is fetched, so only pictures recorded after
        // this point are used. A pattern without one gets an empty icon.
        musterbilder_.clear();
        muster_ = Zubehoerbearbeitung::ListeFuellenSprossenbilder();
        for (std::size_t n = 0; n < muster_.size(); ++n) {
            const QImage bild = n < musterbilder_.size() ? musterbilder_[n] : QImage();
            new QListWidgetItem(QIcon(QPixmap::fromImage(bild)), q(muster_[n].text), ListViewSprossenbilder);
        }
    }
}

void frmZubehoer::SprossenbildAufnehmen(int n)
{
    // n is 1-based. Example: n = 3 grows the vector to at least 3 and stores the picture at index
    // 2. copy() keeps it from changing with later drawing.
    if (n < 1) return;
    if (musterbilder_.size() < std::size_t(n)) musterbilder_.resize(std::size_t(n));
    if (picture3_) musterbilder_[std::size_t(n - 1)] = picture3_->Bild().copy();
}

const Zubehoerbearbeitung::Listeneintrag*
frmZubehoer::gewaehlt(const QListWidget* liste, const std::vector<Zubehoerbearbeitung::Listeneintrag>& eintraege)
{
    const int zeile = liste->currentRow();
    // With no current row, or a row beyond the entries, the result is null.
    return zeile >= 0 && std::size_t(zeile) < eintraege.size() ? &eintraege[std::size_t(zeile)] : nullptr;
}

void frmZubehoer::Command2_Click(int index)
{
    // Categories are numbered from 1 for the work.
    kategorienZeigen(Zubehoerbearbeitung::FrameMatEinstellen(index + 1));
}

void frmZubehoer::kategorienZeigen(const Zubehoerbearbeitung::Kategorien& k)
{
    if (!k.gesetzt) return; // the material class table could not be read: as it was
    // Names beyond the buttons are ignored. Buttons beyond the names are hidden and keep their old
    // text.
    const int n = std::min(int(k.namen.size()), int(Command2.size()));
    for (int i = 0; i < int(Command2.size()); ++i) {
        QPushButton* knopf = Command2[std::size_t(i)];
        if (i < n) knopf->setText(q(k.namen[std::size_t(i)]));
        QFont f = knopf->font();
        // gewaehlt is 1-based, like the index passed to FrameMatEinstellen.
        f.setBold(i + 1 == k.gewaehlt);
        knopf->setFont(f);
        knopf->setVisible(i < n);
    }
    // The list starts below the last category; its bottom stays 650 twips above the frame's.
    const int oben = KategorieOben + n * KategorieSchritt + 60;
    // Example with 7 categories: the top is 180 + 7 × 240 + 60 = 1920, and the height is 7215 −
    // 1920 − 650 = 4645.
    platziere(ListViewZubehoer, 60, oben, 3495, 7215 - oben - 650);
    bearbeitenUnterDieListe();
    // Without a new list, the entries and the current row stay as they were.
    if (!k.listeNeu) return;
    const QSignalBlocker ruhe(ListViewZubehoer);
    ListViewZubehoer->clear();
    zubehoer_ = k.zubehoer;
    for (const auto& z : zubehoer_) new QListWidgetItem(QIcon(QPixmap::fromImage(Bilddatei::Lesen(q(z.bild)))), q(z.text), ListViewZubehoer);
    if (ListViewZubehoer->count() > 0) ListViewZubehoer->setCurrentRow(0);
}

void frmZubehoer::Command7_Click()
{
    // With no accessory chosen in the list, nothing is added.
    const auto* eintrag = gewaehlt(ListViewZubehoer, zubehoer_);
    if (!eintrag) return;
    const auto wahl = Zubehoerdialog::Hinzufuegen(*eintrag);
    GitterAnzeigen();
    // The button follows the accessory just added, not the grid's current row.
    Command37->setVisible(Zubehoerdialog::IstSprossenzubehoer(arbeit().LetzteZubehoerID));
    PanelOeffnen(wahl);
    VorschauAktualisieren();
}

void frmZubehoer::Command29_Click()
{
    seitenlistenVerbergen();
    const Gitter& g = arbeit().GridZubehoer;
    // A delete needs at least two rows and a current row of 1 or more.
    if (g.Rows() < 2 || g.Row() < 1) return;
    // The question goes through the installed interface, which is DialogOberflaeche::Frage while
    // this dialog is set.
    if (!Zubehoerbearbeitung::Oberflaeche().Frage(Zubehoerdialog::Loeschfrage(g.Row()))) return;
    if (Zubehoerdialog::Loeschen()) {
        GitterAnzeigen();
        // g refers to arbeit().GridZubehoer, so this reads the current row after the delete.
        Command37->setVisible(g.Row() > 0 && Zubehoerdialog::IstSprossenzubehoer(Zubehoermasse::IDInZeile(g, g.Row())));
    }
    VorschauAktualisieren();
}

void frmZubehoer::Command1_Click()
{
    // With no pattern chosen, the first one is taken.
    const auto* muster = gewaehlt(ListViewSprossenbilder, muster_);
    if (!muster && !muster_.empty()) muster = &muster_.front();
    FrameSprossenbilder->hide();
    if (muster) Zubehoerbearbeitung::SprossenbildUebernehmen(*muster);
    GitterAnzeigen();
    VorschauAktualisieren();
}

void frmZubehoer::Command10_Click()
{
    // With no colour chosen, farbe is null and the else branch runs.
    const auto* farbe = gewaehlt(ListViewFarben, farben_);
    FrameFarben->hide();
    if (farbe) {
        // The panel is hidden before the write, so the grid refresh afterwards shows the stored
        // colour.
        Zubehoerbearbeitung::FarbeUebernehmen(*farbe);
    } else {
        // A colour list without a choice still stores the cell as it stands.
        Zubehoerbearbeitung::AenderungenGridZubehoerInDB();
    }
    GitterAnzeigen();
}

void frmZubehoer::Command37_Click()
{
    // The accessory grid needs at least two rows before its current row is read.
    if (arbeit().GridZubehoer.Rows() < 2) return;
    const Gitter& g = arbeit().GridZubehoer;
    const Gitter& p = arbeit().GridPositionen;
    // The bar dialog gets the position's ID, the current accessory's ID and that row's "Feld"
    // text.
    const std::int32_t position = Zubehoermasse::IDInZeile(p, p.Row());
    frmSprossenbild::Zeigen(this, position, Zubehoermasse::IDInZeile(g, g.Row()), g.Text(g.Row(), "Feld"));
    // The bars moved: the window is built anew (the preview stays until the next refresh).
    const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
    // The build runs inside TryStep::run with Vorschau2DZeichnen set, and the flag stays set
    // through the grid refresh.
    TryStep::run([position] { FeDiFunktionen::FensterAufbauen(position); });
    GitterAnzeigen();
}

void frmZubehoer::Command41_Click()
{
    // After a write the catalogue shows its first category anew.
    if (const auto* eintrag = gewaehlt(ListViewZubehoer, zubehoer_);
        eintrag && frmZubehoerBearbeiten::Bearbeiten(this, eintrag->id))
        Command2_Click(0);
    // Focus goes back to the list whether or not anything was edited.
    ListViewZubehoer->setFocus();
}

void frmZubehoer::Command3_Click()
{
    // The grid is refreshed after the accessories are saved as the standard.
    Zubehoerbearbeitung::StandardzubehoerSpeichern();
    GitterAnzeigen();
}

// Hiding ends the exec in Oeffnen; the dialog stays built for the next opening.
void frmZubehoer::CommandBack_Click() { hide(); }
