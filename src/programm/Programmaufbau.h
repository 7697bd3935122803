#pragma once
// The program without its windows: the segment models, the scene state around a 3D view and its
// mesh constructor, the positions work, and the model's, the facade functions' and the window
// builder's environments with their forwarding to the positions work. The main window, the tests
// and the tools build the program through this one class; a window passes its own model
// environment (derived from ModellZuPositionen) with what needs a window, everything else is the
// same. The start-up steps that need no window come from Startumgebung().
//
// The object installs on construction and takes out, on destruction, what it installed and is
// still installed, so that objects of it may follow one another. The segment models stay
// registered (registering them again changes nothing).
#include "programm/FassadenZuPositionen.h"
#include "programm/FensterZuPositionen.h"
#include "programm/ModellZuPositionen.h"

#include "core/frmmain.h"

#include <memory>
#include <string>
#include <vector>

class CWintergarten;
class O2CPlayer;
class O2cAreaConstructor;

class Programmaufbau {
public:
    struct Teile {
        Positionsbearbeitung& Positionen;             // the positions work the environments forward to
        O2CPlayer* Ansicht = nullptr;                 // the main 3D view; none: the scene's stays
        O2cAreaConstructor* Konstruktor = nullptr;    // its mesh constructor; none: the scene's stays
        std::shared_ptr<ModellZuPositionen> Modell;   // a window's own; none: a plain one
    };
    explicit Programmaufbau(Teile teile);
    ~Programmaufbau();
    Programmaufbau(const Programmaufbau&) = delete;
    Programmaufbau& operator=(const Programmaufbau&) = delete;

    Positionsbearbeitung& Positionen() const { return positionen_; }
    ModellZuPositionen& Modellumgebung() const { return *modell_; }

    // A new empty conservatory as the current model, with the settings file's defaults and the
    // building direction of 180°; the keys whose values were bad and replaced by defaults go
    // into fehlerhaft.
    static CWintergarten& ModellErzeugen(std::vector<std::string>& fehlerhaft);
    // The program's own look and sizes, which the start and "Neu" both begin from, into wg: the
    // settings file's defaults (profile system and profiles, materials and textures,
    // cross-sections, sizes), the texture file names of its materials, as a whole rebuild derives
    // them, and the building direction of 180°; the keys whose values were bad and replaced by
    // defaults are returned.
    static std::vector<std::string> StandardsLaden(CWintergarten& wg);

    // The start-up steps of the program that need no window: the segment models, the one offer
    // store behind the templates, the scene's mesh constructor, the player's registry values, the
    // new conservatory (bad settings are reported and replaced), the deletion of an offer's
    // temporary data and of the working offers no program works on any more, and the end of the
    // template deletes that an earlier run left unfinished. The window adds the
    // takeover assistant, itself and its dialogs.
    static StartUmgebung Startumgebung();

    // The right tab strip of the main window shows tab: "Unterbauten" (0) marks the first element
    // of the marked segment, "Segmente" (1) removes the element marking.
    void TabGewechselt(int tab);

private:
    Positionsbearbeitung& positionen_;
    O2CPlayer* ansicht_;
    O2cAreaConstructor* konstruktor_;
    std::shared_ptr<ModellZuPositionen> modell_;
    std::shared_ptr<FassadenZuPositionen> fassaden_;
    std::shared_ptr<FensterZuPositionen> fenster_;
};
