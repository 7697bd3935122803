#pragma once
// The hipped end pieces "Modell 3" (straight front) and "Modell 3a" (front slanted back to a
// shorter outer side): one hipped end, its roof falling from the high point on the wall above the
// joined corner to eaves along the front and the outer side, the hip from the high point over the
// outer front corner. Both share every step but the outer depth, the overhang corner on the hip
// and the transoms of the front plane. The right member is the left one mirrored in X.
#include "model/CSegment.h"
#include "segments/WalmKonstruktion.h"

#include <string>

namespace Walmende {

// What tells the straight and the slanted hipped end apart.
struct Form {
    // Depth of the outer side below the wall.
    double (*aussentiefe)(const CSegment& s);
    // Checks of the form's own members, before anything changes.
    void (*pruefen)(const CSegment& s);
    // Overhang point 7 (the eaves corner on the hip) from the moved front corner 8.
    void (*ueberstandsecke)(CSegment& s);
    // The transoms of the front plane, on the placed points; leaves the pitch in DN.
    void (*dachriegel)(CSegment& s, const WalmKonstruktion::Seite& seite);
};

void Konstruieren(CSegment& s, const std::string& wo, const WalmKonstruktion::Seite& seite, const Form& form);

} // namespace Walmende

void Konstruiere_Modell3_links(CSegment& s, const std::string& wo);
void Konstruiere_Modell3_rechts(CSegment& s, const std::string& wo);
void Konstruiere_Modell3a_links(CSegment& s, const std::string& wo);
void Konstruiere_Modell3a_rechts(CSegment& s, const std::string& wo);
