#pragma once
// The segment panel of the main window's right column: the marking arrows and the delete button,
// the marked segment's model name, its parameters in the column, the kinked-roof frame Frame2 and
// the three side tabs of SSTab2, and the buttons "Funktionen" and "Neues Segment".
//
// Which rows a model uses, each box's range and how an accepted value enters the segment are in
// model/SegmentParameter; this class draws them and runs the boxes as ui/common/Pruefbox does:
//   - the model fills the boxes through PanelText with the box's signals blocked, so a fill never
//     runs a check and never counts as typing;
//   - typing checks the text on every change and shows it black (valid) or red (out of range);
//   - Enter, or leaving the box, applies a valid text the user edited since the last fill, once:
//     after it is applied (or refilled) the box has nothing left to apply;
//   - Esc writes the stored value back.
// The dialogs the buttons open belong to other windows and come in through SegmentPanelDialoge.
#include "model/SegmentParameter.h"
#include "model/SegmentHandle.h"
#include "ui/common/Pruefbox.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

class CFassadenelement;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The dialogs the panel opens, each shown modally over the panel's window. The main window sets
// every one; a member left empty opens nothing.
struct SegmentPanelDialoge {
    // frmSegmentwahl: adds, builds and marks a new segment itself.
    std::function<void(QWidget* eltern)> Segmentwahl;
    // frmFeldaufteilungBreite (breite) or frmFeldaufteilungTiefe: the division of side wo
    // ("links", "mitte", "rechts") of the marked segment over gesamt metres; on OK it writes the
    // division into the segment and rebuilds it.
    std::function<void(QWidget* eltern, bool breite, const std::string& wo, double gesamt)> Feldaufteilung;
    // frmUebernahme: the value named wert ("Gesamttiefe", "Fronthoehe", "Wandhoehe", "Gesamttiefe
    // links", "Gesamttiefe rechts") in millimetres as text, or nothing when cancelled. knopf is
    // the "..." button the dialog places itself beside.
    std::function<std::optional<std::string>(QWidget* eltern, const std::string& wert, QWidget* knopf)> Uebernahme;
    // frmSegmentExtras on the segment (none when the conservatory is empty).
    std::function<void(QWidget* eltern, const SegmentZeiger& segment)> SegmentExtras;
    // A message with an OK button, shown as given.
    std::function<void(QWidget* eltern, const std::string& text)> Meldung;
};

class SegmentPanel : public QWidget {
    Q_OBJECT
public:
    explicit SegmentPanel(QWidget* parent = nullptr);

    // --- what the model calls while it marks a segment ------------------------------------------
    // Enables the rows the model uses, shows Frame2 for the kinked roofs, and switches
    // "Funktionen"; with no segment in the conservatory every row is off.
    void SegmentControlsAktivieren(const std::string& Segmentbezeichnung);
    // Fills box Text<nummer> without checking it; the box has nothing to apply afterwards.
    void PanelText(int nummer, const std::string& text);
    void PanelCheck1(std::int32_t wert);

    // The control of a parameter key (a box, or Check1 for "Glasstoss"); nullptr after a message
    // for an unknown key.
    QWidget* GetParamTextfeld(const std::string& wert);

    // --- the boxes' handlers (also run by the "..." buttons and the tests) -----------------------
    void Text_Change(int nummer);      // range check, colour
    void Text_Enter(int nummer);       // apply now
    void Text_Esc(int nummer);         // the stored value back
    void Text_LostFocus(int nummer);   // the apply step
    // What every command of the main window does before it acts: the text being typed is taken
    // as Enter takes it. False while a box holds a refused text: the box stays red with the
    // focus, its message is shown again, and the command waits.
    bool EingabeUebernehmen();
    // Whether a box holds a typed text not taken yet (or a refused one): the conservatory then
    // has a change the user made.
    bool EingabeOffen() const;

    // --- buttons -----------------------------------------------------------------------------------
    void Command15_Click();            // "<--"
    void Command14_Click();            // "-->"
    void Command18_Click();            // "Neues Segment", also the menu's "Segment hinzufügen"
    void Command35_Click();            // "Funktionen"
    void Command36_Click();            // "mark. Segment löschen"
    void Teilung_Click(int nummer);    // "..." of a division row
    void Uebernahme_Click(int nummer); // "..." of a depth or height row
    void Check1_Click();
    // Deletes the marked segment wherever it stands, linking its neighbours.
    void LoescheFreieFassade();

    // --- controls ------------------------------------------------------------------------------------
    QLineEdit* Text(int nummer) const;
    QLabel* Beschriftung(int nummer) const;
    QPushButton* Knopf(int nummer) const; // the "..." button of a row, nullptr for none
    QLabel* Label10 = nullptr;             // the marked segment's model name
    QPushButton *Command15 = nullptr, *Command14 = nullptr, *Command36 = nullptr;
    QPushButton *Command35 = nullptr, *Command18 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame2 = nullptr;            // "Solarknick-Parameter"
    // Frame2 stands here in place of the column rows it shares their place with.
    QStackedWidget* Zeilenplatz = nullptr;
    QTabWidget* SSTab2 = nullptr;

    // The state of a box's last check; only a valid box is applied.
    using Pruefung = Pruefbox::Pruefung;
    Pruefung PruefungVon(int nummer) const;

    // --- connections to the rest of the program -----------------------------------------------------
    SegmentPanelDialoge Dialoge;
    // The main window's standard mode (adding and deleting at the ends leave any editing mode).
    std::function<void()> StandardModus;
    // How a button's command runs (the arrows, deleting, "Funktionen", "Neues Segment"); name is
    // the button's caption. The main window runs it as every command of its menus and toolbar:
    // the value being typed is taken first and the command waits while it is refused. Without
    // it the panel's own boxes are taken so before the command.
    std::function<void(const std::string& name, const std::function<void()>& befehl)> Befehl;
    // The rebuild after an accepted value: the marked segment, or the whole conservatory (ganz).
    // The default rebuilds the model, which marks the segment again and so refills the panel.
    std::function<void(const SegmentZeiger& segment, bool ganz)> Neuaufbau;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    void zeileAnlegen(const SegmentParameter::Zeile& zeile, class QGridLayout* raster, int reihe);
    int knopfbreite() const; // a "..." button
    void textSetzen(int nummer, const std::string& text);
    void neigungenAuffrischen();
    void loeschenAmEnde(const SegmentZeiger& markiert, bool links);
    void meldung(const std::string& text);
    // A button whose click runs befehl as a command (Befehl), named by its caption after the
    // caption of its row (zeile) where it has one.
    void befehlsknopf(QPushButton* knopf, std::function<void()> befehl, const QLabel* zeile = nullptr);
    int boxVon(QObject* objekt) const;

    std::map<int, Pruefbox> boxen_;
    std::map<int, QLabel*> beschriftungen_;
    std::map<int, QPushButton*> knoepfe_;
};
