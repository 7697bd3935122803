#include "ui/common/Bilddatei.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/profiles/frmAssi7.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/Angebotsbetraege.h"
#include "offers/FrmControls.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/common/Dateiname.h"
#include "platform/common/Eingabesperre.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "platform/playerview/O2CPlayerView.h"
#include "programm/Fortschrittstakt.h"
#include "programm/Neubeginn.h"
#include "programm/Programmaufbau.h"
#include "scene/FunktionenBemassung.h"
#include "scene/Objektbefehle.h"
#include "scene/SzenenZustand.h"
#include "templates/Netzablage.h"
#include "templates/Serialisierung.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/Speichername.h"
#include "ui/common/frmFortschritt.h"
#include "ui/common/frmmainDialoge.h"
#include "ui/main/HauptMenue.h"
#include "ui/main/VorschauLayout.h"
#include "ui/main/frmAssiVorschauPositionen.h"
#include "ui/segment/SegmentPanel.h"
#include "ui/segment/frmFeldaufteilungBreite.h"
#include "ui/segment/frmFeldaufteilungTiefe.h"
#include "ui/segment/frmSegmentExtras.h"
#include "ui/segment/frmSegmentwahl.h"
#include "ui/segment/frmUebernahme.h"
#include "ui/templates/frmLaden.h"
#include "ui/templates/frmTalvOnline.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string tr_(const std::string& s) { return Funktionen::Uebersetze(s); }

CWintergarten* modell() { return T::Wintergarten.get(); }

Positionsbearbeitung& positionen() { return Positionsbearbeitung::Aktuell(); }

// The current offer becomes the one whose positions are listed, with an empty accessory list.
void angebotAnzeigen()
{
    positionen().AngebotOeffnen(T::IDAngebot);
    positionen().InitPositionsbearbeitungsOberflaeche();
}

// What the model reaches of this window beyond the program's wiring: the tab "Segmente", the
// segment panel, the progress window and the questions of the model's operations.
class HauptfensterUmgebung : public ModellZuPositionen {
public:
    HauptfensterUmgebung(frmAssiVorschau& f, Positionsbearbeitung& p) : ModellZuPositionen(p), f_(f)
    {
        // The progress window of long work stands over the main window; while it shows, the
        // windows are painted between the work's steps, and what the user does elsewhere is
        // dropped (its Abbrechen ends work that may be ended). The 3D
        // view keeps its last frame meanwhile: drawing the half-built scene at every step would
        // cost more than the work, and the rebuilt one is drawn once at the end.
        Takt.fenster.zeigen = [this](std::int32_t wert) {
            if (!fortschritt_) {
                fortschritt_ = new frmFortschritt(&f_);
                fortschritt_->Abbrechen = [this] { Takt.Abbrechen(); };
                fortschrittText_ = fortschritt_->Label1->text();
            }
            fortschritt_->ProgressBar1->setValue(wert);
            if (fortschritt_->isVisible()) return;
            fortschritt_->AbbrechenAnbieten(Takt.IstAbbrechbar());
            fortschritt_->Label1->setText(Takt.Text().empty() ? fortschrittText_ : q(Takt.Text()));
            ansichtZeichnete_ = f_.Player().RedrawEnabled();
            f_.Player().SetRedrawEnabled(false);
            fortschritt_->show();
            fortschritt_->raise();
        };
        Takt.fenster.schliessen = [this] {
            if (!fortschritt_ || !fortschritt_->isVisible()) return;
            // What the user gave since the last answer goes the way of the rest.
            fortschritt_->Antworten();
            fortschritt_->hide();
            if (ansichtZeichnete_) f_.Player().SetRedrawEnabled(true);
        };
        Takt.fenster.antworten = [this] {
            if (fortschritt_) fortschritt_->Antworten();
        };
        // Before the progress window shows, nothing takes the user's input either: it is dropped,
        // never held for whatever has the focus once the work is done.
        Takt.fenster.warten = [] { platform::ohneEingabeAntworten(); };
    }
    void SegmenteTabZeigen() override { f_.SSTab1->setCurrentIndex(1); }
    bool SegmenteTabAktiv() const override { return f_.SSTab1->currentIndex() == 1; }
    void PanelLabel10(const std::string& caption) override { f_.Label10->setText(q(caption)); }
    void PanelText(std::int32_t nummer, const std::string& text) override { f_.Segmentpanel->PanelText(nummer, text); }
    void PanelCheck1(std::int32_t wert) override { f_.Segmentpanel->PanelCheck1(wert); }
    void SegmentControlsAktivieren(const std::string& name) override { f_.Segmentpanel->SegmentControlsAktivieren(name); }
    bool Frage(const std::string& text) override
    {
        return f_.Dienste().JaNeinFrage ? f_.Dienste().JaNeinFrage(text, "") : false;
    }


private:
    frmAssiVorschau& f_;
    QPointer<frmFortschritt> fortschritt_;
    QString fortschrittText_; // the window's own words
    bool ansichtZeichnete_ = true; // the view's redraw before the progress window showed
};

// The window's scale: the design's font was 13 pixels high with characters 5.5 pixels wide on
// average; the column grows with the text it holds.
double massstabAusSchrift(const QWidget& w)
{
    const QFontMetrics m = w.fontMetrics();
    return std::clamp(std::max(m.height() / 13.0, m.averageCharWidth() / 5.5), 1.0, 2.0);
}

QFrame* rahmen(QWidget* eltern, const char* name)
{
    auto* f = new QFrame(eltern);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    // A mode frame covers the tab control beneath it.
    f->setAutoFillBackground(true);
    return f;
}

std::string ohneEndung(const std::string& name) { return name.size() >= 4 ? name.substr(0, name.size() - 4) : name; }

// The question before a template is saved over what stands under its name or its preview's: a
// save writes both, so the question names each file it would replace.
std::string ersetzenFrage(const std::string& vorlage, bool vorlageDa, const std::string& vorschau, bool vorschauDa)
{
    const std::string v = Stringoperationen::DateinameAusPfad(vorlage), a = Stringoperationen::DateinameAusPfad(vorschau);
    if (!vorschauDa) return "'" + ohneEndung(v) + "' " + tr_("existiert bereits. Überschreiben?");
    if (vorlageDa)
        return tr_("Die Vorlage") + " '" + v + "' " + tr_("und ihre Vorschau") + " '" + a + "' " +
               tr_("existieren bereits. Überschreiben?");
    return "'" + a + "' " + tr_("existiert bereits und würde durch die Vorschau der Vorlage") + " '" + v + "' " +
           tr_("ersetzt. Überschreiben?");
}

} // namespace

