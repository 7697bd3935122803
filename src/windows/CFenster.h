#pragma once
// The record of one window unit (window, door or fixed glazing in a facade element): outline,
// field tree with mullions and transoms, outer frame profile, shutter guides, add-on objects and
// the sizes, textures and accessory measures it is drawn from. The program holds one at a time,
// AktuellesFenster(), replaced by every build. Members keep their declared order; m are metres,
// mm the accessory measures copied unchanged.
//
// Point lists are shared: the root field's Poly is this record's Poly. Nothing may keep a pointer
// into the current record across builds.
#include "geometry/ColPunkt.h"
#include "windows/CFeld.h"
#include "windows/CFensterTeile.h"
#include "windows/Farbtextur.h"
#include "windows/FensterStab.h"

#include <cstdint>
#include <memory>
#include <string>

class CFassadenelement;
class O2CPlayer;
class O2cAreaConstructor;
namespace FensterteilNetz {
struct Ziel;
}

class CFenster {
public:
    // Identity and type data, from the position row.
    std::string BezeichnungZ1;              // 1; the translated "Leerposition" marks an empty opening
    std::string Aussenkontur;               // 2
    std::string MoeglicheKonturenTabelle;   // 3
    std::string SprossenAufteilung;         // 4
    std::int32_t IDFeldaufteilung = 0;      // 5

    // Outline (X right, Y up, Z 0, m, clockwise) and the glass outline of a single-field unit.
    std::shared_ptr<ColPunkt> Poly = std::make_shared<ColPunkt>();    // 6
    std::shared_ptr<ColPunkt> GlasPoly = std::make_shared<ColPunkt>(); // 7

    // Parts.
    ColFeld Felder;                           // 8: root first, then depth-first pre-order
    ColPfosten Pfosten;                       // 9
    ColRiegel Riegel;                         // 10
    ColRollladenfuehrung Rollladenfuehrungen; // 11
    CAussenRahmenProfil Aussenprofil;         // 12
    ColZusatzobjekte Zusatzobjekte;           // 13

    // Opening, sash, mullion and transom sizes (m).
    double Lochbreite = 0;   // 14
    double Lochhoehe = 0;    // 15
    double Falztiefe = 0;    // 16
    double Ueberschlag = 0;  // 17
    double Pfostenbreite = 0; // 18
    double Pfostentiefe = 0;  // 19
    double Riegelbreite = 0;  // 20
    double Riegeltiefe = 0;   // 21
    std::string Stammdatenbankname; // 22: full path of the manufacturer's window-type database

    // Roller shutter (accessory keys 202 to 204).
    double RollladenVisualisierungsschluessel = 0; // 23
    double Rollladenbreite = 0;                    // 24, mm; drawn only above 0
    double Rollladentiefe = 0;                     // 25, mm
    Farbtextur RollladenTexturAussen;              // 26 to 28
    Farbtextur RollladenTexturInnen;               // 29 to 31
    std::string Rollladenlage;                     // 32

    // Sill (accessory key 205).
    double Fensterbankbreite = 0;        // 33, mm; drawn only above 0
    double Fensterbanktiefe = 0;         // 34, mm
    Farbtextur FensterbankTextur;        // 35 to 37

    // Type limits, unchanged from the position row.
    double MinBreite = 0; // 38
    double maxbreite = 0; // 39
    double MinHoehe = 0;  // 40
    double maxhoehe = 0;  // 41

    // Frame widenings per side (o top 600, u bottom 601, l left 602, r right 603), mm.
    double BlendrahmenM1o = 0;      // 42
    double BlendrahmenM2o = 0;
    double BlendrahmenM3o = 0;
    std::string BlendrahmenLageo;
    double BlendrahmenM1u = 0;      // 46
    double BlendrahmenM2u = 0;
    double BlendrahmenM3u = 0;
    std::string BlendrahmenLageu;
    double BlendrahmenM1l = 0;      // 50
    double BlendrahmenM2l = 0;
    double BlendrahmenM3l = 0;
    std::string BlendrahmenLagel;
    double BlendrahmenM1r = 0;      // 54
    double BlendrahmenM2r = 0;
    double BlendrahmenM3r = 0;
    std::string BlendrahmenLager;   // 57
    double BlendrahmenEinbaumass1o = 0; // 58
    double BlendrahmenEinbaumass2o = 0;
    double BlendrahmenEinbaumass3o = 0;
    double BlendrahmenEinbaumass1u = 0; // 61
    double BlendrahmenEinbaumass2u = 0;
    double BlendrahmenEinbaumass3u = 0;
    double BlendrahmenEinbaumass1l = 0; // 64
    double BlendrahmenEinbaumass2l = 0;
    double BlendrahmenEinbaumass3l = 0;
    double BlendrahmenEinbaumass1r = 0; // 67
    double BlendrahmenEinbaumass2r = 0;
    double BlendrahmenEinbaumass3r = 0; // 69

    // 20000: inner and outer textures exchanged; 10000: handle placed differently.
    std::int32_t Visualisierungsschluessel = 0; // 70

    // Display bounds of the add-on objects and the glazing-bar total, kept by the drawing.
    double DarstellungsXmin = 0; // 71
    double DarstellungsXmax = 0; // 72
    double DarstellungsZmin = 0; // 73
    double DarstellungsZmax = 0; // 74
    double Sprossengesamtlaenge = 0; // 75, m

