#pragma once
// The point-picking modes of the main window without their widgets: the node spheres at every
// segment point, the picked points and the counters of the three modes, the steps Reset and
// "Fertig" of the free facade, free parts and balcony plate modes, and point cloning. The window
// shows the frames, hands over the texts of its boxes and shows what comes back (the message and
// the box to focus); everything here runs with no display.
#include "model/SegmentHandle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CWintergarten;
class O2CPlayer;
struct Eingabefeld;

// One node sphere or one picked point of the point-picking modes.
struct Knotenpunkt {
    std::int32_t ID = 0;
    std::int32_t PunktIndex = 0;   // 1-based in the segment's main point store; 0 = blank record
    std::int32_t SegmentIndex = 0; // 1-based place of the segment when the spheres were made
    SegmentRef Segment;
    bool Markiert = false;
    double X = 0, Y = 0, Z = 0;
};

class Knotenwahl {
public:
    // The mode whose frame the window shows; the click and the counters follow it.
    enum class Modus { Standard, FreieFassade, FreieBauteile, Balkonplatte };

    // What a step came to. Not ok: Meldung is the (translated) message the window shows, "" when
    // the step showed its own or shows none; Feld the box to focus (the clone offsets 0 … 2, the
    // plate's Text43 … Text45 as 0 … 2, the transparency 0), −1 for none.
    struct Ergebnis {
        bool ok = true;
        std::string Meldung;
        std::int32_t Feld = -1;
        static Ergebnis Fehler(std::string meldung, std::int32_t feld = -1) { return {false, std::move(meldung), feld}; }
    };

    static constexpr std::int32_t MaxFassadenpunkte = 9;
    static constexpr double KlonGrenze = 100000; // mm either way, both ends allowed
    static constexpr std::int32_t Blau = 0xFF0000, Rot = 0x0000FF; // the player's red + 256·green + 65536·blue
    static constexpr const char* KugelBlau = "kugel_blau_20.aco";
    static constexpr const char* KugelGruen = "kugel_gruen_20.aco";

    // --- state --------------------------------------------------------------------------------
    Modus modus = Modus::Standard;
    // Both lists hold one blank record when empty.
    std::vector<Knotenpunkt> KnotenKugeln{1};
    std::vector<Knotenpunkt> AusgewaehlteKnoten{1};
    // The picked points of each mode (what the labels Label56, Label60 and Label77 show).
    std::int32_t ZaehlerFreieFassade = 0, ZaehlerBalkonplatte = 0, ZaehlerFreieBauteile = 0;
    // Cloning: the point being cloned, the green preview sphere (0 = none), the drag switch that a
    // click on the preview sphere turns on for good, and whether the offset boxes are enabled.
    std::int32_t ID_Klonpunkt = 0, SegmentIndex_zuKlonen = 0, PunktIndex_zuKlonen = 0;
    bool ManuelleKlonpunktVerschiebung = false;
    bool KlonAktiv = false;

    // The counter of the current mode; 0 in the standard mode.
    std::int32_t Zaehler() const;
    // The number of picked points (0 for the blank record).
    std::int32_t AnzahlGewaehlt() const;

    // --- spheres and picking ----------------------------------------------------------------------
    // The counters to 0 and a blue sphere at every point of every segment; points closer than
    // 0.00001 on every axis share the sphere of the first (collection order, then point order).
    // With no segment the list keeps what it held.
    void KnotenMarkieren(const CWintergarten& wg, O2CPlayer& player);
    // Deletes the spheres, empties both lists and disables the clone controls; every step runs
    // even when one fails.
    void KnotenEntmarkieren(O2CPlayer& player);
    // Every sphere blue and unpicked, the current mode's counter 0, the picked list empty.
    void Reset(O2CPlayer& player);
    // A click on object id: the clone preview switches the drag on; in a point-picking mode the
    // first unpicked sphere with that id is picked (the free facade under its rules). Returns the
    // translated message of a refused pick, "" otherwise.
    std::string Klick(std::int32_t id, O2CPlayer& player);

