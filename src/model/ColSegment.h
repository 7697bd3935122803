#pragma once
// The conservatory's segments in the order of their creation (not the chain order). The one
// owner of segments: every other reference is a SegmentRef, so removing a segment here ends it.
#include "model/CSegment.h"
#include "model/SchluesselListe.h"

class O2CPlayer;

class ColSegment : public ObjektSammlung<CSegment> {
public:
    // Takes the segment's parts and window objects out of the view, removes its window positions
    // from the offer (ModellUmgebung::PositionEntfernen) and its walls, then removes it from the
    // list.
    void Remove(std::int32_t index, O2CPlayer* preview);
    // Removes the segment from the list only; its handles expire with it.
    void Entfernen(std::int32_t index) { ObjektSammlung<CSegment>::Remove(index); }

private:
    // The clean-up of Remove before the segment leaves the list.
    void Aufraeumen(CSegment& segment, O2CPlayer* preview);
};
