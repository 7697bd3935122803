#pragma once
// The glazing-bar measure dialog without its widgets: marks the bars of one glazing-bar accessory
// in the glazing-bar view, picks one with the pointer and moves it across the pane in whole
// millimetres, writing it into the accessory's glazing-bar table and rebuilding the window.
//
// Each bar that runs straight up or straight across has one movable point: the middle of the bar,
// with its extent and its direction. A slanted bar has none: it is neither marked nor movable.
// Points and bars are paired by the bar's place among the movable ones, and a moved bar is
// written to its own row by its ID; coordinates flagged as absolute stay metres from the pane's
// lower-left corner, the others percentages of the pane.
//
// Scroll bar values are millimetres of the window's frame, halves rounded to even. The dialog
// places the scroll bar and the two distance boxes from what this class gives, in the units of
// the view (metres, Y up).
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFeld;
class CSprosse;

class SprossenbildOberflaeche {
public:
    virtual ~SprossenbildOberflaeche() = default;
    // A message box with an OK button (default: the program's message handler).
    virtual void Nachricht(const std::string& text);
};

class Sprossenbildbearbeitung {
public:
    struct Rechteck {
        double links = 0, rechts = 0, unten = 0, oben = 0;
    };
    // The scroll bar of the selected point. Waagrecht: HScroll1 under a vertical bar, moving it
    // left and right; else VScroll1, whose upper end is the pane's upper side.
    struct Schieber {
        bool waagrecht = true;
        std::int32_t minimum = 0, maximum = 0, wert = 0;
        // Its place in the view: HScroll1 from links over laenge at height oben; VScroll1 from
        // oben down over laenge, its right side at rechts.
        double links = 0, rechts = 0, oben = 0, laenge = 0;
    };
    // The two distance boxes while the thumb is dragged: texts in whole millimetres and the
    // middle of each box along the scroll bar, in view units.
    struct Abstaende {
        std::string text1, text2;
        double mitte1 = 0, mitte2 = 0;
    };

    Sprossenbildbearbeitung();
    void OberflaecheSetzen(std::shared_ptr<SprossenbildOberflaeche> o);
    // The builder the dialog calls; the window builder unless a test puts its own.
    std::function<void(std::int32_t)> Aufbauen;

    // Each time the dialog is shown: the accessory row and its field ("Feld"), no point selected,
    // the bars marked.
    void Aktivieren(std::int32_t positionsId, std::int32_t zubehoerId, const std::string& feldOrt);
    // Finds the accessory's field, makes the movable points and draws their rectangles.
    void VerschiebepunkteMarkieren2D();
    // The rectangle of movable point k (from 1) as it is marked and picked.
    Rechteck SprossenRechteck(int k) const;
    // A click at (x, y): selects the first rectangle that holds the point (a point on a side is
    // outside) and sets up its scroll bar. False when nothing was selected.
    bool Klick(float x, float y);
    // The distances shown while the thumb stands at wert; nothing is moved.
    Abstaende AbstaendeBeimZiehen(std::int32_t wert) const;
    // Moves the selected bar to wert (a released thumb, an arrow or a track click), writes the
    // table and rebuilds the window. False when nothing was moved (after a message, if any).
    bool Verschieben(std::int32_t wert);
    // Writes every bar of the accessory to its own row of the glazing-bar table.
    bool SprossenbildTabelleSchreiben();

    ColPunkt Verschiebepunkte;
    std::int32_t FeldIndex = 0;
    std::int32_t MarkierterPunkt = 0;
    std::optional<Schieber> Schieberegler; // shown while a point is selected
    double GlasMinX = 0, GlasMaxX = 0, GlasMinY = 0, GlasMaxY = 0;
    double FensterMinX = 0, FensterMaxX = 0, FensterMinY = 0, FensterMaxY = 0;

private:
    std::shared_ptr<CFeld> feld() const;
    void rechteckZeichnen(int k, std::uint32_t farbe) const;
    bool schieberEinrichten(const CPunkt& p);

    std::shared_ptr<SprossenbildOberflaeche> oberflaeche_;
    std::int32_t positionsId_ = 0;
    std::int32_t zubehoerId_ = 0;
    std::string feldOrt_;
    std::vector<std::shared_ptr<CSprosse>> staebe_; // the bars of the points, in the same order
    std::vector<std::shared_ptr<CSprosse>> alleStaebe_; // every bar of the accessory
};
