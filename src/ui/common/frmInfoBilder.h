#pragma once
// The pictures of the about boxes, drawn here rather than loaded from files.
#include <QPixmap>
#include <QSize>

namespace frmInfoBilder {

// A house with a lean-to conservatory on a lawn under the sky.
QPixmap Wintergarten(const QSize& groesse);

// The partner's emblem: a roof over a "B" and the name.
QPixmap BrevalisZeichen(const QSize& groesse);

} // namespace frmInfoBilder
