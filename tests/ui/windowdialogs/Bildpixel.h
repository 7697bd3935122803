#pragma once
// Reading what a picture box drew into its image: pixels counted by colour, and the pixel a point
// in user units falls on.
#include "ui/windowdialogs/BildflaecheBild.h"

#include <QColor>
#include <QImage>

inline int anzahlPixel(const QImage& bild, QColor farbe)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += bild.pixelColor(x, y) == farbe;
    return n;
}

// The box with the base class's conversion from user units to pixels open to the test.
struct Pixelbild : BildflaecheBild {
    using BildflaecheBild::BildflaecheBild;
    using Bildflaeche::PixelX;
    using Bildflaeche::PixelY;
    QColor farbeBei(float x, float y) const
    {
        return Bild().pixelColor(static_cast<int>(PixelX(x)), static_cast<int>(PixelY(y)));
    }
};