frmAssiVorschau::frmAssiVorschau(HauptfensterDienste dienste, QWidget* parent)
    : QMainWindow(parent), dienste_(std::move(dienste)), player_(std::make_unique<O2CPlayer>())
{
    setObjectName("frmAssiVorschau");
    // A service a caller leaves out is the program's own.
    const HauptfensterDienste standard = StandardDienste(this);
    auto ergaenzen = [](auto& f, const auto& g) { if (!f) f = g; };
    ergaenzen(dienste_.VorlageLaden, standard.VorlageLaden);
    ergaenzen(dienste_.VorlageSpeichern, standard.VorlageSpeichern);
    ergaenzen(dienste_.VorlageAngebotsId, standard.VorlageAngebotsId);
    ergaenzen(dienste_.BleibendesAngebot, standard.BleibendesAngebot);
    ergaenzen(dienste_.NeuerVorgang, standard.NeuerVorgang);
    ergaenzen(dienste_.VorgangKopieren, standard.VorgangKopieren);
    ergaenzen(dienste_.FehltDemAngebot, standard.FehltDemAngebot);
    ergaenzen(dienste_.VorgangsdatenLoeschen, standard.VorgangsdatenLoeschen);
    ergaenzen(dienste_.AngeboteVormerken, standard.AngeboteVormerken);
    ergaenzen(dienste_.VormerkungVergessen, standard.VormerkungVergessen);
    ergaenzen(dienste_.ProgrammBeenden, standard.ProgrammBeenden);
    ergaenzen(dienste_.SpeicherFrage, standard.SpeicherFrage);
    ergaenzen(dienste_.JaNeinFrage, standard.JaNeinFrage);
    ergaenzen(dienste_.SpeicherortWaehlen, standard.SpeicherortWaehlen);
    ergaenzen(dienste_.VorlageWaehlen, standard.VorlageWaehlen);
    ergaenzen(dienste_.ObjektdateiWaehlen, standard.ObjektdateiWaehlen);
    ergaenzen(dienste_.KatalogErweitern, standard.KatalogErweitern);

    // The scene builds into this window's view with the program's one mesh constructor (a test
    // without one gets the window's own).
    if (!Szene().O2cConst) eigenerKonstruktor_ = std::make_unique<O2cAreaConstructor>();
    player_->ObjectClicked = [this](std::int32_t id, std::int32_t, std::int32_t) { Preview1_ObjectClicked(id); };
    player_->ObjectMoved = [this](std::int32_t id, std::int32_t code) { Preview1_ObjectMoved(id, code); };

    steuerelementeErzeugen();
    auto& arbeit = positionen();
    auto umgebung = std::make_shared<HauptfensterUmgebung>(*this, arbeit);
    umgebung_ = umgebung;
    programm_ = std::make_unique<Programmaufbau>(
        Programmaufbau::Teile{arbeit, player_.get(), eigenerKonstruktor_.get(), std::move(umgebung)});
    Positionen->OberflaecheInstallieren(
        [this](const std::string& text) { return dienste_.JaNeinFrage ? dienste_.JaNeinFrage(text, "") : false; });
    if (!frmmainDialoge::icon().isNull()) setWindowIcon(frmmainDialoge::icon());
}

frmAssiVorschau::~frmAssiVorschau()
{
    player_->ObjectClicked = nullptr;
    player_->ObjectMoved = nullptr;
    // What the window installed goes with it.
    programm_.reset();
}

void frmAssiVorschau::steuerelementeErzeugen()
{
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName("Arbeitsflaeche");
    setCentralWidget(flaeche);
    Anordnung = new VorschauLayout(flaeche, massstabAusSchrift(*this));

    auto* line1 = new QFrame(flaeche);
    line1->setObjectName("Line1");
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);

    PicturePreview1 = new QWidget(flaeche);
    PicturePreview1->setObjectName("PicturePreview1");
    Preview1 = new O2CPlayerView(*player_, PicturePreview1);
    Preview1->setObjectName("Preview1");

    HScroll1 = new QScrollBar(Qt::Horizontal, flaeche);
    VScroll1 = new QScrollBar(Qt::Vertical, flaeche);
    HScroll1->setObjectName("HScroll1");
    VScroll1->setObjectName("VScroll1");
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setSingleStep(10);
        bar->setPageStep(10);
        bar->setRange(0, 0);
        bar->setEnabled(false);
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrollen(); });
    }

    Label58 = new QLabel(flaeche);
    Label58->setObjectName("Label58");
    Label58->setText(q("DREHEN: Linke Maustaste        ZOOMEN: Mausrad        "
                       "VERSCHIEBEN: Rechte Maustaste oder <Strg>+ Linke Maustaste"));

    SSTab1 = new QTabWidget(flaeche);
    SSTab1->setObjectName("SSTab1");
    Positionen = new Positionsseite;
    SSTab1->addTab(Positionen, q("Unterbauten"));
    SSTab1->addTab(new QWidget, q("Segmente"));
    SSTab1->tabBar()->installEventFilter(this);

    // The segment panel lies over the page of "Segmente"; its controls belong to the panel.
    FrameSegmenteigenschaften = rahmen(flaeche, "FrameSegmenteigenschaften");
    auto* panel = new QVBoxLayout(FrameSegmenteigenschaften);
    panel->setContentsMargins(0, 0, 0, 0);
    Segmentpanel = new SegmentPanel(FrameSegmenteigenschaften);
    Segmentpanel->StandardModus = [this] { StandardModus(); };
    Segmentpanel->Dialoge.Segmentwahl = [](QWidget* eltern) { SegmentAusWahlHinzufuegen(eltern); };
    Segmentpanel->Dialoge.Uebernahme = &frmUebernahme::Zeigen;
    Segmentpanel->Dialoge.SegmentExtras = [](QWidget* eltern, const SegmentZeiger& segment) {
        frmSegmentExtras::Zeigen(eltern, segment.get());
    };
    Segmentpanel->Dialoge.Feldaufteilung = [](QWidget* eltern, bool breite, const std::string& wo, double gesamt) {
        const auto& wg = TALVDeklarationen::Wintergarten;
        const SegmentZeiger segment = wg ? wg->MarkiertesSegment.lock() : nullptr;
        if (!segment) return;
        if (breite) frmFeldaufteilungBreite::Zeigen(eltern, *segment, gesamt, wo);
        else frmFeldaufteilungTiefe::Zeigen(eltern, *segment, gesamt, wo);
    };
    Label10 = Segmentpanel->Label10;
    panel->addWidget(Segmentpanel);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        FrameSegmenteigenschaften->setVisible(tab == 1);
        if (programm_) TryStep::run([this, tab] { programm_->TabGewechselt(tab); });
    });

    FrameObjekte = rahmen(flaeche, "FrameObjekte");
    einrichtungErzeugen();
    FrameFreieFassade = rahmen(flaeche, "FrameFreieFassade");
    FrameFreieBauteile = rahmen(flaeche, "FrameFreieBauteile");
    FrameBalkonplatte = rahmen(flaeche, "FrameBalkonplatte");
    Frame4 = rahmen(flaeche, "Frame4");
    for (QFrame* f : {FrameObjekte, FrameFreieFassade, FrameFreieBauteile, FrameBalkonplatte, Frame4}) f->hide();
    modusrahmenErzeugen();

    using R = VorschauLayout::Rolle;
    Anordnung->setzen(R::Trennlinie, line1);
    Anordnung->setzen(R::Vorschau, PicturePreview1);
    Anordnung->setzen(R::HScroll, HScroll1);
    Anordnung->setzen(R::VScroll, VScroll1);
    Anordnung->setzen(R::Hilfe, Label58);
    Anordnung->setzen(R::Spalte, SSTab1);
    Anordnung->setzen(R::Segmentpanel, FrameSegmenteigenschaften);
    for (QFrame* f : {FrameObjekte, FrameFreieFassade, FrameBalkonplatte, FrameFreieBauteile})
        Anordnung->setzen(R::Modusrahmen, f);
    Anordnung->reiterhoehe([this] { return SSTab1->tabBar()->sizeHint().height(); });
    Anordnung->nachAnordnen([this] { SteuerelementeAnordnen(); });

    setMinimumSize(VorschauMasse::Pixel(VorschauMasse::MinBreite, 1.0), VorschauMasse::Pixel(VorschauMasse::MinHoehe, 1.0));
    TitelSetzen();
}

