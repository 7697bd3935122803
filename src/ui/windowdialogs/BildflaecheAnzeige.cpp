/*
 * Draws the image of a BildflaecheBild on a white ground and turns pointer positions into the
 * box's user units, emitting them on every move and on each left press. Every conversion goes
 * through the box's scale (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight) and its size in twips, at
 * 15 twips a pixel. The widget holds only a reference to the picture, so the picture must outlive
 * it.
 */
#include "ui/windowdialogs/BildflaecheAnzeige.h"

#include "ui/windowdialogs/BildflaecheBild.h"

#include <QMouseEvent>
#include <QPainter>

BildflaecheAnzeige::BildflaecheAnzeige(const BildflaecheBild& bild, QWidget* parent) : QWidget(parent), bild_(bild)
{
    // Without tracking, moves arrive only while a button is held; with it, bewegt follows the
    // pointer all the time.
    setMouseTracking(true);
    // paintEvent covers the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// One pixel of the box is 15 twips; the user scale spans the whole box.
QPointF BildflaecheAnzeige::Pixel(double x, double y) const
{
    return {PixelBreite(x - bild_.ScaleLeft()), PixelHoehe(y - bild_.ScaleTop())};
}

QPointF BildflaecheAnzeige::Einheiten(const QPointF& pixel) const
{
    return {bild_.ScaleLeft() + EinheitenBreite(pixel.x()), bild_.ScaleTop() + EinheitenHoehe(pixel.y())};
}

double BildflaecheAnzeige::PixelBreite(double laenge) const
{
    // Example: a scale width of 10 units on a box of 7000 twips turns a length of 5 into 5 / 10 *
    // 7000 / 15 ≈ 233.3 pixels. A scale width of 0 gives 0 instead of a division by zero.
    return bild_.ScaleWidth() == 0 ? 0 : laenge / bild_.ScaleWidth() * bild_.BreiteTwips() / Bildflaeche::TwipsJePixel;
}

double BildflaecheAnzeige::PixelHoehe(double laenge) const
{
    return bild_.ScaleHeight() == 0 ? 0 : laenge / bild_.ScaleHeight() * bild_.HoeheTwips() / Bildflaeche::TwipsJePixel;
}

double BildflaecheAnzeige::EinheitenBreite(double pixel) const
{
    // The inverse of PixelBreite: in the same box, 233.3 pixels become 5 units again.
    return pixel * Bildflaeche::TwipsJePixel / bild_.BreiteTwips() * bild_.ScaleWidth();
}

double BildflaecheAnzeige::EinheitenHoehe(double pixel) const
{
    return pixel * Bildflaeche::TwipsJePixel / bild_.HoeheTwips() * bild_.ScaleHeight();
}

void BildflaecheAnzeige::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    // Where the widget is larger than the image, the white ground shows.
    maler.fillRect(rect(), Qt::white);
    maler.drawImage(QPoint(0, 0), bild_.Bild());
}

void BildflaecheAnzeige::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = Einheiten(e->position());
    emit bewegt(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void BildflaecheAnzeige::mousePressEvent(QMouseEvent* e)
{
    // Other buttons are ignored, so geklickt reports left clicks only.
    if (e->button() != Qt::LeftButton) return;
    const QPointF p = Einheiten(e->position());
    emit geklickt(static_cast<float>(p.x()), static_cast<float>(p.y()));
}
