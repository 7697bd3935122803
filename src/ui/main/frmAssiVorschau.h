#pragma once
// The program's one working window: the 3D view of the conservatory, the right column with the
// tab control and the segment panel, the frames of the editing modes, and the file commands New,
// Open and Save. Its life: Form_Load starts a new conservatory (or loads the template the command
// line names), the activation handler brings the model's stored camera back into the view, and
// closing asks whether to save and ends the program.
//
// The flags the model reads and writes (SpeichernNichtNachfragen, MarkierungVersteckt, noreact,
// the marked facade element, the bounding box) live in the model's window interface
// (ModellUmgebung); the window builds the program (Programmaufbau) with its own model environment
// that adds what needs the window, and reads them there.
#include "platform/common/PathResolver.h"
#include "platform/common/TalvError.h"
#include "ui/main/HauptfensterBefehle.h"
#include "ui/main/HauptfensterDienste.h"
#include "model/Knotenwahl.h"
#include "ui/common/Pruefbox.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CWintergarten;
class Einrichtungsrahmen;
class Fortschrittstakt;
class HauptMenue;
class Objektbefehle;
class O2CPlayer;
class O2CPlayerView;
class O2cAreaConstructor;
class ModellUmgebung;
class Programmaufbau;
class Positionsseite;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class SegmentPanel;
class VorschauLayout;

class frmAssiVorschau : public QMainWindow, public HauptfensterBefehle {
    Q_OBJECT
public:
    explicit frmAssiVorschau(HauptfensterDienste dienste = {}, QWidget* parent = nullptr);
    ~frmAssiVorschau() override;

    // --- life ---------------------------------------------------------------------------------
    // The load handler. kommandozeile is the whole command line after the program's name: when
    // not empty, the path of a template to load. Each step that fails is reported in one warning
    // at the end and the others still run.
    void Form_Load(const std::string& kommandozeile);
    // The activation handler: the model's camera set 1 into the view.
    void Form_Activate();
    // The whole command line as one path: the arguments after the program's name joined by one
    // blank, so that a path with blanks given without quotes stays one path.
    static std::string Kommandozeile(const QStringList& argumente);

    // --- public members other parts read and write ----------------------------------------------
    std::int32_t indexmarkierung = 0;
    std::int32_t indexDachMarkierung = 0;
    bool FirstTimeForViewing = true;
    bool Refreshen = false;
    std::string KennungFreiesBauteilArt;
    // The point-picking modes' state: node spheres, picked points, counters and cloning.
    Knotenwahl Punktwahl;

    // The model's window interface that this window installed (the flags above the table).
    ModellUmgebung& Umgebung() const;
    // When long work shows its progress window and lets the window answer.
    Fortschrittstakt& Fortschritt() const;
    // True while the model is unchanged since the last New, Open, Save or command-line load.
    bool SpeichernNichtNachfragen() const;
    // Every change of the model calls this, so closing, New and Open ask to save it.
    void ModellGeaendert();

    // --- public methods ------------------------------------------------------------------------
    void SetTALVStartParameters();
    // Asks whether to save a changed model first. False when the user cancelled or chose to save
    // and the save did not complete: the caller then stops.
    bool SaveAbfrage();
    void StandardModus() override;
    // The segment panel's typed value, taken before a command or closing acts.
    bool EingabeUebernehmen() override;
    bool SpeichernMoeglich() override;
    bool OhneEingabeNachFrage(const std::function<void()>& befehl) override;
    void PreviewNeuAufbauen();
    // Loads the template; false when it was refused (the conservatory shown stays).
    bool LadeDateiVonParameterstring(const std::string& path);
    void Preview1anBildgroesseAnpassen(const std::string& Filename) override;
    void SteuerelementeAnordnen();
    void MarkierungWiederherstellen();
    void SetBoundingBox(std::int32_t index);
    void KillBoundingBox();

    // --- furnishing mode (frmAssiVorschauEinrichtung.cpp) -------------------------------------------
    // The mode is on while Szene().EinrichtungsModus is set; FrameObjekte shows it.
    void Einrichtungsmodus() override;
    // Leaves the mode: no box, no furniture selectable, the marking back, one rebuild.
    void HideFrameObjekte();
    // Builds the catalogue's category tabs (once, at load) and fills the first one's list.
    void fas_lesen();
    // Refills the object list of the selected category (also after an import).
    void TabStrip1Click();
    // Inserts the object file (full path) chosen in the list.
    void MoebelEinfuegen(const std::string& filename);
    void Command23_Click(); // tilt
    void Command24_Click(); // width +
    void Command26_Click(); // delete
    void Command27_Click(); // turn
    void Command28_Click(); // width -
    void Command29_Click(); // depth +
    void Command30_Click(); // depth -
    void Command31_Click(); // height +
    void Command32_Click(); // height -
    // Import of a free object file into the catalogue (also the menu's command).
    void Command40_Click();
    void EinrichtungsobjekteImportieren() override { Command40_Click(); }
    void AngebotOeffnen(std::int32_t ID);
    // The menus and the toolbar are built by the menu tree into this window, once.
    void MenueEinrichten();
    // The menu tree; nullptr until MenueEinrichten ran.
    HauptMenue* Menue() const { return menue_; }