ModellUmgebung& frmAssiVorschau::Umgebung() const { return *umgebung_; }
Fortschrittstakt& frmAssiVorschau::Fortschritt() const { return programm_->Modellumgebung().Takt; }
bool frmAssiVorschau::SpeichernNichtNachfragen() const { return umgebung_->SpeichernNichtNachfragen; }
void frmAssiVorschau::ModellGeaendert() { umgebung_->Geaendert(); }

void frmAssiVorschau::TitelSetzen()
{
    setWindowTitle(q(tr_("Talvenor") + "     [" + T::VorlageDateiname + "]"));
}

// --- start-up -----------------------------------------------------------------------------------

std::string frmAssiVorschau::Kommandozeile(const QStringList& argumente)
{
    return argumente.mid(1).join(QLatin1Char(' ')).toStdString();
}

void frmAssiVorschau::schritt(const char* name, const std::function<void()>& aktion)
{
    TryStep::run(aktion, [&](const TalvError& e) { fehlschlaege_.push_back(std::string(name) + ": " + e.description); });
}

// The start could not make its working offer. A database another program holds, that may not be
// written, whose disk is full or failing or whose file is damaged is the user's to mend: the
// message says so and how to go on once it is, for until then no window can be set. The file is
// named by its name, as the database's own texts name it.
std::string frmAssiVorschau::ohneNeuesAngebot(const TalvError& e)
{
    const std::string datei = "'" + Stringoperationen::DateinameAusPfad(T::PfadAuftragsdaten) + "'";
    std::string text;
    if (e.number == TalvErrorNr::DatenbankBelegt)
        text = tr_("Die Auftragsdatenbank") + " " + datei + " " +
               tr_("wird von einem anderen Programm benutzt, daher wurde kein neues Angebot angelegt. Schließen Sie "
                   "das andere Programm oder warten Sie, bis es fertig ist,");
    else if (e.number == TalvErrorNr::DatenbankSchreibgeschuetzt)
        text = tr_("Die Auftragsdatenbank") + " " + datei + " " +
               tr_("ist schreibgeschützt, daher wurde kein neues Angebot angelegt. Machen Sie die Datei beschreibbar,");
    else if (LageDerDatenbank(e))
        return tr_("Es wurde kein neues Angebot angelegt:") + " " + e.description + " " +
               tr_("Wählen Sie danach „Datei“ → „Neu“ oder starten Sie Talvenor erneut. Bis dahin können keine Fenster "
                   "eingesetzt werden.");
    else
        return tr_("Neues Angebot") + ": " + e.description;
    return text + " " + tr_("und wählen Sie dann „Datei“ → „Neu“ oder starten Sie Talvenor erneut. Bis dahin "
                            "können keine Fenster eingesetzt werden.");
}

// The start's new offer. Where the template named was refused because the order database is held
// or may not be written, a new offer would wait for it once more and fail alike: the start only
// says that it has none.
void frmAssiVorschau::startangebotAnlegen()
{
    const auto datenbankAbgewiesen = [](const TalvError& e) {
        return DatenbankBelegt(e) || e.number == TalvErrorNr::DatenbankSchreibgeschuetzt;
    };
    if (oeffnenFehler_ && datenbankAbgewiesen(*oeffnenFehler_)) {
        T::OhneAngebotGrund = oeffnenFehler_->description;
        fehlschlaege_.push_back(ohneNeuesAngebot(*oeffnenFehler_));
        return;
    }
    TryStep::run(
        [&] {
            dienste_.NeuerVorgang();
            angebotAnzeigen();
        },
        [&](const TalvError& e) { fehlschlaege_.push_back(ohneNeuesAngebot(e)); });
}

void frmAssiVorschau::Form_Load(const std::string& kommandozeile)
{
    fehlschlaege_.clear();
    schritt("Positionsliste", [] { positionen().GridPositionInit(); });
    schritt("Beschriftungen", [&] {
        SSTab1->setTabText(0, q(tr_("Unterbauten")));
        SSTab1->setTabText(1, q(tr_("Segmente")));
        SSTab1->setCurrentIndex(1);
        Funktionen::FormUebersetzen(this);
        TitelSetzen();
    });
    FirstTimeForViewing = true;
    schritt("Menüs", [&] { MenueEinrichten(); });
    schritt("Modell", [&] {
        if (modell()) return;
        CWintergarten::NeuesModell().BauPunktLw = 180;
    });
    Umgebung().MarkierungVersteckt = false;
    schritt("Neuer Wintergarten", [&] { neuenWintergartenBeginnen(); });
    schritt("Typenkatalog", [&] { Positionen->FuelleComboHersteller(); });
    schritt("Einrichtungskatalog", [&] { fas_lesen(); });
    T::Vorgangsart = "Angebote";
    // A template named on the command line comes last, so that it is shown as it was saved
    // rather than with the defaults of a new conservatory. It brings its own offer (the working
    // copy of the template's, or a new one), so the start makes a new offer only where none is
    // named or it was not opened: one offer is asked of the order database, and another program
    // holding it is waited for once here before the window shows.
    bool vorlageGeoeffnet = false;
    oeffnenFehler_.reset();
    if (!kommandozeile.empty())
        schritt("Vorlage laden", [&] { vorlageGeoeffnet = LadeDateiVonParameterstring(kommandozeile); });
    if (!vorlageGeoeffnet) startangebotAnlegen();
    Punktwahl.KnotenKugeln.assign(1, Knotenpunkt{});
    Punktwahl.AusgewaehlteKnoten.assign(1, Knotenpunkt{});
    schritt("Profilreihe", [&] { Positionen->ErsteProfilreiheWaehlen(); });
    Umgebung().SpeichernNichtNachfragen = true;
    menueZustand();
    if (!fehlschlaege_.empty()) {
        std::string text = tr_("Beim Start des Hauptfensters sind Schritte fehlgeschlagen:");
        for (const auto& f : fehlschlaege_) text += "\n" + f;
        Meldung::Zeigen(text, tr_("Talvenor"), Meldung::Art::Warnung);
    }
}

