#pragma once
// "Feldtiefen": the roof field depths of a segment's division, counted from the front.
#include "ui/segment/DachfeldgroessenDialog.h"

namespace frmFeldaufteilungTiefe {

inline bool Zeigen(QWidget* owner, CSegment& segment, double Gesamttiefe, const std::string& wo)
{
    return DachfeldgroessenDialog::Zeigen(owner, Dachfeldteilung::Richtung::Tiefe, segment, Gesamttiefe, wo);
}

} // namespace frmFeldaufteilungTiefe
