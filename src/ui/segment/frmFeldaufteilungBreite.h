#pragma once
// "Feldbreiten": the roof field widths of a segment's division, counted from the left.
#include "ui/segment/DachfeldgroessenDialog.h"

namespace frmFeldaufteilungBreite {

inline bool Zeigen(QWidget* owner, CSegment& segment, double Gesamtbreite, const std::string& wo)
{
    return DachfeldgroessenDialog::Zeigen(owner, Dachfeldteilung::Richtung::Breite, segment, Gesamtbreite, wo);
}

} // namespace frmFeldaufteilungBreite
