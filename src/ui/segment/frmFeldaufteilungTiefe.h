#pragma once
// "Feldtiefen": the roof field depths of a segment's division, counted from the front.
#include "ui/segment/frmFeldaufteilung.h"

namespace frmFeldaufteilungTiefe {

inline bool Zeigen(QWidget* owner, CSegment& segment, double Gesamttiefe, const std::string& wo)
{
    return frmFeldaufteilung::Zeigen(owner, Dachfeldteilung::Richtung::Tiefe, segment, Gesamttiefe, wo);
}

} // namespace frmFeldaufteilungTiefe
