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
    // After the whole view was emptied: every kept id of the facades is forgotten, nothing is
    // deleted (the new scene may reuse the old ids).
    void AlleVergessen();
};
