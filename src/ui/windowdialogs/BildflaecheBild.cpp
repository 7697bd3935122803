/*
 * Carries out Bildflaeche's drawing on a QImage. Lines and texts are painted straight into the
 * image at places the base class turns into pixels with PixelX and PixelY. Clearing fills the
 * image with BackColor, and text sizes are measured with the image's font metrics and handed back
 * in twips. Colours arrive with red in the low byte. A resize makes a new image and stretches the
 * old drawing into it.
 */
#include "ui/windowdialogs/BildflaecheBild.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

BildflaecheBild::BildflaecheBild(int breiteTwips, int hoeheTwips) : Bildflaeche(breiteTwips, hoeheTwips)
{
    groesseGeaendert();
}

QColor BildflaecheBild::farbe(std::uint32_t rgb)
{
    // Red sits in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

QFont BildflaecheBild::schrift() const
{
    QFont f(QStringLiteral("Arial"));
    // A size of 0 or less falls back to 1 point, since QFont takes only positive sizes.
    f.setPointSizeF(FontSize > 0 ? FontSize : 1);
    return f;
}

void BildflaecheBild::groesseGeaendert()
{
    // The base constructor sizes the box before this object exists; the image follows here.
    const int b = static_cast<int>(std::lround(BreiteTwips() / TwipsJePixel));
    const int h = static_cast<int>(std::lround(HoeheTwips() / TwipsJePixel));
    // Example: 7000 twips round to 467 pixels. The image is at least 1 × 1, so a box of size 0
    // still has something to paint on.
    QImage neu(std::max(b, 1), std::max(h, 1), QImage::Format_RGB32);
    neu.fill(farbe(BackColor));
    if (!bild_.isNull()) {
        QPainter p(&neu);
        // The earlier drawing is scaled to the new size, not cropped.
        p.drawImage(QRectF(neu.rect()), bild_);
    }
    bild_ = neu;
}

void BildflaecheBild::linieZeichnen(float x1, float y1, float x2, float y2)
{
    QPainter p(&bild_);
    // Width 1 is the cosmetic one-pixel pen, whatever the painter's scale.
    p.setPen(QPen(farbe(ForeColor), DrawWidth > 1 ? DrawWidth : 0));
    p.drawLine(QPointF(PixelX(x1), PixelY(y1)), QPointF(PixelX(x2), PixelY(y2)));
}

void BildflaecheBild::textZeichnen(const std::string& text, float x, float y)
{
    QPainter p(&bild_);
    const QFont f = schrift();
    p.setFont(f);
    const QString t = QString::fromStdString(text);
    const QFontMetricsF m(f, &bild_);
    // The position is the text's top-left corner; the baseline lies one ascent below it.
    const QRectF rahmen(PixelX(x), PixelY(y), m.horizontalAdvance(t), m.height());
    // Text that is not transparent first blanks its own rectangle in the background colour.
    if (!FontTransparent) p.fillRect(rahmen, farbe(BackColor));
    p.setPen(farbe(ForeColor));
    p.drawText(QPointF(rahmen.left(), rahmen.top() + m.ascent()), t);
}

void BildflaecheBild::leeren() { bild_.fill(farbe(BackColor)); }

float BildflaecheBild::textBreiteTwips(const std::string& text) const
{
    // The measurement uses the image as the paint device, so it matches what textZeichnen draws.
    return static_cast<float>(QFontMetricsF(schrift(), &bild_).horizontalAdvance(QString::fromStdString(text))) *
           TwipsJePixel;
}

float BildflaecheBild::textHoeheTwips(const std::string&) const
{
    // Only the font's line height counts; the text itself does not change the height.
    return static_cast<float>(QFontMetricsF(schrift(), &bild_).height()) * TwipsJePixel;
}
