#pragma once
// The facades of one segment, 1-based, optional keys. Remove takes a facade out of the list and
// leaves its 3D objects.
#include "model/CFassade.h"
#include "model/SchluesselListe.h"

#include <string>

class ColFassade : public ObjektSammlung<CFassade> {
public:
    // A new facade with its empty element list; Index := the new count. Segment is the caller's.
    Zeiger Add(const std::string& sKey = {});

    // Takes every facade's windows, walls, boundary posts and eaves parts out of the view.
    void AlleLoeschen();
    // The same clean-up after the whole view was emptied: the ids are forgotten, nothing is
    // deleted (the full rebuild, whose new scene may reuse the old ids).
    void AlleVergessen();

    // Moves the elements of facade Quelle to the end of facade Ziel (1-based): each arrives as a
    // new element with its widths, heights, place, angles and window figures; its outline, wall,
    // parts and window position stay behind with the old element. Quelle ends without elements;
    // no 3D object is touched. Quelle = Ziel changes nothing.
    void Move(std::int32_t Quelle, std::int32_t Ziel);
};
