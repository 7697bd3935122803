/*
 * Builds the positions page and links it to the current Positionsbearbeitung, which does the work
 * while the page only shows and forwards. Each button and list signal runs through
 * frmmain::BefehlAusfuehren under a command name; most call the matching ClickXY handler of the
 * positions work, the rest open dialogs over the main window. OberflaecheInstallieren hands the
 * positions work a SeitenOberflaeche, through which it reads the chosen type and the boxes' texts,
 * asks questions and makes the page show the catalogue anew. FuelleComboHersteller is meant to run
 * first and fills the catalogue once. After that, KatalogAnzeigen refills both boxes and the type
 * list from arbeit().Katalog.
 */
#include "ui/common/Bilddatei.h"
#include "ui/main/frmAssiVorschauPositionen.h"
#include "ui/calculation/frmKalkEinstell.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CFassadenelement.h"
#include "model/ModellUmgebung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Positionsbearbeitung.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/segment/frmFassadenelement.h"
#include "ui/windowdialogs/FrmFeldaufteilung.h"
#include "ui/windowdialogs/frmAskProfilreihe.h"
#include "ui/windowdialogs/frmFensterBearbeiten.h"
#include "ui/windowdialogs/frmZubehoer.h"
#include "ui/windowdialogs/VersteckteDialoge.h"
#include "offers/FeDiFunktionenPreisberechnung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace T = TALVDeklarationen;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// Each call returns whatever Aktuell() yields at that moment; the constructor binds one such
// reference for its button lambdas.
Positionsbearbeitung& arbeit() { return Positionsbearbeitung::Aktuell(); }

// The type pictures are small drawings; the column holds two of them side by side.
constexpr int Bildgroesse = 64;

// autoDefault is switched off so that pressing Enter does not trigger a button as the default
// button.
QPushButton* knopf(QWidget* eltern, const char* name, const char* text, const char* tipp = nullptr)
{
    auto* k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setObjectName(name);
    if (tipp) k->setToolTip(QString::fromUtf8(tipp));
    k->setAutoDefault(false);
    return k;
}

// Refills a box and keeps the earlier text selected when it is still listed; otherwise findText
// gives -1 and no entry is current. Example: "B" was shown and the new list is A, B, C, so index 1
// is set. Signals are blocked so that the refill does not run the box's selection handler and ask
// the catalogue to choose again.
void listeFuellen(QComboBox* box, const std::vector<std::string>& eintraege)
{
    const QString vorher = box->currentText();
    const QSignalBlocker ruhe(box);
    box->clear();
    for (const auto& e : eintraege) box->addItem(q(e));
    box->setCurrentIndex(box->findText(vorher));
}