    // Field queries by address.
    std::shared_ptr<CFeld> FeldByOrt(const std::string& ort) const;
    bool Feldexistiert(const std::string& ort) const;
    // The address of the first leaf, or "" when there is none.
    std::string GetOrtErstesFeldOhneChilds() const;
    // The address of the first leaf whose opening direction is not "KEINE", or "".
    std::string GetOrtErstesFeldOhneChildsMitFluegel() const;
    // Extent of the field's outline in X or Y; 0 for "", " " or an unknown address.
    double GetFeldBreiteByOrt(const std::string& ort) const;
    double GetFeldHoeheByOrt(const std::string& ort) const;
    std::int32_t GetAnzFelder() const;

    // Shows the unit in the element it was built for: the element gets a new, empty list of the
    // unit's player objects, the front views get the outlines of frame, openings, sashes, glass
    // and glazing bars and the leaves' addresses. The player's camera is the same afterwards,
    // whatever happens in between.
    // With a mesh constructor the parts become objects of the player, placed in the element, and
    // the mullion, transom and glazing-bar lengths are booked as the element's cost parts.
    void Aktualisieren(O2CPlayer& preview, O2cAreaConstructor* o2cKonstruktor, CFassadenelement& element);

    // Part builders of the 3D pass (CFensterRahmen.cpp, CFensterPfostenRiegel.cpp).
    // The outer frame; sets GlasPoly (closed) to the opening inside it.
    void RahmenAussen_Darstellen(ColPunkt& poly, const FensterteilNetz::Ziel& ziel);
    // A mullion or transom along the edge its two fields share, shortened to what it meets; writes
    // its ID and, when built, its axis x1, y1, x2, y2.
    void Pfosten_Darstellen(CPfosten& pfosten, const FensterteilNetz::Ziel& ziel);
    void Riegel_Darstellen(CRiegel& riegel, const FensterteilNetz::Ziel& ziel);
    // Shutter box, guide rails, frame widenings and outer sill (CFensterRollladen.cpp,
    // CFensterAnbauten.cpp). Their accessory measures are millimetres; each stands on the
    // outline's bounding box and is left out for an outline of fewer than two points.
    // The shutter box on top of the outline, Rollladenbreite wide and Rollladentiefe deep.
    void Rollladen_Darstellen(const FensterteilNetz::Ziel& ziel);
    // One guide rail on the frame's outside face, hanging from the outline's top.
    void RollladenFuehrung_Darstellen(const CRolladenFuehrung& fuehrung, const FensterteilNetz::Ziel& ziel);
    // The widening strip of side wo ("o", "u", "l", "r"; any other text builds nothing).
    void Blendrahmenverbreiterung_Darstellen(const FensterteilNetz::Ziel& ziel, const std::string& wo);
    // The sill below the outline on its outside, its top falling outward at 20 degrees.
    void Aussenbank_Darstellen(const FensterteilNetz::Ziel& ziel);
    // The sash frame of a leaf (CFensterFluegel.cpp): the ring between its AussenPoly and GlasPoly,
    // moved to the leaf's glass plane, whose depth it writes into YGlasebene. The overlap reaches
    // the sash only through AussenPoly; the rebate depth enters the glass plane. Nothing in an
    // empty position or for a leaf without both outlines.
    void Fluegel_Darstellen(CFeld& feld, double falztiefe, const FensterteilNetz::Ziel& ziel);
    // The glass pane of a leaf (CFensterGlas.cpp) in its glass plane; writes the leaf's ID.
    // An opaque pane gets the facade texture 1 cm behind it; none while the furniture panel is open
    // or for a pane of transparency 1.
    void Glas_Darstellen(CFeld& feld, const FensterteilNetz::Ziel& ziel);
    // The glazing bars of a leaf as one object in its glass plane (CFensterSprossen.cpp); writes
    // ID_Sprossen and each bar's SprossenlaengeEinzeln.
    void Sprossen_Darstellen(CFeld& feld, const FensterteilNetz::Ziel& ziel);
    // The opening symbol of a sash (CFensterSymbole.cpp): the lines of its sash kind as thin bands
    // 1 mm before and behind its glass plane, the lines also in the field division view. Turns the
    // field's GlasPoly to begin at its lower left corner and writes the field's ID.
    void Symbole_Darstellen(CFeld& feld, const FensterteilNetz::Ziel& ziel);
    // The two hinges and the handle of a sash (CFensterBeschlaege.cpp), loaded from object files
    // and set on its outer outline.
    void Scharniere_Darstellen(const CFeld& feld, const FensterteilNetz::Ziel& ziel);
    void Griff_Darstellen(const CFeld& feld, const FensterteilNetz::Ziel& ziel);
    // Add-on object i (1-based) of Zusatzobjekte (CFensterZusatzobjekte.cpp): loaded, sized to its
    // measures and set inside, outside or beside the unit; writes its IDo2c (0 when not loaded).
    void Zusatzobjekt_Darstellen(std::int32_t i, const FensterteilNetz::Ziel& ziel);
};

// The current window unit; created empty on first use.
CFenster& AktuellesFenster();
// Replaces the current unit by a new, empty one and returns it (the start of every build).
CFenster& NeuesAktuellesFenster();
