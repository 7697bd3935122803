/*
 * Draws the hint pictures of member cross-sections in software with QPainter and saves them as BMP
 * files. Bilder holds a static table with one row per picture. Zeichnen turns one row into an
 * image: the caption, a hatched section whose shape comes from seitenverhaeltnis, and then the
 * extension and dimension lines for the row's Mass. AlleSchreiben creates the folder, then draws
 * and saves each row through QSaveFile. A file that fails adds one message and does not stop the
 * others.
 */
#include "Querschnittbilder.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cmath>

namespace Querschnittbilder {

namespace {

const QColor Rot(200, 0, 0);

// A red dimension line from a to b with an arrowhead at each end and the letter beside its middle.
void masslinie(QPainter& p, QPointF a, QPointF b, const QString& buchstabe, QPointF textVersatz)
{
    p.setPen(QPen(Rot, 1.5));
    p.drawLine(a, b);
    // Unit vector from a to b. quer is that vector turned by 90 degrees, so each arrowhead is a
    // triangle 10 px long and 8 px wide.
    const QPointF richtung = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF quer(-richtung.y(), richtung.x());
    p.setPen(Qt::NoPen);
    p.setBrush(Rot);
    // Each tip sits on an end point and its base lies 10 px inward, so the two arrows point
    // outward along the line.
    for (auto [spitze, nach] : {std::pair{a, richtung}, std::pair{b, -richtung}}) {
        QPolygonF pfeil;
        pfeil << spitze << spitze + nach * 10 + quer * 4 << spitze + nach * 10 - quer * 4;
        p.drawPolygon(pfeil);
    }
    p.setPen(Rot);
    QFont f = p.font();
    f.setPointSizeF(14);
    f.setBold(true);
    p.setFont(f);
    // The letter is centred in a 40 × 24 box around the line's midpoint, shifted by textVersatz so
    // it sits beside the line.
    p.drawText(QRectF((a + b) / 2 + textVersatz - QPointF(20, 12), QSizeF(40, 24)), Qt::AlignCenter, buchstabe);
}

// The section: a hatched rectangle with a black outline.
void schnitt(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 206, 170));
    p.drawRect(r);
    // The clip is saved and restored so it limits only the hatching, not the outline or later
    // drawing.
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(QColor(120, 100, 70), 1));
    // The 45-degree hatch lines start one height left of the rectangle so its lower-left corner is
    // covered too, 9 px apart. The clip cuts off whatever reaches past r.
    for (double x = r.left() - r.height(); x < r.right(); x += 9) p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    p.restore();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Thin extension lines from the section's edges to the dimension line.
void hilfslinie(QPainter& p, QPointF von, QPointF bis)
{
    p.setPen(QPen(Rot, 1, Qt::DashLine));
    p.drawLine(von, bis);
}

} // namespace

const std::vector<Bild>& Bilder()
{
    using M = Mass;
    // Built once on the first call, and AlleSchreiben writes the files in this order.
    static const std::vector<Bild> bilder = {
        {"unten_neu_t_b.bmp", "Traufe", 1.5, M::Breite, "b"},
        {"unten_neu_t_h.bmp", "Traufe", 1.5, M::Tiefe, "h"},
        {"unten_neu_st_b.bmp", "Stütze", 1.0, M::Breite, "b"},
        {"unten_neu_st_h.bmp", "Stütze", 1.0, M::Tiefe, "d"},
        {"dach_neu_wa_b.bmp", "Wandanschluss", 1.6, M::Breite, "b"},
        {"dach_neu_wa_h.bmp", "Wandanschluss", 1.6, M::Tiefe, "d"},
        {"Mittelsparren_b.bmp", "Sparren", 2.2, M::Breite, "b"},
        {"Mittelsparren_h.bmp", "Sparren", 2.2, M::Tiefe, "d"},
        {"dach_neu_sp_b.bmp", "Randsparren", 2.2, M::Breite, "b"},
        {"dach_neu_sp_h.bmp", "Randsparren", 2.2, M::Tiefe, "d"},
        {"Q_RahmenEckstuetze.bmp", "Randsparren außen", 2.2, M::Aussen, "a"},
        {"Gratsparren_b.bmp", "Gratsparren", 2.4, M::Breite, "b"},
        {"Gratsparren_h.bmp", "Gratsparren", 2.4, M::Tiefe, "d"},
        {"Kehlsparren_b.bmp", "Kehlsparren", 2.4, M::Breite, "b"},
        {"Kehlsparren_h.bmp", "Kehlsparren", 2.4, M::Tiefe, "d"},
        {"dach_neu_r_b.bmp", "Dachriegel", 1.7, M::Breite, "b"},
        {"dach_neu_r_h.bmp", "Dachriegel", 1.7, M::Tiefe, "d"},
        {"Pfosten_b.bmp", "Pfosten", 1.3, M::Breite, "b"},
        {"Pfosten_h.bmp", "Pfosten", 1.3, M::Tiefe, "d"},
        {"Riegel_b.bmp", "Riegel", 1.3, M::Breite, "b"},
        {"Riegel_h.bmp", "Riegel", 1.3, M::Tiefe, "d"},
        {"unten_neu_sp_b.bmp", "Sprosse", 1.6, M::Breite, "b"},
        {"unten_neu_sp_t.bmp", "Sprosse", 1.6, M::Tiefe, "d"},
        // The frame and sash pictures are named after the other side: "_h" marks the width.
        {"Fensterrahmen_h.bmp", "Fensterrahmen", 1.2, M::Breite, "b"},
        {"Fensterrahmen_b.bmp", "Fensterrahmen", 1.2, M::Tiefe, "d"},
        {"Flügelrahmen_h.bmp", "Flügelrahmen", 1.1, M::Breite, "b"},
        {"Flügelrahmen_b.bmp", "Flügelrahmen", 1.1, M::Tiefe, "d"},
    };
    return bilder;
}