// What the positions work asks of the page: the chosen type, the boxes' texts, the catalogue shown
// anew, focus, and the questions over the main window.
class SeitenOberflaeche : public PositionsOberflaeche {
public:
    // The page is held through a QPointer, so once the page is destroyed every method returns 0,
    // an empty string or false, or does nothing, instead of touching freed widgets.
    SeitenOberflaeche(Positionsseite& seite, std::function<bool(const std::string&)> frage)
        : seite_(&seite), frage_(std::move(frage))
    {
    }
    int GewaehlterTyp() const override
    {
        // Types are numbered from 1 and 0 means none. With the third picture selected, row 2 is
        // found and 3 is returned.
        if (!seite_) return 0;
        const auto gewaehlt = seite_->ListViewTypen->selectedItems();
        return gewaehlt.isEmpty() ? 0 : seite_->ListViewTypen->row(gewaehlt.first()) + 1;
    }
    std::string ComboHerstellerText() const override
    {
        return seite_ ? seite_->ComboHersteller->currentText().toStdString() : std::string();
    }
    std::string ComboProfilreihenText() const override
    {
        return seite_ ? seite_->ComboProfilreihen->currentText().toStdString() : std::string();
    }
    void KatalogAnzeigen() override
    {
        if (seite_) seite_->KatalogAnzeigen();
    }
    void TypenlisteFokus() override
    {
        if (seite_) seite_->ListViewTypen->setFocus();
    }
    // The price label of the accessory dialog, which stays loaded hidden from the start on.
    void FensterpreisAnzeigen(double ohneZubehoer, double mitZubehoer) override
    {
        // When the hidden dialog is not loaded or has no "Label1", the price is not shown
        // anywhere.
        QWidget* zubehoer = VersteckteDialoge::Fenster("frmZubehoer");
        if (auto* label = zubehoer ? zubehoer->findChild<QLabel*>("Label1") : nullptr)
            label->setText(q(FeDiFunktionen::Fensterpreistext(ohneZubehoer, mitZubehoer)));
    }
    // Without a question function, every question is answered No.
    bool Frage(const std::string& text) override { return frage_ ? frage_(text) : false; }
    std::string Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe) override
    {
        // The dialog's parent is the main window, or none once the page is gone.
        return Funktionen::EingabeDialog(seite_ ? seite_->window() : nullptr, titel, aufforderung, vorgabe);
    }
    std::string ProfilreiheFragen(const std::vector<std::string>& reihen, const std::string& vorgabe) override
    {
        return frmAskProfilreihe::Fragen(seite_ ? seite_->window() : nullptr, reihen, vorgabe);
    }
    bool FensterBearbeiten(Fenstertypeingabe& eingabe) override
    {
        return frmFensterBearbeiten::Bearbeiten(seite_ ? seite_->window() : nullptr, eingabe);
    }
    // The main window's 3D view is hidden while the catalogue's edit sample stands in the model.
    void Ansicht3DZeigen(bool sichtbar) override
    {
        if (!seite_) return;
        // When the main window has no "Preview1" child, nothing is hidden or shown.
        if (auto* ansicht = seite_->window()->findChild<QWidget*>("Preview1")) ansicht->setVisible(sichtbar);
    }
    void ProfilreiheAnzeigen(const std::string& name) override
    {
        if (!seite_) return;
        // Blocked so that showing the series does not run profilreiheGewaehlt and choose it in the
        // catalogue again. A name that is not listed leaves no entry current.
        const QSignalBlocker ruhe(seite_->ComboProfilreihen);
        seite_->ComboProfilreihen->setCurrentIndex(seite_->ComboProfilreihen->findText(q(name)));
    }

private:
    QPointer<Positionsseite> seite_;
    std::function<bool(const std::string&)> frage_;
};

} // namespace