    // --- "Fertig" and the plate ---------------------------------------------------------------------
    // The free facade over the picked points: a segment "FreieFassade" added at the right end,
    // its first facade holding eight values a point and laid out over them, then marked. Fewer
    // than three points: not ok, no message. The segment is added whole or not at all.
    Ergebnis FreieFassadeFertig(CWintergarten& wg);
    // The free part of the kind (its model name and the count caption of its kind) over the
    // picked points; glasEintrag is the texture list's entry (0 the standard glass), transparenz
    // the text of its box. Too few points or a bad transparency: the message, nothing changes,
    // the picks stay. Afterwards the picks are reset; the segment is added whole or not at all.
    Ergebnis FreiesBauteilFertig(CWintergarten& wg, O2CPlayer& player, const std::string& kennung,
                                 const std::string& punkte, std::int32_t glasEintrag, const std::string& transparenz);
    // The balcony plate over the plan of the picked points from the texts of Text43 (height of
    // the underside), Text44 (thickness) and Text45 (outline offset), millimetres. Fewer than
    // three points: not ok, no message.
    Ergebnis BalkonplatteFertig(CWintergarten& wg, const std::array<std::string, 3>& texte);
    // The box of the plate's value i (Text43 … Text45 as 0 … 2, millimetres): the bounds the
    // model keeps for the member it writes, the thickness more than 0.
    static const Eingabefeld& Plattenfeld(std::size_t i);
    // The first plate takes the three values and is drawn again.
    static Ergebnis BalkonplatteAktualisieren(CWintergarten& wg, const std::array<std::string, 3>& texte);
    // Removes every plate, from the last to the first.
    static void BalkonplattenLoeschen(CWintergarten& wg);
    // The boxes' texts of a plate: height, thickness and offset in whole millimetres as typed.
    static std::array<std::string, 3> BalkonplattenTexte(const CWintergarten& wg);

    // --- cloning -------------------------------------------------------------------------------------
    // Exactly one point picked: it becomes the point to clone and the clone controls are enabled.
    Ergebnis KlonStarten();
    // The green preview sphere at the base point plus the offsets (millimetres).
    Ergebnis KlonVorschau(CWintergarten& wg, O2CPlayer& player, const std::array<std::string, 3>& texte);
    // Stores the offsets as a clone point of the segment, applies it and shows the spheres anew.
    Ergebnis KlonOK(CWintergarten& wg, O2CPlayer& player, const std::array<std::string, 3>& texte);
    // Disables the clone controls and deletes the preview sphere; never fails.
    void KlonAbbrechen(O2CPlayer& player);
    // The preview sphere dragged (moved event with code 1): the three boxes' new texts, whole
    // millimetres from the base point, halves to even; an axis that cannot be read stays unset.
    std::array<std::optional<std::string>, 3> KlonVerschoben(std::int32_t id, const CWintergarten& wg,
                                                             const O2CPlayer& player) const;

    // --- the rules and steps above, for their tests ----------------------------------------------------
    // The message of the first free-facade rule that node n breaks as the point after the c points
    // picked so far (gewaehlt[0 … c−1]); empty when it may be picked. The points of a free facade
    // lie in the vertical plane through the first two, between their verticals and not below
    // them, and advance from the second towards the first; a ninth point closes the outline above
    // the first.
    static std::string FreieFassadeRegel(const std::vector<Knotenpunkt>& gewaehlt, std::int32_t c, const Knotenpunkt& n);
    // Gives a sphere's material (the object's last) the colour rgb in both colour values.
    static void KugelFaerben(O2CPlayer& player, std::int32_t id, std::int32_t rgb);
    // The first sphere with that id that is not picked yet; −1 when none.
    static std::int32_t FreieKugel(const std::vector<Knotenpunkt>& kugeln, std::int32_t id);
    // The fewest points "Fertig" of a free part asks for, from its count caption: "2", "3", ">2"
    // (an outline: 3) and ">1" (a path: 2).
    static std::int32_t MindestPunkte(const std::string& punkte);
    // The glass texture a free part stores for the texture list's entry: "" for entry 0, else the
    // file of texture row entry − 1 with ".bmp" (row 0 has none: ".bmp", plain glass).
    static std::string GlasTextur(std::int32_t eintrag);

private:
    // The current mode's counter; nullptr in the standard mode.
    std::int32_t* zaehler();
    void waehlen(std::size_t i, O2CPlayer& player);
    bool klonBasis(const CWintergarten& wg, double& x, double& y, double& z) const;
    void vorschauLoeschen(O2CPlayer& player);
    // The free part or facade segment added whole: ausstatten gets the new segment.
    static Ergebnis freiesSegment(CWintergarten& wg, const std::string& was, const std::string& glas,
                                  double transparenz, const std::function<bool(CSegment&)>& ausstatten);
};