void frmAssiVorschau::MenueEinrichten()
{
    if (menue_) return;
    menue_ = new HauptMenue(*this, *this);
    // The panel's buttons are commands of this window as the menus' are.
    Segmentpanel->Befehl = [this](const std::string& name, const std::function<void()>& befehl) {
        menue_->Ausfuehren(q(name), befehl);
    };
    // The check marks follow what the tab shows (the marking switch acts on its tab).
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { menueZustand(); });
}

void frmAssiVorschau::menueZustand()
{
    if (menue_) menue_->ZustandAktualisieren();
}

void frmAssiVorschau::Form_Activate()
{
    CWintergarten* w = modell();
    if (!w || frmmain::Instanz().beenden) return;
    const auto& k = w->Szenenwerte;
    player_->SetCamera(k.Px, k.Py, k.Pz, k.EyeX, k.EyeY, k.EyeZ, k.tanw, k.par);
}

void frmAssiVorschau::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmAssiVorschau::SetTALVStartParameters()
{
    auto& k = modell()->Szenenwerte;
    k.Px = -1.18f, k.Py = -0.54f, k.Pz = 0.22f;
    k.EyeX = 2.2f, k.EyeY = -9.9f, k.EyeZ = 4.3f;
    k.tanw = 0.7f, k.par = false;
}

void frmAssiVorschau::szeneLeeren()
{
    player_->InitScene(3000, 3000, 3000, 40);
    if (player_->LoadScene(T::ObjektPfad + "dummy.aco")) player_->ObjectShow(false);
    else player_->ClearScene();
}

void frmAssiVorschau::bemassungNeuZeichnen()
{
    const auto& w = modell()->Szenenwerte;
    Funktionen::BemassungAktualisieren(false, false, false, false, false);
    Funktionen::BemassungAktualisieren(true, w.MasseVonVorne != 0, w.MasseVonOben != 0, w.MasseVonLinks != 0,
                                       w.MasseVonRechts != 0);
}

// What New and the start have in common: one "1. Grundmodell" on "links", marked, with the start
// camera and the dimension lines of a new conservatory, in the program's own look: the profiles,
// materials, textures and sizes of the settings file and the view's own background, whatever
// the conservatory shown before had (a template's textures that are missing draw no floor).
void frmAssiVorschau::neuenWintergartenBeginnen()
{
    CWintergarten& w = *modell();
    // Bad defaults were named at the start; here they fall back silently as they did then.
    Programmaufbau::StandardsLaden(w);
    player_->BackColor(O2CPlayer::StandardHintergrundfarbe);
    player_->BackPictureURL("");
    Preview1anBildgroesseAnpassen("");
    szeneLeeren();
    // The emptied view took the marking's outline with it.
    Umgebung().ID_MarkiertesFassadenelement = 0;
    Umgebung().MarkiertesFassadenelement.reset();
    SSTab1->setCurrentIndex(1);
    // Empties the chain, the furniture, the balcony plates, the customer and the dimension
    // switches and adds the first segment, which builds its gutter and is marked.
    w.NeuerWintergarten();
    if (w.Segmente.Count() > 0) w.MarkiereSegment(w.Segmente.Item(1));
    SetTALVStartParameters();
    bemassungNeuZeichnen();
    w.BlickwinkelLaden();
}

// --- closing --------------------------------------------------------------------------------------

// A box's typed value not taken yet is a change too. „Ja" whose save is refused (SpeichernMoeglich,
// VorlageSichern) means nothing was saved: the command asking does not go on.
bool frmAssiVorschau::SaveAbfrage()
{
    if (nichtSpeichernGewaehlt_ || nichtsZuSpeichern()) return true;
    switch (dienste_.SpeicherFrage(tr_("Wollen Sie Ihren Wintergarten vorher speichern?"))) {
    case HauptfensterDienste::Antwort::Ja: return SpeichernMoeglich() && VorlageSichern();
    case HauptfensterDienste::Antwort::Nein: return true;
    case HauptfensterDienste::Antwort::Abbrechen: break;
    }
    return false;
}

bool frmAssiVorschau::EingabeUebernehmen() { return Segmentpanel->EingabeUebernehmen() && plattenboxenUebernehmen(); }

// An offer another program took a part of cannot be copied for the template: the save is refused
// at once, in the copy's own words. Taken first, a typed width would rebuild the windows into the
// offer's missing tables, each naming a table of the database before that refusal. A database
// that cannot be read here leaves the save to meet its error itself.
std::string frmAssiVorschau::fehltDemAngebot()
{
    std::string fehlt;
    TryStep::run([&] { fehlt = dienste_.FehltDemAngebot(); });
    return fehlt;
}

bool frmAssiVorschau::SpeichernMoeglich()
{
    const std::string fehlt = fehltDemAngebot();
    if (fehlt.empty()) return true;
    Meldung::Zeigen(tr_("Der Wintergarten wurde nicht gespeichert:") + " " + fehlt, tr_("Fehler"), Meldung::Art::Fehler);
    return false;
}

// Where the save cannot be done, the question whether to save comes before the typed value is
// taken (taken, it would rebuild the windows into the offer's missing tables, each naming one in
// a box of its own): „Ja" meets the save's refusal alone and the command stops, the conservatory
// and the typed value as they were; „Nein" runs the command without taking the value and without
// asking again (a "Beenden" asks once, not in the close it gives too).
bool frmAssiVorschau::OhneEingabeNachFrage(const std::function<void()>& befehl)
{
    // Nothing to save asks nothing, and needs no look at the order database.
    if (!nichtSpeichernGewaehlt_ && (nichtsZuSpeichern() || fehltDemAngebot().empty())) return false;
    if (!SaveAbfrage()) return true;
    const QScopedValueRollback<bool> gewaehlt(nichtSpeichernGewaehlt_, true);
    befehl();
    return true;
}

bool frmAssiVorschau::nichtsZuSpeichern() const { return SpeichernNichtNachfragen() && !eingabeOffen(); }

bool frmAssiVorschau::eingabeOffen() const
{
    if (Segmentpanel->EingabeOffen()) return true;
    if (Punktwahl.modus != Knotenwahl::Modus::Balkonplatte) return false;
    for (const Pruefbox& box : plattenboxen_)
        if (box.bearbeitet || box.pruefung == Pruefbox::Pruefung::Ungueltig) return true;
    return false;
}