    // --- commands --------------------------------------------------------------------------------
    void Neu() override;
    void Oeffnen() override;
    void Speichern() override;
    void SpeichernUnter() override;
    void Beenden() override;
    void SegmentHinzufuegen() override;
    // The hidden "Online-Generator": its window, one for the main window, opened beside it.
    void OnlineGenerator() override;
    // "Querschnitte und Texturen": the dialog, and one rebuild when it was left with "Weiter >>".
    void QuerschnitteUndTexturen() override;
    // Save; true when the template was written.
    bool VorlageSichern();
    // The dialogs of the commands stand over this window.
    QWidget* BefehlsFenster() override { return this; }

    // --- point-picking modes (frmAssiVorschauModi.cpp) ----------------------------------------------
    void FreieFassadeEinfuegen() override;   // mnu_FreiFassade
    void FreieBauteileEinfuegen() override;  // mnu_freieBauteile
    void BalkonplatteEinfuegen() override;   // mnu_Balkonplatte
    void BalkonplatteLoeschen() override;    // mnu_BalkonplatteLoeschen
    void KnotenMarkieren();
    void KnotenEntmarkieren();
    void HideFrameFreieFassade();
    void HideFrameFreieBauteile();
    void HideFrameBalkonplatte();
    void MarkiertenPunktKlonen();
    void KlonVorschauKlick(std::int32_t Option1base = 0);
    void KlonOKKlick(std::int32_t Option1base = 0);
    void KlonAbbrechenKlick();
    void CmbFreieBauteilArten_Click();
    void ComboTex_Click();
    // The buttons of the frames: Reset, "Fertig" and the end of each mode, "Aktualisieren".
    void Command47_Click();
    void Command48_Click();
    void Command12_Click();
    void Command13_Click();
    void Command49_Click();
    void Command50_Click();
    void Command52_Click();

    // --- 3D view events ----------------------------------------------------------------------------
    void Preview1_ObjectClicked(std::int32_t id);
    void Preview1_ObjectMoved(std::int32_t id, std::int32_t code);

    // --- controls ----------------------------------------------------------------------------------
    O2CPlayer& Player() const { return *player_; }
    O2CPlayerView* Preview1 = nullptr;
    QWidget* PicturePreview1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QLabel* Label58 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    Positionsseite* Positionen = nullptr;  // the page "Unterbauten" of SSTab1
    QFrame* FrameSegmenteigenschaften = nullptr;
    QLabel* Label10 = nullptr;             // the model name in the segment panel
    SegmentPanel* Segmentpanel = nullptr;  // the segment panel inside FrameSegmenteigenschaften
    QFrame* FrameObjekte = nullptr;
    Einrichtungsrahmen* Einrichtung = nullptr; // the controls of FrameObjekte
    QFrame* FrameFreieFassade = nullptr;
    QFrame* FrameFreieBauteile = nullptr;
    QFrame* FrameBalkonplatte = nullptr;
    QFrame* Frame4 = nullptr;
    // Picked-point counters of the free facade, balcony plate and free parts modes.
    QLabel* Label56 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label77 = nullptr;
    // FrameFreieFassade
    QPushButton* Command47 = nullptr;  // "Reset"
    QPushButton* Command48 = nullptr;  // "Fertig"
    QPushButton* Command56 = nullptr;  // end of the mode
    // Frame4 ("Punkt klonen"): the offset boxes dX, dY, dZ and their labels
    QPushButton* Command2 = nullptr;   // "Markierten Punkt klonen"
    std::array<QLineEdit*, 3> Text1{};
    std::array<QLabel*, 4> Label76{};
    QPushButton* Command3 = nullptr;   // "Vorschau"
    QPushButton* Command10 = nullptr;  // "OK"
    QPushButton* Command11 = nullptr;  // "Abbrechen"
    // FrameFreieBauteile and FrameBalkonplatte share the label array Label64 (0 … 3 the plate's,
    // 12 … 21 the free parts')
    QComboBox* CmbFreieBauteilArten = nullptr;
    QComboBox* ComboTex = nullptr;
    QLabel* ImageTex = nullptr;
    QLabel* LabelTransparenz = nullptr;
    QLineEdit* txtTransparenz = nullptr;
    QPushButton* Command12 = nullptr;  // "Fertig"
    QPushButton* Command13 = nullptr;  // "Reset"
    QPushButton* Command37 = nullptr;  // end of the mode
    std::array<QLabel*, 22> Label64{};
    QLineEdit* Text43 = nullptr;       // height of the plate's underside, mm
    QLineEdit* Text44 = nullptr;       // thickness, mm
    QLineEdit* Text45 = nullptr;       // outline enlargement (+) or reduction (−), mm
    QPushButton* Command49 = nullptr;  // "Fertig"
    QPushButton* Command50 = nullptr;  // "Reset"
    QPushButton* Command51 = nullptr;  // end of the mode
    QPushButton* Command52 = nullptr;  // "Aktualisieren"
    VorschauLayout* Anordnung = nullptr;

