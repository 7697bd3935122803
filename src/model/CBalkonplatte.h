#pragma once
// A balcony plate under an outline picked on segment points. Outline points: X, Y the segment
// point, Z the height when picked, Tag the segment (SegmentRef), Tag2 the point index (whole
// number), V the segment's position in Segmente.
#include "geometry/ColPunkt.h"

#include <cstdint>
#include <string>

class O2CPlayer;

class CBalkonplatte {
public:
    ColPunkt Poly;
    double Dicke = 0;
    double Hoehe = 0;      // Z of the underside
    std::int32_t ID = 0;   // player object; Hide leaves it as it is
    double dU = 0;         // edge outside (positive) or inside (negative) the picked outline

    // Builds the mesh afresh and shows it; punkte2 is not used.
    void Show(O2CPlayer* preview, const ColPunkt* punkte2 = nullptr);
    // Deletes the plate's object from the main view when it is in the current scene.
    void Hide();
    // Raises TalvError (a broken reference) when an outline point stands on a segment that was
    // removed; a plate that fails here is not drawn.
    void PruefeSegmente() const;
    // False when the outline moved by dU is no longer the plate's outline: a reduction that
    // swallows it turns its edges round (or leaves no area), which would build a wrong plate.
    static bool UmrissMoeglich(const ColPunkt& poly, double dU);

private:
    void bauen(O2CPlayer* preview, const std::string& material, double skalierung);
};