Positionsseite::Positionsseite(QWidget* parent) : QWidget(parent)
{
    setObjectName("Positionsseite");
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(4);

    ComboHersteller = new QComboBox(this);
    ComboHersteller->setObjectName("ComboHersteller");
    // The box is not put into the layout. It still holds the catalogue's manufacturers, and its
    // index drives HerstellerWaehlen.
    ComboHersteller->hide();

    LabelProfilreihe = new QLabel(QStringLiteral("Profilreihe:"), this);
    LabelProfilreihe->setObjectName("LabelProfilreihe");
    spalte->addWidget(LabelProfilreihe);
    ComboProfilreihen = new QComboBox(this);
    ComboProfilreihen->setObjectName("ComboProfilreihen");
    spalte->addWidget(ComboProfilreihen);
    // The series' own maintenance beside its list.
    auto* reihe = new QHBoxLayout;
    Command45 = knopf(this, "Command45", "Kopieren");
    Command46 = knopf(this, "Command46", "Löschen");
    reihe->addWidget(Command45);
    reihe->addWidget(Command46);
    spalte->addLayout(reihe);

    ListViewTypen = new QListWidget(this);
    ListViewTypen->setObjectName("ListViewTypen");
    ListViewTypen->setViewMode(QListView::IconMode);
    ListViewTypen->setIconSize(QSize(Bildgroesse, Bildgroesse));
    ListViewTypen->setResizeMode(QListView::Adjust);
    ListViewTypen->setMovement(QListView::Static);
    ListViewTypen->setWordWrap(true);
    ListViewTypen->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewTypen->setGridSize(QSize(Bildgroesse + 14, Bildgroesse + 40));
    // Stretch factor 1 gives the type list all the height the buttons leave over.
    spalte->addWidget(ListViewTypen, 1);

    // The type's maintenance under the type list.
    auto* typen = new QGridLayout;
    Command41 = knopf(this, "Command41", "Bearbeiten...");
    Command42 = knopf(this, "Command42", "Kopieren...");
    Command43 = knopf(this, "Command43", "Löschen...");
    Command44 = knopf(this, "Command44", "Kopieren in...");
    typen->addWidget(Command41, 0, 0);
    typen->addWidget(Command42, 0, 1);
    typen->addWidget(Command43, 1, 0);
    typen->addWidget(Command44, 1, 1);
    spalte->addLayout(typen);

    auto* markierung = new QHBoxLayout;
    Command1 = knopf(this, "Command1", "<--", "Markierung bewegen");
    Command5 = knopf(this, "Command5", "-->", "Markierung bewegen");
    Command6 = knopf(this, "Command6", "Löschen", "markiertes Element löschen");
    markierung->addWidget(Command1);
    markierung->addWidget(Command5);
    markierung->addWidget(Command6);
    spalte->addLayout(markierung);
    Command19 = knopf(this, "Command19", "Funktionen");
    spalte->addWidget(Command19);
    Command39 = knopf(this, "Command39", "Zubehör");
    spalte->addWidget(Command39);
    Command38 = knopf(this, "Command38", "Teilungsmaße");
    spalte->addWidget(Command38);

    // The lambdas capture this reference, so they keep calling the instance that was current when
    // the page was built.
    auto& p = arbeit();
    befehl(Command41, "Command41_Click", [&p] { p.Command41Click(); });
    befehl(Command42, "Command42_Click", [&p] { p.Command42Click(); });
    befehl(Command43, "Command43_Click", [&p] { p.Command43Click(); });
    befehl(Command44, "Command44_Click", [&p] { p.Command44Click(); });
    befehl(Command45, "Command45_Click", [&p] { p.Command45Click(); });
    befehl(Command46, "Command46_Click", [&p] { p.Command46Click(); });
    befehl(Command1, "Command1_Click", [&p] { p.Command1Click(); });
    befehl(Command5, "Command5_Click", [&p] { p.Command5Click(); });
    befehl(Command6, "Command6_Click", [&p] { p.Command6Click(); });
    befehl(Command19, "Command19_Click", [this] { frmFassadenelement::Zeigen(window()); });
    befehl(Command39, "Command39_Click", [this] { frmZubehoer::Oeffnen(window()); });
    befehl(Command38, "Command38_Click", [this] {
        // An expired or empty weak pointer gives no element, and the dialog then gets position 0.
        const auto element = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
        FrmFeldaufteilung::Zeigen(window(), element ? element->ID_Position : 0);
    });
    // A window's insertion reads and writes the order database at many places: where another
    // program holds it, it is refused whole after one wait, before any of it is done.
    connect(ListViewTypen, &QListWidget::itemDoubleClicked, this, [&p] {
        frmmain::BefehlAusfuehren("ListViewTypen_DblClick", [&p] {
            FeDiFunktionen::AuftragsdatenFrei();
            p.ListViewTypenDblClick();
        });
    });
    // The box's index goes to the catalogue unchanged. The following KatalogAnzeigen refills this
    // box with its signals blocked, so the handler does not fire again.
    connect(ComboHersteller, &QComboBox::currentIndexChanged, this, [this](int index) {
        frmmain::BefehlAusfuehren("ComboHersteller_Click", [&] {
            arbeit().Katalog.HerstellerWaehlen(index);
            KatalogAnzeigen();
        });
    });
    connect(ComboProfilreihen, &QComboBox::currentIndexChanged, this, [this] { profilreiheGewaehlt(); });
}