    // The caption: "Talvenor", five blanks and the template's name in brackets.
    void TitelSetzen();
    HauptfensterDienste& Dienste() { return dienste_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The plate boxes' leaving and Esc, and a change of SSTab1's tab (reiterwechselWartet).
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // True when the event on SSTab1's tabs would show another tab while a box holds a value
    // refused: the tab stays, as every command waits (EingabeUebernehmen).
    bool reiterwechselWartet(QObject* objekt, QEvent* ereignis);
    // A button of a mode's frame whose click runs befehl as a command of the menus runs.
    void befehlsknopf(QPushButton* knopf, std::function<void()> befehl);
    void steuerelementeErzeugen();
    void neuenWintergartenBeginnen();
    bool vorlageUebernehmen(const std::string& pfad);
    void szeneLeeren();
    void bemassungNeuZeichnen();
    platform::ReadOnlyTarget schreibgeschuetztErsetzen(const std::string& pfad);
    void vorschauSpeichern(const std::string& vorlagenPfad);
    // A save that did not happen: the template, its folder and why.
    void speicherfehlerZeigen(const std::string& pfad, const std::string& grund);
    bool vorlageSchreiben(const std::string& pfad, platform::ReadOnlyTarget schreibgeschuetzt, std::int32_t altesAngebot,
                          std::string& grund);
    void scrollen();
    void schritt(const char* name, const std::function<void()>& aktion);
    static std::string ohneNeuesAngebot(const TalvError& e);
    void startangebotAnlegen();
    // The mode frames' controls (frmAssiVorschauModi.cpp).
    void modusrahmenErzeugen();
    void modusBeenden(QFrame* rahmen);
    void zuruecksetzen(Knotenwahl::Modus modus);
    void zaehlerZeigen();
    void klonSteuerelementeAktivieren(bool aktiv);
    std::array<std::string, 3> klonTexte() const;
    std::array<std::string, 3> plattenTexte() const;
    // Enter or leaving plate box i (Text43 … Text45): true when it named a refused typed text.
    bool plattenboxVerlassen(std::size_t i);
    bool plattenboxenUebernehmen();
    // Whether a box of the segment panel or of the balcony plates holds a typed value not taken.
    bool eingabeOffen() const;
    // No change since the last save or open, a typed value not taken included.
    bool nichtsZuSpeichern() const;
    // What another program took of the offer, in the save's words; empty where it is whole or
    // the database cannot be read here (the save then meets its error itself).
    std::string fehltDemAngebot();
    void plattenboxZuruecknehmen(std::size_t i);
    void plattenErgebnisZeigen(const Knotenwahl::Ergebnis& e);
    void plattenZustand(bool neu);
    // Shows the message of a step that failed and focuses its box among boxen.
    void ergebnisZeigen(const Knotenwahl::Ergebnis& e, const std::vector<QWidget*>& boxen);
    // An open: laden reads the template (true when the view is to be rebuilt, also after it
    // took over nothing). The rebuild of a template read in can be ended, and an ended open puts
    // back the conservatory, its offer, its name and its view as they were; false then.
    bool oeffnen(const std::function<bool()>& laden);
    bool nachDemOeffnen(bool abbrechbar);
    // What an open or "Neu" replaces, kept until it is done: one that is refused or ended puts it
    // back.
    struct Vorher {
        std::shared_ptr<CWintergarten> modell;
        std::int32_t angebot;
        std::string dateiname, pfad;
        bool gespeichert;
        std::int32_t hintergrundfarbe, bildmodus;
        std::string hintergrundbild;
        platform::Namensherkunft bildherkunft;
    };
    Vorher vorherMerken() const;
    void ansichtZurueckstellen(const Vorher& vorher);
    void menueZustand();
    void einrichtungErzeugen();
    // The furnishing commands on this window's view, box and the current model's furniture.
    Objektbefehle objektbefehle();
    // Runs a command on the chosen object: a change marks the model changed, a refusal shows why.
    void ausfuehren(const std::function<bool(Objektbefehle&)>& befehl);
    void einrichtungsmeldung(const std::string& text);

    HauptfensterDienste dienste_;
    std::array<Pruefbox, 3> plattenboxen_; // Text43 … Text45
    std::unique_ptr<O2CPlayer> player_;
    std::unique_ptr<O2cAreaConstructor> eigenerKonstruktor_;
    std::shared_ptr<ModellUmgebung> umgebung_;
    std::unique_ptr<Programmaufbau> programm_;
    std::vector<std::string> fehlschlaege_;
    // Why the last open was refused, where it raised (the order database could not take the offer).
    std::optional<TalvError> oeffnenFehler_;
    HauptMenue* menue_ = nullptr;
    QWidget* onlineGenerator_ = nullptr; // a child window, made on first use
    bool schliessenGehalten_ = false;    // a close came during long work and waits for its end
    // The user chose not to save in the question asked before the typed value was taken; the
    // command it runs neither takes the value nor asks again (OhneEingabeNachFrage).
    bool nichtSpeichernGewaehlt_ = false;
};