// Another tab takes the segment panel, and the box being typed in, off the screen: a click on it
// is a command like any other, which takes the typed value first and waits while it is refused.
bool frmAssiVorschau::reiterwechselWartet(QObject* objekt, QEvent* ereignis)
{
    return objekt == SSTab1->tabBar() && Pruefbox::ZeigtAnderenReiter(SSTab1->tabBar(), ereignis) &&
           !EingabeUebernehmen();
}

// As the segment panel's buttons: the click takes no focus from the box being typed in, so the
// command takes its value, or names it as refused, once, and waits for a refused one.
void frmAssiVorschau::befehlsknopf(QPushButton* knopf, std::function<void()> befehl)
{
    knopf->setFocusPolicy(Qt::TabFocus);
    connect(knopf, &QPushButton::clicked, this, [this, knopf, befehl = std::move(befehl)] {
        if (menue_) menue_->Ausfuehren(knopf->text(), befehl);
        else if (EingabeUebernehmen()) befehl();
    });
}

void frmAssiVorschau::closeEvent(QCloseEvent* e)
{
    // While the program is ending anyway the answer cannot keep the window open; else the value
    // being typed is taken first (the window's close button takes no focus from its box).
    const bool endet = frmmain::Instanz().beenden;
    // A command the user waits through to its own dialogs (a print) holds the window, whatever
    // step it is in: a close given in its waits, where no dialog shows yet, is refused as under
    // its dialogs.
    if (!endet && BefehlHaeltFenster()) {
        e->ignore();
        return;
    }
    // A close in the middle of long work (the window manager's comes between its steps) waits
    // for its end and is asked then as any other: the end sequence would unload the data the
    // work still writes.
    if (!endet && Fortschritt().Laeuft()) {
        e->ignore();
        if (!schliessenGehalten_) {
            schliessenGehalten_ = true;
            Fortschritt().Nachher([this] {
                // After the command that ran the work has finished too. Where a command goes on
                // in a dialog of its own after its work, the close is refused, as the system
                // refuses a close given to a window under a dialog: the end sequence must not run
                // beneath the command (a command that holds the window refuses it in close too).
                QMetaObject::invokeMethod(this, [this] {
                    schliessenGehalten_ = false;
                    if (QApplication::activeModalWidget()) return;
                    close();
                }, Qt::QueuedConnection);
            });
        }
        return;
    }
    bool schliessen = false;
    if (!endet && OhneEingabeNachFrage([&] { schliessen = true; })) {
        if (!schliessen) {
            e->ignore();
            return;
        }
    } else if (!endet && !EingabeUebernehmen()) {
        e->ignore();
        return;
    } else if (!SaveAbfrage() && !endet) {
        e->ignore();
        return;
    }
    e->accept();
    // Closing this window ends the program, whatever closed it.
    if (!frmmain::Instanz().beenden) dienste_.ProgrammBeenden();
    indexmarkierung = 0;
    indexDachMarkierung = 0;
}

void frmAssiVorschau::Beenden() { close(); }

void frmAssiVorschau::OnlineGenerator()
{
    // A run replaces the conservatory: the user may save it first or keep it.
    if (!onlineGenerator_) onlineGenerator_ = new frmTalvOnline(this, [this] { return SaveAbfrage(); });
    onlineGenerator_->show();
    onlineGenerator_->raise();
    onlineGenerator_->activateWindow();
}

void frmAssiVorschau::StandardModus()
{
    HideFrameFreieFassade();
    HideFrameBalkonplatte();
    HideFrameObjekte();
    HideFrameFreieBauteile();
    for (QLineEdit* box : Text1) box->setText(QStringLiteral("0"));
    Szene().EinrichtungsModus = false;
}

void frmAssiVorschau::PreviewNeuAufbauen()
{
    modell()->Aktualisieren();
    StandardModus();
}

// --- layout and scrolling ------------------------------------------------------------------------

void frmAssiVorschau::SteuerelementeAnordnen()
{
    Preview1->setGeometry(0, 0, PicturePreview1->width(), PicturePreview1->height());
    if (!FirstTimeForViewing && modell()) Preview1anBildgroesseAnpassen(modell()->Hintergrundbildname);
}

void frmAssiVorschau::Preview1anBildgroesseAnpassen(const std::string& Filename)
{
    const QSize box = PicturePreview1->size();
    Preview1->setGeometry(0, 0, box.width(), box.height());
    {
        const QSignalBlocker h(HScroll1), v(VScroll1);
        HScroll1->setValue(0);
        VScroll1->setValue(0);
    }
    const QSize bild = Filename.empty() ? QSize() : Bilddatei::Groesse(q(Filename));
    if (!bild.isValid() || bild.isEmpty() || box.isEmpty()) {
        HScroll1->setEnabled(false);
        VScroll1->setEnabled(false);
        return;
    }
    const double a = double(bild.width()) / bild.height();
    const double v = double(box.width()) / box.height();
    const int schritt = VorschauMasse::Pixel(VorschauMasse::Scrollschritt, Anordnung->massstab());
    if (a < v) { // relatively taller: the view grows downwards
        Preview1->resize(box.width(), int(std::lround(v / a * box.height())));
        VScroll1->setRange(0, int(std::lround(double(Preview1->height() - box.height()) / schritt)));
        VScroll1->setEnabled(true);
        HScroll1->setEnabled(false);
    } else if (a > v) {
        Preview1->resize(int(std::lround(a / v * box.width())), box.height());
        HScroll1->setRange(0, int(std::lround(double(Preview1->width() - box.width()) / schritt)));
        HScroll1->setEnabled(true);
        VScroll1->setEnabled(false);
    }
}

void frmAssiVorschau::scrollen()
{
    CWintergarten* w = modell();
    const int schritt = VorschauMasse::Pixel(VorschauMasse::Scrollschritt, Anordnung->massstab());
    const bool breiter = Preview1->width() > PicturePreview1->width();
    const bool hoeher = Preview1->height() > PicturePreview1->height();
    if (!breiter && !hoeher) return;
    if (w) w->BlickwinkelSpeichern();
    Preview1->move(breiter ? -schritt * HScroll1->value() : 0, hoeher ? -schritt * VScroll1->value() : 0);
    if (w) w->BlickwinkelLaden();
}

// --- picking ---------------------------------------------------------------------------------------