// The name is copied into a std::string so the lambda owns it, and the action is moved in. Each
// click runs the action under that command name.
void Positionsseite::befehl(QPushButton* knopf, const char* name, std::function<void()> aktion)
{
    connect(knopf, &QPushButton::clicked, this,
            [name = std::string(name), aktion = std::move(aktion)] { frmmain::BefehlAusfuehren(name, aktion); });
}

void Positionsseite::profilreiheGewaehlt()
{
    // The series is passed by its shown text, not its index, so the catalogue chooses it by name.
    frmmain::BefehlAusfuehren("ComboProfilreihen_Click", [this] {
        arbeit().Katalog.ProfilreiheWaehlen(ComboProfilreihen->currentText().toStdString());
        KatalogAnzeigen();
    });
}

void Positionsseite::FuelleComboHersteller()
{
    // Without a data folder (a window under test) there is no catalogue to read.
    if (ComboHersteller->count() > 0 || T::DatenPfad.empty()) return;
    auto& k = arbeit().Katalog;
    // The catalogue fills its list once; a new box takes its first manufacturer all the same.
    const bool gefuellt = !k.Hersteller.empty();
    k.HerstellerFuellen();
    // Without this line, an already-filled list would keep whatever manufacturer was chosen
    // before.
    if (gefuellt) k.HerstellerWaehlen(0);
    KatalogAnzeigen();
    const QSignalBlocker ruhe(ComboHersteller);
    // The box had no entries before the refill, so it kept no earlier choice. The first entry is
    // set here with signals blocked, so the catalogue is not asked to choose again.
    if (ComboHersteller->count() > 0) ComboHersteller->setCurrentIndex(0);
}

void Positionsseite::ErsteProfilreiheWaehlen()
{
    if (ComboProfilreihen->count() == 0) return;
    {
        const QSignalBlocker ruhe(ComboProfilreihen);
        // Set silently, then handled once below. This way the series is chosen even when index 0
        // was already current and no change signal would fire.
        ComboProfilreihen->setCurrentIndex(0);
    }
    profilreiheGewaehlt();
}

void Positionsseite::KatalogAnzeigen()
{
    // The boxes come first, then the types of the series the catalogue now has chosen.
    FuellecomboProfilreihen();
    FuelleListViewTypen();
}

void Positionsseite::FuellecomboProfilreihen()
{
    const auto& k = arbeit().Katalog;
    listeFuellen(ComboHersteller, k.Hersteller);
    listeFuellen(ComboProfilreihen, k.Profilreihen);
    // The calculation settings assign price tables to the types of the same systems.
    frmKalkEinstell::Instanz().ProfilsystemeSetzen(k.Profilreihen);
}

void Positionsseite::FuelleListViewTypen()
{
    // Every entry is rebuilt, and each picture file is read again on every refill.
    ListViewTypen->clear();
    for (const auto& typ : arbeit().Katalog.Typen) {
        const QPixmap bild = QPixmap::fromImage(Bilddatei::Lesen(q(typ.Bild)));
        auto* eintrag = new QListWidgetItem(QIcon(bild), q(typ.BezeichnungZ1), ListViewTypen);
        eintrag->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        eintrag->setToolTip(q(typ.BezeichnungZ1));
    }
    frmGemeinsam::rasterFuerBeschriftungen(ListViewTypen, QSize(Bildgroesse, Bildgroesse));
    // A list with entries always has one chosen, so that the maintenance has a type to work on.
    if (ListViewTypen->count() > 0) ListViewTypen->setCurrentRow(0);
}

void Positionsseite::OberflaecheInstallieren(std::function<bool(const std::string&)> frage)
{
    // The positions work and the page share ownership of the object. Calling this again replaces
    // the earlier object in both.
    oberflaeche_ = std::make_shared<SeitenOberflaeche>(*this, std::move(frage));
    arbeit().OberflaecheSetzen(oberflaeche_);
}

Positionsseite::~Positionsseite()
{
    // The link is cleared only while it is still this page's object, so a newer one installed by
    // another page stays in place.
    if (oberflaeche_ && &arbeit().Oberflaeche() == oberflaeche_.get()) arbeit().OberflaecheSetzen(nullptr);
}
