#pragma once
// Pictures the windows show from files named by data or chosen by the user (segment pictures,
// window types, textures, backgrounds, pictures to print): read as files from elsewhere are, so a
// pipe under the name is refused at once instead of keeping the window waiting in open() for good.
#include <QImage>
#include <QSize>
#include <QString>

namespace Bilddatei {

// The picture in the file; a null picture when it cannot be read or is none, and then why in grund.
QImage Lesen(const QString& pfad, QString* grund = nullptr);

// The picture's size in pixels, invalid when the file cannot be read or is no picture.
QSize Groesse(const QString& pfad);

} // namespace Bilddatei