void frmAssiVorschau::Preview1_ObjectClicked(std::int32_t id)
{
    // In the standard mode a click selects nothing; at most one mode is on. The furnishing mode
    // makes a selectable object current with its box.
    if (Szene().EinrichtungsModus && modell() && id > 0) objektbefehle().Angeklickt(id);
    using M = Knotenwahl::Modus;
    Punktwahl.modus = !FrameFreieFassade->isHidden() ? M::FreieFassade
                      : !FrameBalkonplatte->isHidden() ? M::Balkonplatte
                      : !FrameFreieBauteile->isHidden() ? M::FreieBauteile
                                                        : M::Standard;
    const std::string meldung = Punktwahl.Klick(id, *player_);
    zaehlerZeigen();
    if (!meldung.empty()) Meldung::Zeigen(meldung);
}

// The moved handler reports only a drop beyond the bounds a template keeps; a step that fails is
// skipped.
void frmAssiVorschau::Preview1_ObjectMoved(std::int32_t id, std::int32_t code)
{
    if (!modell()) return;
    // A furnishing object dropped (or the box removed when a drag starts), then the clone preview
    // dragged: its offset from the base point into the boxes.
    TryStep::run([&] {
        ausfuehren([&](Objektbefehle& b) { return b.Verschoben(id, code, Szene().EinrichtungsModus); });
    });
    if (code != 1) return;
    const auto texte = Punktwahl.KlonVerschoben(id, *modell(), *player_);
    for (std::size_t a = 0; a < texte.size(); ++a)
        if (texte[a]) Text1[a]->setText(q(*texte[a]));
}

void frmAssiVorschau::SetBoundingBox(std::int32_t index)
{
    if (modell()) objektbefehle().SetBoundingBox(index);
}

void frmAssiVorschau::KillBoundingBox()
{
    if (modell()) objektbefehle().KillBoundingBox();
}

void frmAssiVorschau::MarkierungWiederherstellen()
{
    auto& u = Umgebung();
    if (u.MarkierungVersteckt) return;
    if (SSTab1->currentIndex() == 1) {
        if (modell()) modell()->MarkiereSegment(modell()->MarkiertesSegment.lock());
        return;
    }
    if (auto element = u.MarkiertesFassadenelement.lock()) u.ID_MarkiertesFassadenelement = element->MarkierungDarstellen();
}

// --- New, Open, Save ---------------------------------------------------------------------------------

// The menu's "Segment hinzufügen" is the panel's "Neues Segment".
void frmAssiVorschau::SegmentHinzufuegen() { Segmentpanel->Command18_Click(); }

void frmAssiVorschau::QuerschnitteUndTexturen()
{
    Refreshen = false;
    if (!modell()) return;
    Refreshen = frmAssi7::Zeigen(this, *modell());
    if (!Refreshen) return;
    ModellGeaendert();
    StandardModus();
    PreviewNeuAufbauen();
}

// Whole or not at all (Neubeginn): where the order database cannot take the new offer, or the new
// conservatory cannot be built, the conservatory and the offer worked on stay as they were, with
// their name and view, and the user reads that "Neu" was not done and why.
void frmAssiVorschau::Neu()
{
    if (!SaveAbfrage()) return;
    StandardModus();
    const Vorher vorher = vorherMerken();
    Neubeginn::Schritte schritte;
    schritte.NeuerVorgang = dienste_.NeuerVorgang;
    schritte.Beginnen = [this](CWintergarten&) {
        Fluchtpunktperspektive();
        neuenWintergartenBeginnen();
    };
    schritte.Zurueckstellen = [&] { ansichtZurueckstellen(vorher); };
    schritte.VorgangsdatenLoeschen = dienste_.VorgangsdatenLoeschen;
    const bool neu = Neubeginn::Ausfuehren(schritte, [](const TalvError& e) {
        Meldung::Zeigen(tr_("„Neu“ wurde nicht ausgeführt; Wintergarten und Angebot bleiben, wie sie waren.") + "\n" +
                            Fehlertext(e, "Neu"),
                        "", Meldung::Art::Fehler);
    });
    menueZustand();
    if (!neu) return;
    T::VorlageDateiname.clear();
    T::VorlagePfad.clear();
    TitelSetzen();
    frmmain::BefehlAusfuehren("Neu", [&] { angebotAnzeigen(); });
    Umgebung().SpeichernNichtNachfragen = true;
}

void frmAssiVorschau::Oeffnen()
{
    Refreshen = false;
    CWintergarten* w = modell();
    TryStep::run([&] { w->BlickwinkelSpeichern(); });
    if (!SaveAbfrage()) return;
    if (dienste_.VorlageWaehlen) {
        const std::string ordner = T::VorlagePfad.empty() ? T::ProgrammPfad + tr_("Vorlagen") + "/" : T::VorlagePfad;
        const auto pfad = dienste_.VorlageWaehlen(ordner);
        if (pfad && vorlageUebernehmen(*pfad)) Refreshen = true;
    } else {
        // The browser loads the template and takes over its offer, caption, background and
        // camera; it opens on the remembered folder or the program's templates.
        LadenHauptfenster haupt;
        haupt.FassadenelementMarkierungLoeschen = [this] { Umgebung().MarkiereFassadenelement(0, 0); };
        haupt.AnBildgroesseAnpassen = [this](const std::string& bild) { Preview1anBildgroesseAnpassen(bild); };
        Refreshen = oeffnen([&] { return frmLaden::Zeigen(this, "", haupt); });
    }
    if (!Refreshen) TryStep::run([&] { modell()->BlickwinkelLaden(); });
    menueZustand();
}

frmAssiVorschau::Vorher frmAssiVorschau::vorherMerken() const
{
    return Vorher{T::Wintergarten, T::IDAngebot, T::VorlageDateiname, T::VorlagePfad, SpeichernNichtNachfragen(),
                  player_->BackColor(), player_->BackPicMode(), player_->BackPictureURL(),
                  player_->BackPictureHerkunft()};
}

// The conservatory kept is the current model again: its view as it was, built again, and the
// save question as it stood.
void frmAssiVorschau::ansichtZurueckstellen(const Vorher& vorher)
{
    player_->BackColor(vorher.hintergrundfarbe);
    player_->BackPicMode(vorher.bildmodus);
    player_->BackPictureURL(vorher.hintergrundbild, vorher.bildherkunft);
    Preview1anBildgroesseAnpassen(vorher.modell->Hintergrundbildname);
    // The camera the conservatory had, which the rebuild keeps.
    TryStep::run([&] { vorher.modell->BlickwinkelLaden(); });
    TitelSetzen();
    nachDemOeffnen(false);
    Umgebung().SpeichernNichtNachfragen = vorher.gespeichert;
    menueZustand();
}

