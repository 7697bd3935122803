#pragma once
// The main window's menu bar and toolbar, built from one table of commands. Each row gives the
// menu it sits in, its caption with the & accelerator, shortcut, tool tip, toolbar place and
// caption, icon, check state and the command of HauptfensterBefehle it calls. Menu item and
// toolbar button of a command are one QAction, so they share check and enable state; captions
// and tool tips pass through the language table. Every command first takes the value being typed
// in the window (HauptfensterBefehle::EingabeUebernehmen) and waits while it is refused.
//
// The main window builds it once, passing itself twice: HauptMenue menue(*this, *this).
#include "ui/main/HauptfensterBefehle.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

class HauptMenue : public QObject {
    Q_OBJECT
public:
    using Befehl = void (HauptfensterBefehle::*)();

    // What a check mark shows; the value lives in the model or the view, never in the menu.
    enum class Haken {
        Keiner,
        Symbole,     // checked while the opening symbols are shown
        Markierung,  // checked while the red marking is switched off
        Darstellung, // one of the display modes (wert: the player's mode)
        Projektion,  // one of the projections (wert: 1 parallel, 0 central)
    };

    struct Eintrag {
        const char* name;        // control name of the menu item ("mnu_neu"), for findChild
        const char* menue;       // menu path, heads with & joined by "/"
        const char* text;        // caption with & accelerator
        const char* kuerzel;     // shortcut in portable form ("Ctrl+S"); "" none
        const char* tipp;        // tool tip and status line text
        int leiste;              // place on the toolbar (1 … 23); 0 = menu only
        const char* leistenText; // caption under the toolbar icon
        const char* symbol;      // icon file in :/hauptmenue/ without ".svg"; "" none
        Haken haken;
        int hakenWert;
        bool trennerDavor;       // a separator line above the item
        bool sichtbar;
        Befehl befehl;
    };

    // The table, in menu order.
    static const std::vector<Eintrag>& Eintraege();
    // The row of a command (nullptr for a method that is no menu command).
    static const Eintrag* EintragZu(Befehl befehl);
    // Toolbar places that hold a separator.
    static const std::vector<int>& LeistenTrenner();
    // The caption without its & and translated, as messages name the command.
    static QString Beschriftung(const Eintrag& eintrag);
    // A shortcut as the German keyboard names it ("Strg+Umschalt+S"); the menus show it so too.
    static QString KuerzelText(const QString& kuerzel);

    // Builds the menu bar and the toolbar "Toolbar1" into the window; the commands go to befehle,
    // which must outlive the menu.
    HauptMenue(QMainWindow& fenster, HauptfensterBefehle& befehle);

    QAction* Aktion(Befehl befehl) const;
    QToolBar* Werkzeugleiste() const { return leiste_; }
    // The (sub)menu of a path as in the table, e.g. "&Ansicht/&Perspektive".
    QMenu* Menue(const QString& pfad) const;

    // Runs a command of the window as the menus run theirs: the value being typed is taken first
    // and the command waits while it is refused; a failure is reported under its name, and the
    // check marks follow. The window's own buttons that act on the conservatory run through it.
    // A command that replaces or closes the conservatory (verwirft) is first offered to the
    // window's question before the typed value (HauptfensterBefehle::OhneEingabeNachFrage).
    void Ausfuehren(const QString& name, const std::function<void()>& befehl, bool verwirft = false);

    // Check marks and the perspective dialog's availability from the model and the view. Runs
    // after every command and whenever a menu opens; the window calls it after changes of its own
    // (a template loaded, a segment marked).
    void ZustandAktualisieren();

private:
    void menueleisteBauen(QMainWindow& fenster);
    void werkzeugleisteBauen(QMainWindow& fenster);
    QAction* aktionBauen(const Eintrag& eintrag);
    QMenu* menueZu(QMainWindow& fenster, const QString& pfad);
    void ausfuehren(const Eintrag& eintrag);

    HauptfensterBefehle& befehle_;
    std::vector<std::pair<const Eintrag*, QAction*>> aktionen_;
    std::map<QString, QMenu*> menues_;
    std::map<Haken, QActionGroup*> gruppen_;
    QToolBar* leiste_ = nullptr;
};
