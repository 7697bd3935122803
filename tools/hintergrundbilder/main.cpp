// talv_hintergrundbilder <output folder>: two background pictures of a house wall with a garden:
// "Hauswand_breit.jpg" (wider than a view, 2400 × 900) and "Hauswand_hoch.bmp" (taller, 900 ×
// 1500). Drawn from fixed numbers, so every build makes the same pictures.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <iostream>

namespace {

// Sky fading to a pale horizon above the wall.
void himmel(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(96, 148, 206));
    g.setColorAt(1, QColor(206, 226, 242));
    p.fillRect(r, g);
}

// A plastered wall with a brick base, eaves and windows with frames and sills.
void hauswand(QPainter& p, const QRectF& wand, int fenster)
{
    p.fillRect(wand, QColor(232, 222, 200));
    // eaves and roof edge
    p.fillRect(QRectF(wand.left(), wand.top() - 26, wand.width(), 26), QColor(120, 60, 44));
    p.fillRect(QRectF(wand.left(), wand.top(), wand.width(), 8), QColor(90, 86, 80));
    // brick base
    const double sockel = wand.height() * 0.14;
    const QRectF base(wand.left(), wand.bottom() - sockel, wand.width(), sockel);
    p.fillRect(base, QColor(150, 72, 52));
    p.setPen(QPen(QColor(190, 170, 150), 2));
    for (double y = base.top(); y < base.bottom(); y += 18) {
        p.drawLine(QPointF(base.left(), y), QPointF(base.right(), y));
        const double versatz = (int((y - base.top()) / 18) % 2) * 24;
        for (double x = base.left() + versatz; x < base.right(); x += 48)
            p.drawLine(QPointF(x, y), QPointF(x, std::min(y + 18, base.bottom())));
    }
    // windows
    const double breite = wand.width() / (fenster * 2 + 1);
    for (int i = 0; i < fenster; ++i) {
        const QRectF f(wand.left() + breite * (2 * i + 1), wand.top() + wand.height() * 0.18, breite,
                       wand.height() * 0.42);
        p.fillRect(f.adjusted(-8, -8, 8, 8), QColor(250, 250, 246));
        QLinearGradient glas(f.topLeft(), f.bottomRight());
        glas.setColorAt(0, QColor(150, 180, 200));
        glas.setColorAt(1, QColor(60, 80, 100));
        p.fillRect(f, glas);
        p.setPen(QPen(QColor(250, 250, 246), 6));
        p.drawLine(QPointF(f.center().x(), f.top()), QPointF(f.center().x(), f.bottom()));
        p.fillRect(QRectF(f.left() - 14, f.bottom() + 8, f.width() + 28, 10), QColor(170, 166, 160));
    }
}

// Lawn, a hedge, round trees and flower dots in front of the wall.
void garten(QPainter& p, const QRectF& r, quint32 saat)
{
    QRandomGenerator zufall(saat);
    QLinearGradient rasen(r.topLeft(), r.bottomLeft());
    rasen.setColorAt(0, QColor(104, 150, 70));
    rasen.setColorAt(1, QColor(62, 112, 44));
    p.fillRect(r, rasen);
    p.setPen(Qt::NoPen);
    // hedge along the back of the lawn
    p.setBrush(QColor(46, 92, 40));
    for (double x = r.left() - 20; x < r.right() + 20; x += 34)
        p.drawEllipse(QPointF(x, r.top() + 6), 30, 26 + zufall.bounded(10));
    // trees at the sides
    for (double x : {r.left() + r.width() * 0.06, r.right() - r.width() * 0.08}) {
        p.setBrush(QColor(96, 70, 46));
        p.drawRect(QRectF(x - 10, r.top() - 120, 20, 150));
        p.setBrush(QColor(58, 110, 52));
        for (int k = 0; k < 7; ++k)
            p.drawEllipse(QPointF(x + zufall.bounded(120) - 60, r.top() - 150 - zufall.bounded(90)), 60, 55);
    }
    // flowers
    const QColor farben[] = {QColor(236, 80, 90), QColor(250, 210, 70), QColor(240, 240, 250), QColor(170, 90, 200)};
    for (int k = 0; k < int(r.width() / 6); ++k) {
        p.setBrush(farben[zufall.bounded(4)]);
        p.drawEllipse(QPointF(r.left() + zufall.bounded(int(r.width())), r.top() + 30 + zufall.bounded(int(r.height() - 40))),
                      3.5, 3.5);
    }
}

QImage bild(int breite, int hoehe, int fenster, quint32 saat)
{
    QImage b(breite, hoehe, QImage::Format_RGB32);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    const double wandOben = hoehe * 0.16, wandUnten = hoehe * 0.70;
    himmel(p, QRectF(0, 0, breite, wandOben));
    hauswand(p, QRectF(0, wandOben, breite, wandUnten - wandOben), fenster);
    garten(p, QRectF(0, wandUnten, breite, hoehe - wandUnten), saat);
    return b;
}

// Written beside the target and renamed into place.
bool speichern(const QImage& b, const QString& ziel, const char* format)
{
    const QString temp = ziel + QStringLiteral(".tmp");
    return b.save(temp, format, 90) && (!QFile::exists(ziel) || QFile::remove(ziel)) && QFile::rename(temp, ziel);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: talv_hintergrundbilder <Ausgabeordner>\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    if (!speichern(bild(2400, 900, 5, 7), ordner + QStringLiteral("/Hauswand_breit.jpg"), "JPG") ||
        !speichern(bild(900, 1500, 2, 11), ordner + QStringLiteral("/Hauswand_hoch.bmp"), "BMP")) {
        std::cerr << "Hintergrundbilder nicht geschrieben: " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
