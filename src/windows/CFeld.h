#pragma once
// One field of a window unit. Fields form a tree that exists only in their addresses `Ort`: one
// digit per division level, width parts numbered from the left, height parts from the top; the
// parent's address is the own one without its last digit. Leaves (HatChilds false) get sash,
// glass and glazing bars.
//
// Outlines are shared point lists in the window plane (X right, Y up, metres, clockwise); U of a
// point marks the edge that begins there: 0 outer frame, 1 mullion, 2 transom. A list may belong
// to two members at once (a fixed leaf's InnenPoly is its GlasPoly); a member that was never set
// holds no list.
#include "geometry/ColPunkt.h"
#include "windows/CFensterTeile.h"
#include "windows/Farbtextur.h"
#include "windows/FensterSammlung.h"

#include <cstdint>
#include <memory>
#include <string>

class CFenster;

class CFeld {
public:
    std::string Ort;
    std::string Index;
    std::shared_ptr<ColPunkt> Poly;
    std::shared_ptr<ColPunkt> AussenPoly;
    std::shared_ptr<ColPunkt> InnenPoly;
    std::shared_ptr<ColPunkt> GlasPoly;
    std::int32_t ID = 0;
    std::int32_t ID_Fluegelrahmen = 0;
    // Root: width of the outer frame profile; leaf: width of the sash frame profile.
    double FluegelRahmenBreite = 0;
    double FluegelRahmenTiefe = 0;
    Farbtextur FluegelRahmenTexturInnen;
    Farbtextur FluegelRahmenTexturAussen;
    std::string FluegelRahmenOeffnungsrichtung; // "INNEN", "AUSSEN" or "KEINE"
    std::string Scharnierposition;              // "LINKS", "RECHTS", "OBEN", "UNTEN"
    std::string Griffposition;
    bool HatChilds = false;
    std::int32_t Fluegelart = 0; // "ID" of a G_Fluegelarten row
    std::string GlasTextur;
    std::string GlasTexturScaleX;
    std::string GlasTexturScaleY;
    double GlasTransparenz = 0;
    double GlasBrechung = 0;
    double YGlasebene = 0;
    std::string Griffobjekt;
    ColSprossen Sprossen;
    std::int32_t ID_Sprossen = 0;

    // The parent field in AktuellesFenster(), or none (a one-digit or empty address, or no field
    // with the shortened address).
    std::shared_ptr<CFeld> GetParentFeld() const;
    // The same within the given unit.
    std::shared_ptr<CFeld> GetParentFeld(const CFenster& fenster) const;
};

class ColFeld : public FensterSammlung<CFeld> {};