bool frmAssiVorschau::oeffnen(const std::function<bool()>& laden)
{
    const Vorher vorher = vorherMerken();
    // The template's offer is taken over beside the current one, whose data stay until the open
    // is done.
    T::IDAngebot = 0;
    bool geladen = false;
    oeffnenFehler_.reset();
    TryStep::run([&] { geladen = laden(); }, [&](const TalvError& e) {
        oeffnenFehler_ = e;
        Meldung::Zeigen(e.description, tr_("Fehler"), Meldung::Art::Fehler);
    });
    const bool ersetzt = T::Wintergarten != vorher.modell || T::IDAngebot != 0;
    if (!ersetzt) T::IDAngebot = vorher.angebot;
    if (!geladen) return false;
    // The opened offer's amounts as stored: the windows' build prices them again.
    const Angebotsbetraege::Stand gespeichert = Angebotsbetraege::Lesen();
    if (nachDemOeffnen(ersetzt)) {
        if (ersetzt && vorher.angebot != 0) TryStep::run([&] { dienste_.VorgangsdatenLoeschen(vorher.angebot); });
        if (const auto text = Angebotsbetraege::Aenderungen(gespeichert, Angebotsbetraege::Lesen()); !text.empty())
            Meldung::Zeigen(text, tr_("Hinweis"), Meldung::Art::Information);
        return true;
    }

    // Ended: the conservatory, its offer, its name and its view as they were, built again.
    const std::int32_t geoeffnetesAngebot = T::IDAngebot;
    CWintergarten::ModellEinsetzen(vorher.modell);
    T::IDAngebot = vorher.angebot;
    T::VorlageDateiname = vorher.dateiname;
    T::VorlagePfad = vorher.pfad;
    if (geoeffnetesAngebot != 0 && geoeffnetesAngebot != vorher.angebot)
        TryStep::run([&] { dienste_.VorgangsdatenLoeschen(geoeffnetesAngebot); });
    ansichtZurueckstellen(vorher);
    return false;
}

// What every way of opening a template ends with: the scene rebuilt around the loaded
// conservatory, its facades laid out again on their contours, its camera, and no save question.
// Abbrechbar: the user may end it, which leaves the rest out; false then.
bool frmAssiVorschau::nachDemOeffnen(bool abbrechbar)
{
    CWintergarten& w = *modell();
    // One piece of long work from the listing to the last facade: one progress window, whose bar
    // gives the rebuild most of its way and the facades the rest.
    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    const ModellUmgebung::AbbrechbarerAbschnitt endbar(abbrechbar);
    const auto abgebrochen = [this] { return Fortschritt().Abgebrochen(); };
    // The rebuild builds the windows of the positions listed, so the offer is listed first.
    schritt("Positionen", [] { angebotAnzeigen(); });
    {
        const Fortschrittstakt::Bereich neuaufbau(Fortschritt(), 0, 80);
        schritt("Neuaufbau", [&] { PreviewNeuAufbauen(); });
    }
    if (abgebrochen()) return false;
    StandardModus();
    std::int32_t fassaden = 0, fertig = 0;
    for (const auto& segment : w.Segmente) fassaden += segment->Fassaden.Count();
    const Fortschrittstakt::Bereich ausrichten(Fortschritt(), 80, 100);
    for (const auto& segment : w.Segmente)
        for (const auto& fassade : segment->Fassaden) {
            schritt("Fassaden", [&] { segment->FassadenAbmessungenAktualisieren(*fassade, 0, 0, 0, 0, 0, 0); });
            Umgebung().FortschrittWert(++fertig * 100 / fassaden);
            Umgebung().FortschrittAktualisieren();
            if (abgebrochen()) return false;
        }
    TryStep::run([&] { w.BlickwinkelLaden(); });
    Umgebung().SpeichernNichtNachfragen = true;
    return true;
}

bool frmAssiVorschau::LadeDateiVonParameterstring(const std::string& path) { return vorlageUebernehmen(path); }

void frmAssiVorschau::AngebotOeffnen(std::int32_t ID) { positionen().AngebotOeffnen(ID); }

bool frmAssiVorschau::vorlageUebernehmen(const std::string& pfad)
{
    const bool geoeffnet = oeffnen([&] {
        if (!dienste_.VorlageLaden(pfad)) return false;
        CWintergarten& w = *modell();
        T::VorlageDateiname = Stringoperationen::DateinameAusPfad(pfad);
        T::VorlagePfad = pfad;
        // The template's camera into the view before the rebuild, which keeps the view's camera.
        TryStep::run([&] { w.BlickwinkelLaden(); });
        SSTab1->setCurrentIndex(1);
        if (w.Hintergrundfarbe != 0) player_->BackColor(w.Hintergrundfarbe);
        if (!w.Hintergrundbildname.empty()) player_->BackPicMode(1);
        player_->BackPictureURL(w.Hintergrundbildname);
        Preview1anBildgroesseAnpassen(w.Hintergrundbildname);
        TitelSetzen();
        return true;
    });
    menueZustand();
    return geoeffnet;
}

void frmAssiVorschau::Speichern() { VorlageSichern(); }

void frmAssiVorschau::speicherfehlerZeigen(const std::string& pfad, const std::string& grund)
{
    Meldung::Zeigen(Serialisierung::SpeicherfehlerMeldung(pfad, grund), tr_("Fehler"), Meldung::Art::Fehler);
}
void frmAssiVorschau::SpeichernUnter() { VorlageSichern(); }

// A write-protected file is replaced only when the user says so a second time.
platform::ReadOnlyTarget frmAssiVorschau::schreibgeschuetztErsetzen(const std::string& pfad)
{
    if (!platform::isReadOnly(pfad)) return platform::ReadOnlyTarget::Replace;
    const std::string name = Stringoperationen::DateinameAusPfad(pfad);
    return dienste_.JaNeinFrage("'" + name + "' " + tr_("ist schreibgeschützt. Trotzdem ersetzen?"), tr_("Achtung!"))
               ? platform::ReadOnlyTarget::Replace
               : platform::ReadOnlyTarget::Refuse;
}

// The 3D preview beside the template asks before it replaces a write-protected one, as the
// template does; a refused or failed preview leaves the saved template as it is.
void frmAssiVorschau::vorschauSpeichern(const std::string& vorlagenPfad)
{
    const std::string vorschau = Serialisierung::VorschauPfad(vorlagenPfad);
    const auto schreibgeschuetzt = schreibgeschuetztErsetzen(vorschau);
    if (schreibgeschuetzt == platform::ReadOnlyTarget::Refuse) return;
    if (const auto grund = Serialisierung::VorschauSpeichern(vorlagenPfad, *player_, schreibgeschuetzt); !grund.empty())
        Meldung::Zeigen(tr_("Die Vorschau der Vorlage") + " '" + Stringoperationen::DateinameAusPfad(vorschau) + "' " +
                            tr_("konnte nicht gespeichert werden:") + " " + grund,
                        tr_("Hinweis"), Meldung::Art::Warnung);
}

