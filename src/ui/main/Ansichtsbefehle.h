#pragma once
// The view commands of the main window on the program's scene: named viewpoints, projection,
// display quality, symbols, light and shadow, background colour and picture,
// and where the manual lies. No widgets: the commands act on the player, the conservatory and
// the window state that the model shares (ModellUmgebung), so they run headless in tests.
#include <cstdint>
#include <functional>
#include <string>

class CWintergarten;
class O2CPlayer;

namespace Ansichtsbefehle {

// Display modes of the player: shaded and textured, wireframe, wireframe with hidden lines.
constexpr std::int32_t Schattiert = 3;
constexpr std::int32_t Drahtgitter = 0;
constexpr std::int32_t DrahtgitterVerdeckt = 4;

// What the menu shows as checked or enabled, read from where each value lives.
struct Zustand {
    bool parallel = false;            // the conservatory's projection choice
    std::int32_t darstellung = Schattiert; // the main view's display mode
    bool symboleGezeigt = true;       // opening symbols and flap textures shown
    bool markierungVersteckt = false; // the red marking switched off
};
// From the current conservatory, the main view and the window state; defaults where one of
// them does not exist yet.
Zustand AktuellerZustand();

// Fits the camera to a named view ("vorne", "links", "rechts", "hinten", "oben"; "" the
// overview) in the projection stored with the conservatory.
void Betrachterstandpunkt(O2CPlayer& player, const std::string& ansicht);

// Central (parallel false) or parallel projection: the choice is kept in the conservatory
// (templates carry it) and the view keeps its camera, only the projection changes.
void Projektion(CWintergarten& wg, bool parallel);

// Shows or hides the opening symbols and rebuilds the conservatory. Nothing in furnishing mode,
// where the rebuild would throw the objects being placed out of their selection.
void SymboleAnAus(CWintergarten& wg);

// Sets the view's background colour (RGB) and keeps what the view shows in the conservatory.
void HintergrundfarbeSetzen(O2CPlayer& player, CWintergarten& wg, std::int32_t rgb);

// Puts the picture file the user chose behind the view ("" removes it), read exactly as named;
// keeps its path in the conservatory and lets the window fit the view to it; the camera stays as
// it was.
void HintergrundbildSetzen(O2CPlayer& player, CWintergarten& wg, const std::string& datei,
                           const std::function<void(const std::string&)>& ansichtAnpassen);

// The start page of the manual in the program folder (Handbuch/index.html, found whatever the
// case of its letters).
std::string HandbuchDatei();

} // namespace Ansichtsbefehle
