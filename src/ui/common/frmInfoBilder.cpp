/*
 * Paints the about boxes' pictures into fresh white pixmaps with QPainter alone. Each public
 * function scales the painter so that a fixed grid of units fills the requested size. It then
 * draws its shapes in grid units, each one over those before it. Every coordinate below is in
 * those units, not in pixels.
 */
#include "ui/common/frmInfoBilder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace frmInfoBilder {
namespace {

// Both pictures are drawn on a grid of 160 by 120 (or 100 by 100) units scaled to the size.
void skaliere(QPainter& maler, const QSize& groesse, qreal breite, qreal hoehe)
{
    maler.setRenderHint(QPainter::Antialiasing);
    // Width and height scale independently: 172 by 172 pixels on the 100 by 100 grid give 1.72
    // both ways, while a size of another aspect would stretch the drawing.
    maler.scale(groesse.width() / breite, groesse.height() / hoehe);
}

void himmelUndRasen(QPainter& maler)
{
    QLinearGradient himmel(0, 0, 0, 96);
    himmel.setColorAt(0, QColor(120, 170, 225));
    himmel.setColorAt(1, QColor(225, 238, 250));
    maler.fillRect(QRectF(0, 0, 160, 96), himmel);
    // The lawn starts at 92, four units above the sky's end at 96, and is painted after the sky,
    // so no gap shows where they meet.
    QLinearGradient rasen(0, 92, 0, 120);
    rasen.setColorAt(0, QColor(110, 170, 80));
    rasen.setColorAt(1, QColor(60, 120, 45));
    maler.fillRect(QRectF(0, 92, 160, 28), rasen);
}

void haus(QPainter& maler)
{
    maler.setPen(QPen(QColor(90, 70, 60), 0.8));
    maler.setBrush(QColor(232, 218, 190));
    maler.drawRect(QRectF(18, 30, 130, 64));
    maler.setBrush(QColor(160, 60, 45));
    // The roof overhangs the wall by ten units on each side: the wall runs from 18 to 148, the
    // eaves from 8 to 158.
    maler.drawPolygon(QPolygonF({{8, 31}, {83, 4}, {158, 31}}));
    maler.setBrush(QColor(200, 225, 240));
    maler.drawRect(QRectF(28, 36, 14, 12));   // a window of the house beside the roof of the
    maler.drawRect(QRectF(124, 36, 14, 12));  // conservatory
}

void glasflaeche(QPainter& maler, const QPolygonF& flaeche)
{
    maler.setPen(QPen(QColor(70, 80, 90), 0.8));
    maler.setBrush(QColor(175, 215, 238, 210));
    maler.drawPolygon(flaeche);
}

// A lean-to seen from the front right: the depth runs up and to the right.
void wintergarten(QPainter& maler)
{
    // Each back corner is its front corner moved 8 to the right and 12 up.
    const QPointF tiefe(8, -12);
    const QPolygonF front({{38, 62}, {128, 62}, {128, 96}, {38, 96}});
    const QPolygonF dach({QPointF(38, 62) + tiefe, QPointF(128, 62) + tiefe, {128, 62}, {38, 62}});
    const QPolygonF seite({{128, 62}, QPointF(128, 62) + tiefe, QPointF(128, 96) + tiefe, {128, 96}});
    // Roof and side go first, then the front, so the front pane lies over their edges; the glass's
    // alpha of 210 lets the house show faintly through.
    glasflaeche(maler, dach);
    glasflaeche(maler, seite);
    glasflaeche(maler, front);
    // white posts, rafters and the transom
    maler.setPen(QPen(Qt::white, 1.6));
    // Five posts 22.5 apart, at 38, 60.5, 83, 105.5 and 128, span the 90-unit front, and each gets
    // a rafter running back by the depth.
    for (int i = 0; i <= 4; ++i) {
        const QPointF fuss(38 + i * 22.5, 96), kopf(38 + i * 22.5, 62);
        maler.drawLine(fuss, kopf);
        maler.drawLine(kopf, kopf + tiefe);
    }
    maler.drawLine(QPointF(38, 62), QPointF(128, 62));
    maler.drawLine(QPointF(38, 80), QPointF(128, 80));
    // The back post of the side face, from (136, 50) to (136, 84).
    maler.drawLine(QPointF(128, 62) + tiefe, QPointF(128, 96) + tiefe);
    // The transom carried round the side, from (128, 80) up to (136, 68).
    maler.drawLine(QPointF(128, 80), QPointF(128, 80) + tiefe);
}

} // namespace

QPixmap Wintergarten(const QSize& groesse)
{
    QPixmap bild(groesse);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    skaliere(maler, groesse, 160, 120);
    himmelUndRasen(maler);
    haus(maler);
    wintergarten(maler);
    return bild;
}

QPixmap BrevalisZeichen(const QSize& groesse)
{
    QPixmap bild(groesse);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    skaliere(maler, groesse, 100, 100);
    const QColor petrol(25, 95, 100);
    maler.setPen(Qt::NoPen);
    maler.setBrush(petrol);
    maler.drawRoundedRect(QRectF(6, 6, 88, 88), 12, 12);
    maler.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.setBrush(Qt::NoBrush);
    maler.drawPolyline(QPolygonF({{22, 38}, {50, 16}, {78, 38}}));
    QFont schrift(QStringLiteral("Serif"));
    schrift.setStyleHint(QFont::Serif);
    schrift.setBold(true);
    // These pixel sizes are grid units too, because the painter is scaled, so the letters grow
    // with the picture.
    schrift.setPixelSize(40);
    maler.setFont(schrift);
    maler.setPen(Qt::white);
    maler.drawText(QRectF(6, 28, 88, 46), Qt::AlignCenter, QStringLiteral("B"));
    schrift.setPixelSize(11);
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    maler.setFont(schrift);
    maler.drawText(QRectF(6, 72, 88, 16), Qt::AlignCenter, QStringLiteral("BREVALIS"));
    return bild;
}

} // namespace frmInfoBilder
