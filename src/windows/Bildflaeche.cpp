/*
 * Keeps a picture box's size, user scale and text position, and turns user units into twips and
 * pixels. The marks themselves are left to the virtual hooks of a subclass.
 */
#include "windows/Bildflaeche.h"

#include <cmath>

Bildflaeche::Bildflaeche(int breiteTwips, int hoeheTwips) { Groesse(breiteTwips, hoeheTwips); }

void Bildflaeche::Groesse(int breiteTwips, int hoeheTwips)
{
    // Negative sizes become 0. TextWidth and TextHeight then return 0 instead of dividing by zero.
    breiteTwips_ = breiteTwips > 0 ? breiteTwips : 0;
    hoeheTwips_ = hoeheTwips > 0 ? hoeheTwips : 0;
    // Until Scale is called, the scale follows the box: one unit per twip, Y downward.
    if (!benutzerMassstab_) {
        links_ = 0;
        oben_ = 0;
        breite_ = static_cast<float>(breiteTwips_);
        hoehe_ = static_cast<float>(hoeheTwips_);
    }
    groesseGeaendert();
}

void Bildflaeche::Scale(float links, float breite, float oben, float hoehe)
{
    // A scale without extent cannot map onto the box; the previous one stays.
    if (breite == 0 || hoehe == 0 || !std::isfinite(breite) || !std::isfinite(hoehe)) return;
    benutzerMassstab_ = true;
    links_ = links;
    breite_ = breite;
    oben_ = oben;
    hoehe_ = hoehe;
}

void Bildflaeche::Cls()
{
    leeren();
    CurrentX = links_;
    CurrentY = oben_;
}

void Bildflaeche::Line(float x1, float y1, float x2, float y2)
{
    linieZeichnen(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
}

void Bildflaeche::Print(const std::string& text)
{
    textZeichnen(text, CurrentX, CurrentY);
    CurrentX = links_;
    // The text position moves one text height toward the bottom. With a negative scale height,
    // Aufwaerts is +1, so Y decreases.
    CurrentY -= Aufwaerts() * TextHeight(text);
}

float Bildflaeche::TextWidth(const std::string& text) const
{
    // Example: a box 7000 twips wide, scale width 100 and a text 700 twips wide give 10 units.
    // fabs keeps the result positive for a negative scale.
    return breiteTwips_ > 0 ? textBreiteTwips(text) * std::fabs(breite_) / static_cast<float>(breiteTwips_) : 0.0f;
}

float Bildflaeche::TextHeight(const std::string& text) const
{
    return hoeheTwips_ > 0 ? textHoeheTwips(text) * std::fabs(hoehe_) / static_cast<float>(hoeheTwips_) : 0.0f;
}

float Bildflaeche::PixelX(float x) const
{
    // Example: links_ 0, breite_ 100 and 1500 twips wide, with x = 50: 50/100·1500/15 = 50 pixels.
    return (x - links_) / breite_ * static_cast<float>(breiteTwips_) / TwipsJePixel;
}

float Bildflaeche::PixelY(float y) const
{
    return (y - oben_) / hoehe_ * static_cast<float>(hoeheTwips_) / TwipsJePixel;
}
