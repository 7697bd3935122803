#pragma once
// Every command of the main window's menus and toolbar, one method each. The menu (HauptMenue)
// calls them; the main window derives from this class and implements the file commands itself.
//
// The view commands already work here on the program's scene (the main 3D view in Szene(), the
// current conservatory) through Ansichtsbefehle; the main window may override them. The commands
// that open the main window's own frames and dialogs are the window's alone.
#include "ui/calculation/frmDrucken.h"

#include <cstdint>
#include <functional>
#include <string>

class QUrl;
class QWidget;

class HauptfensterBefehle {
public:
    virtual ~HauptfensterBefehle() = default;

    // The answers of the picture-size dialog, kept for the picture commands: result is true only
    // after the last use was confirmed; the size and the light switch keep the last confirmed use.
    bool result = false;
    std::int32_t BildBreite = 0, BildHoehe = 0;
    bool Bildraytracen = false;

    // The file dialogs, questions and picture-size dialog the picture and export commands ask
    // through (the picture print's own): empty ones are the program's dialogs; tests answer them.
    Bilddruckdienste Dialoge;
    // Shows a page in the desktop's browser; false when none could be started. Empty: the
    // desktop services; tests answer it.
    std::function<bool(const QUrl&)> SeiteZeigen;

    // --- menu "Datei" ----------------------------------------------------------------------------
    virtual void Neu() = 0;
    virtual void Oeffnen() = 0;
    virtual void Speichern() = 0;
    virtual void SpeichernUnter() = 0;
    virtual void BildSpeichern();
    virtual void OnlineGenerator() = 0;
    virtual void BildDrucken();
    virtual void ReZozObjektExportieren();
    virtual void KonstruktionExportieren();
    virtual void XmlExportieren();
    virtual void Beenden() = 0;

    // --- menu "Ansicht" ---------------------------------------------------------------------------
    virtual void MasskettenEinstellungen();
    virtual void SymboleAnAus();
    virtual void MarkierungAnAus();
    virtual void LichtSchattenBerechnung();
    virtual void AnsichtWiederherstellen();
    virtual void DarstellungSchattiert();
    virtual void DarstellungDrahtgitter();
    virtual void DarstellungDrahtgitterVerdeckt();
    virtual void Fluchtpunktperspektive();
    virtual void Parallelperspektive();
    virtual void PerspektiveAnpassen();
    virtual void BetrachterVorne();
    virtual void BetrachterLinks();
    virtual void BetrachterRechts();
    virtual void BetrachterHinten();
    virtual void BetrachterOben();

    // --- menu "Hintergrund" -----------------------------------------------------------------------
    virtual void HintergrundbildLaden();
    virtual void HintergrundbildLoeschen();
    virtual void HintergrundfarbeSetzen();

    // --- menus "Kalkulation", "Einrichtung", "Einstellungen" --------------------------------------
    virtual void KalkulationAnzeigen();
    virtual void KalkulationEinstellungen();
    virtual void Einrichtungsmodus() = 0;
    virtual void EinrichtungsobjekteImportieren() = 0;
    virtual void QuerschnitteUndTexturen();

    // --- menu "Konstruktion" ----------------------------------------------------------------------
    virtual void SegmentHinzufuegen() = 0;
    virtual void FreieFassadeEinfuegen() = 0;
    virtual void FreieBauteileEinfuegen() = 0;
    virtual void BalkonplatteEinfuegen() = 0;
    virtual void BalkonplatteLoeschen() = 0;

    // --- menus "Angebot" and "?" ------------------------------------------------------------------
    virtual void AngebotsdatenBearbeiten();
    virtual void LayoutBearbeiten();
    virtual void AngebotDrucken();
    virtual void Hilfe();
    virtual void Info();

    // --- what the default commands need of the window ---------------------------------------------
    // The owner of the dialogs the commands open (the active window unless overridden).
    virtual QWidget* BefehlsFenster();
    // Fits the 3D view to a background picture ("" = the whole free area again). The window's
    // layout does this; without a window nothing is fitted.
    virtual void Preview1anBildgroesseAnpassen(const std::string& bilddatei);
    // Leaves every special editing mode (the window's frames); without a window nothing to leave.
    virtual void StandardModus() {}
    // Runs before every command of the menus, the toolbar and their shortcuts: the value being
    // typed in the window is taken as Enter takes it, since a toolbar button, a menu or a
    // shortcut takes no focus from the box. False while a typed value is refused: the command
    // then waits. Without a window nothing is typed.
    virtual bool EingabeUebernehmen() { return true; }
    // Whether a save can be done at all, asked before the typed value is taken; false once the
    // user has been told why not. Without a window there is nothing to refuse.
    virtual bool SpeichernMoeglich() { return true; }
    // For a command that replaces or closes the conservatory (Neu, Öffnen, Beenden): where the
    // save cannot be done, asks whether to save before the typed value is taken and runs befehl,
    // without taking it, only where the user chose not to save. True where it took the command
    // over so (run or not); false leaves it to take the typed value and ask as ever. Without a
    // window there is nothing to ask.
    virtual bool OhneEingabeNachFrage(const std::function<void()>& befehl)
    {
        (void)befehl;
        return false;
    }
    // Takes the box of the chosen furnishing object out of the view; without a window none shows.
    virtual void KillBoundingBox() {}

    // Whether a command runs that the user waits through to its own last dialog (the offer print:
    // its calculation, the layout choice, the views, the setting, the preview). Its waits answer
    // the window and drop what the user gives, and its dialogs hold the window beneath them: the
    // window's close is refused all through it, as the system refuses one given under its dialogs,
    // so that neither the end sequence runs beneath the command nor a question opens where its
    // wait drops the user's answer.
    bool BefehlHaeltFenster() const { return haltendeBefehle_ > 0; }

protected:
    // While one lives, a command holds the window (BefehlHaeltFenster).
    class HaltenderBefehl {
    public:
        explicit HaltenderBefehl(HauptfensterBefehle& befehle) : befehle_(befehle) { ++befehle_.haltendeBefehle_; }
        ~HaltenderBefehl() { --befehle_.haltendeBefehle_; }
        HaltenderBefehl(const HaltenderBefehl&) = delete;
        HaltenderBefehl& operator=(const HaltenderBefehl&) = delete;

    private:
        HauptfensterBefehle& befehle_;
    };

private:
    std::int32_t haltendeBefehle_ = 0;
};