bool frmAssiVorschau::VorlageSichern()
{
    CWintergarten& w = *modell();
    StandardModus();
    const std::string name = T::VorlageDateiname.empty() ? tr_("MeinWinterGarten") : ohneEndung(T::VorlageDateiname);
    TryStep::run([&] { w.BlickwinkelSpeichern(); });
    std::string vorschlag =
        T::VorlagePfad.empty() ? T::ProgrammPfad + tr_("Vorlagen") + "/" + name + ".wiv" : T::VorlagePfad;

    // Choosing the file; a name typed without the template's ending gets it. The preview is
    // written beside it, so a file under the preview's name is asked about as well.
    std::string pfad;
    std::int32_t altesAngebot = 0;
    auto schreibgeschuetzt = platform::ReadOnlyTarget::Refuse;
    for (;;) {
        const auto gewaehlt = dienste_.SpeicherortWaehlen(vorschlag);
        if (!gewaehlt) return false;
        pfad = platform::getippteDatei(*gewaehlt, ".wiv");
        if (Speichername::Abgelehnt(pfad, ".wiv")) return false;
        // A folder on a share not mounted is the computer's own, which the share hides once it is
        // back: refused before anything is written there, or asked about it.
        if (const std::string netz = Netzablage::SpeichernAbgelehnt(pfad); !netz.empty()) {
            Meldung::Zeigen(netz, tr_("Fehler"), Meldung::Art::Fehler);
            return false;
        }
        const std::string vorschau = Serialisierung::VorschauPfad(pfad);
        const bool vorlageDa = Speichername::Belegt(pfad), vorschauDa = Speichername::Belegt(vorschau);
        if (!vorlageDa && !vorschauDa) break;
        // Where a file elsewhere or a place that cannot be read keeps the old file's offer, the
        // question says which; a database that cannot tell is met after „Ja", which refuses then.
        std::string bleibt;
        if (vorlageDa) TryStep::run([&] { bleibt = dienste_.BleibendesAngebot(pfad); });
        const std::string frage =
            ersetzenFrage(pfad, vorlageDa, vorschau, vorschauDa) + (bleibt.empty() ? "" : "\n\n" + bleibt);
        if (dienste_.JaNeinFrage(frage, tr_("Achtung!")) &&
            (!vorlageDa || (schreibgeschuetzt = schreibgeschuetztErsetzen(pfad)) == platform::ReadOnlyTarget::Replace)) {
            // An offer of the old file that could not be read (another program holds the order
            // database) refuses the save: replaced, the file would leave that offer behind.
            if (vorlageDa && !TryStep::run([&] { altesAngebot = dienste_.VorlageAngebotsId(pfad, bleibt); },
                                           [&](const TalvError& e) { speicherfehlerZeigen(pfad, e.description); })) {
                TryStep::run([&] { w.BlickwinkelLaden(); });
                return false;
            }
            break;
        }
        vorschlag = pfad;
    }

    std::string grund;
    if (!vorlageSchreiben(pfad, schreibgeschuetzt, altesAngebot, grund)) {
        if (!grund.empty()) speicherfehlerZeigen(pfad, grund);
        TryStep::run([&] { w.BlickwinkelLaden(); });
        return false;
    }
    Meldung::Zeigen(tr_("Wintergarten wurde gespeichert."), tr_("Hinweis"));
    Umgebung().SpeichernNichtNachfragen = true;
    TitelSetzen();
    return true;
}

// Writes the template with its own copy of the offer, then its preview; false (and the reason,
// when there is one) when the template was not written. Long work on a large conservatory (the
// offer's copy, the template read back, the preview): past half a second the progress window
// shows, step by step.
bool frmAssiVorschau::vorlageSchreiben(const std::string& pfad, platform::ReadOnlyTarget schreibgeschuetzt,
                                       std::int32_t altesAngebot, std::string& grund)
{
    CWintergarten& w = *modell();
    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    const Fortschrittstakt::Benannt benannt(Fortschritt(), tr_("Wintergarten wird gespeichert:"));
    const auto weiter = [this](std::int32_t wert) {
        Umgebung().FortschrittWert(wert);
        Umgebung().FortschrittAktualisieren();
    };
    weiter(1);
    // The template refers to its own copy of the offer; the user goes on with the current one.
    const std::int32_t gemerkt = T::IDAngebot;
    std::int32_t kopie = 0;
    const auto merken = [&](const TalvError& e) { grund = e.description; };
    bool ok = TryStep::run([&] { kopie = dienste_.VorgangKopieren(); }, merken);
    // Whichever of the copy and the old file's offer the file does not name once the save is
    // done goes; should that deletion fail, the note makes it a later start's.
    ok = ok && TryStep::run([&] { dienste_.AngeboteVormerken({kopie, altesAngebot}, pfad); }, merken);
    w.ID_Angebot = kopie;
    weiter(20);
    bool geschrieben = false;
    if (ok) TryStep::run([&] { geschrieben = dienste_.VorlageSpeichern(pfad, schreibgeschuetzt); }, merken);
    w.ID_Angebot = gemerkt;
    if (!ok || !geschrieben) {
        if (kopie > 0) TryStep::run([&] { dienste_.VorgangsdatenLoeschen(kopie); });
        if (altesAngebot > 0) TryStep::run([&] { dienste_.VormerkungVergessen(altesAngebot); });
        return false;
    }
    if (kopie > 0) TryStep::run([&] { dienste_.VormerkungVergessen(kopie); });
    weiter(60);
    // Only now that the new template is in place is the offer of the one it replaced gone. Where
    // it cannot go (another program took the order database meanwhile), the user is told that it
    // stays: the template is saved, the offer left.
    if (altesAngebot > 0)
        TryStep::run([&] { dienste_.VorgangsdatenLoeschen(altesAngebot); }, [&](const TalvError& e) {
            Meldung::Zeigen(tr_("Das Angebot der ersetzten Vorlage konnte nicht gelöscht werden und bleibt in der "
                                "Auftragsdatenbank:") +
                                "\n" + e.description,
                            tr_("Hinweis"), Meldung::Art::Warnung);
        });
    T::VorlageDateiname = Stringoperationen::DateinameAusPfad(pfad);
    T::VorlagePfad = pfad;

    // The 3D preview beside the template shows the conservatory without marking, boxes and
    // dimension lines.
    TryStep::run([&] {
        w.LoescheMarkierung();
        Funktionen::BemassungAktualisieren(false, false, false, false, false);
        KillBoundingBox();
        auto& u = Umgebung();
        if (u.ID_MarkiertesFassadenelement > 0) {
            player_->CurrentObject(u.ID_MarkiertesFassadenelement);
            player_->ObjectDelete();
            u.ID_MarkiertesFassadenelement = 0;
        }
        weiter(70);
        vorschauSpeichern(pfad);
    });
    weiter(90);
    TryStep::run([&] { MarkierungWiederherstellen(); });
    TryStep::run([&] { bemassungNeuZeichnen(); });
    TryStep::run([&] { w.BlickwinkelLaden(); });
    weiter(100);
    return true;
}