QImage Zeichnen(const Bild& b)
{
    QImage bild(Breite, Hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    QFont titel = p.font();
    titel.setPointSizeF(12);
    titel.setBold(true);
    p.setFont(titel);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 8, Breite, 24), Qt::AlignCenter, QString::fromUtf8(b.bauteil));

    // The section fits a box of 120 × 220 pixels, kept in its proportions.
    const double maxB = 120, maxH = 220;
    // Width 120 is tried first. At ratio 1.5 the height is 180, which fits. At ratio 2.2 the
    // height would be 264, so it becomes 220 and the width 100.
    double w = maxB, h = maxB * b.seitenverhaeltnis;
    if (h > maxH) {
        h = maxH;
        w = maxH / b.seitenverhaeltnis;
    }
    // Centres the section on x = 120 and within the band from y 60 to 280. For w = 100 that gives
    // a left edge at 70.
    const QRectF r(90 - w / 2 + 30, 60 + (maxH - h) / 2, w, h);
    schnitt(p, r);

    switch (b.mass) {
    case Mass::Breite: {
        // The dimension line lies 30 px below the section, and the extension lines run 6 px past
        // it.
        const double y = r.bottom() + 30;
        hilfslinie(p, r.bottomLeft(), QPointF(r.left(), y + 6));
        hilfslinie(p, r.bottomRight(), QPointF(r.right(), y + 6));
        masslinie(p, QPointF(r.left(), y), QPointF(r.right(), y), QString::fromUtf8(b.buchstabe), QPointF(0, 18));
        break;
    }
    case Mass::Tiefe: {
        const double x = r.right() + 30;
        hilfslinie(p, r.topRight(), QPointF(x + 6, r.top()));
        hilfslinie(p, r.bottomRight(), QPointF(x + 6, r.bottom()));
        masslinie(p, QPointF(x, r.top()), QPointF(x, r.bottom()), QString::fromUtf8(b.buchstabe), QPointF(18, 0));
        break;
    }
    case Mass::Aussen: {
        // The outer third of the section lies outside the glass line.
        const double grenze = r.left() + r.width() / 3;
        p.setPen(QPen(QColor(40, 90, 200), 2, Qt::DashLine));
        p.drawLine(QPointF(grenze, r.top() - 20), QPointF(grenze, r.bottom() + 8));
        p.setPen(Qt::black);
        QFont klein = p.font();
        klein.setPointSizeF(9);
        klein.setBold(false);
        p.setFont(klein);
        p.drawText(QRectF(r.left() - 60, r.top() - 24, 56, 16), Qt::AlignRight, QStringLiteral("außen"));
        p.drawText(QRectF(r.right() + 4, r.top() - 24, 56, 16), Qt::AlignLeft, QStringLiteral("innen"));
        const double y = r.bottom() + 30;
        hilfslinie(p, r.bottomLeft(), QPointF(r.left(), y + 6));
        hilfslinie(p, QPointF(grenze, r.bottom()), QPointF(grenze, y + 6));
        masslinie(p, QPointF(r.left(), y), QPointF(grenze, y), QString::fromUtf8(b.buchstabe), QPointF(0, 18));
        break;
    }
    }
    return bild;
}

std::vector<std::string> AlleSchreiben(const std::string& ordner)
{
    std::vector<std::string> fehler;
    const QString ziel = QString::fromStdString(ordner);
    // When the folder cannot be created, only this one message is returned and nothing is drawn.
    if (!QDir().mkpath(ziel)) return {"Ordner nicht angelegt: " + ordner};
    for (const Bild& b : Bilder()) {
        QSaveFile datei(ziel + QLatin1Char('/') + QString::fromUtf8(b.datei));
        // The short-circuit skips drawing when open fails. commit replaces the target only after
        // the whole image has been written.
        if (!(datei.open(QIODevice::WriteOnly) && Zeichnen(b).save(&datei, "BMP") && datei.commit()))
            fehler.push_back(std::string("Nicht geschrieben: ") + b.datei);
    }
    return fehler;
}

} // namespace Querschnittbilder
