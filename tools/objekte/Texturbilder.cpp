/*
 * Draws the pictures the generated objects use as textures and registers each one in the player's
 * texture store under one of the fixed names defined here. Each picture is a 128-pixel square,
 * except the painting, which is twice as wide. The object builders pass these names to their
 * faces, so anlegen must run first, and its returned pointers must be held while the objects are
 * built and written; schreibeAlle does this with its local list. Noise comes from fixed-seed
 * generators, so every run draws the same pixels.
 */
#include "Texturbilder.h"

#include "platform/player/TextureStore.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <random>

namespace texturbilder {

// Each name is both the key given to putDynamic and the texture name the builders put on their
// faces, so changing a name here changes both together.
const std::string HolzInnen = ">objekte/holz_innen.png";
const std::string HolzAussen = ">objekte/holz_aussen.png";
const std::string Glas = ">objekte/glas.png";
const std::string Alu = ">objekte/alu.png";
const std::string Rollladen = ">objekte/rollladen.png";
const std::string Stoff = ">objekte/stoff.png";
const std::string Dichtung = ">objekte/dichtung.png";
const std::string Bezug = ">objekte/bezug.png";
const std::string Rattan = ">objekte/rattan.png";
const std::string Terrakotta = ">objekte/terrakotta.png";
const std::string Blatt = ">objekte/blatt.png";
const std::string Schirm = ">objekte/schirm.png";
const std::string Gemaelde = ">objekte/gemaelde.png";
const std::string Teppich = ">objekte/teppich.png";

namespace {

constexpr int Groesse = 128;
constexpr double Pi = 3.14159265358979323846;

// Wood: a base tone with darker grain lines that wander slowly along the picture.
QImage holz(QColor hell, QColor dunkel, unsigned seed)
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    double phase[4] = {u(rng) * 6, u(rng) * 6, u(rng) * 6, u(rng) * 6};
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            // The position w along the grain is the row bent by two sine waves in x, so the lines
            // wander. The seeded phases make the two wood kinds differ.
            double w = y + 3 * std::sin(x * 0.05 + phase[0]) + 1.5 * std::sin(x * 0.13 + phase[1]);
            double grain = 0.5 + 0.5 * std::sin(w * 0.45 + 2 * std::sin(w * 0.07 + phase[2]));
            // t stays within 0 … 0.78 (grain³·0.7 plus up to 0.08 of noise), so the tone never
            // fully reaches dunkel and needs no clamping. With HolzInnen's reds, t = 0.7 gives 226
            // − 50·0.7 = 191.
            double t = std::pow(grain, 3) * 0.7 + u(rng) * 0.08;
            img.setPixelColor(x, y, QColor(int(hell.red() + (dunkel.red() - hell.red()) * t),
                                           int(hell.green() + (dunkel.green() - hell.green()) * t),
                                           int(hell.blue() + (dunkel.blue() - hell.blue()) * t)));
        }
    return img;
}

QImage verlauf(QColor oben, QColor unten)
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    QPainter p(&img);
    // The gradient runs along the diagonal, from oben at the top-left corner to unten at the
    // bottom-right.
    QLinearGradient g(0, 0, Groesse, Groesse);
    g.setColorAt(0, oben);
    g.setColorAt(1, unten);
    p.fillRect(img.rect(), g);
    return img;
}

QImage streifen(QColor grund, QColor linie, int abstand)
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    img.fill(grund);
    QPainter p(&img);
    p.setPen(QPen(linie, 2));
    // abstand must be above zero. The first line lies half a spacing down, so 16 gives rows 8, 24
    // … 120, which is eight lines, and 32 gives four.
    for (int y = abstand / 2; y < Groesse; y += abstand) p.drawLine(0, y, Groesse, y);
    return img;
}

QImage stoff()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            // Alternate 2 × 2 pixel cells are darkened by 8, which makes a checkerboard with a
            // period of 4.
            int v = ((x % 4) < 2) != ((y % 4) < 2) ? 8 : 0;
            img.setPixelColor(x, y, QColor(242 - v, 236 - v, 220 - v));
        }
    return img;
}

// Upholstery: a fine twill of two close tones with a little noise.
QImage bezug()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            // Diagonal bands three pixels wide repeat every six pixels. The same noise goes on all
            // three channels, and the brightest blue, 122 + 10 + 6 = 138, stays in range.
            int v = ((x + y) % 6) < 3 ? 10 : 0;
            int n = noise(rng);
            img.setPixelColor(x, y, QColor(78 + v + n, 98 + v + n, 122 + v + n));
        }
    return img;
}

// Rattan: strands woven over and under, each strand shaded across its width.
QImage rattan()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    const int band = 16;
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            // Cells of 16 pixels alternate like a checkerboard between horizontal and vertical
            // strands. quer is the position across the strand, so t runs from about 0.59 at a
            // strand's edge to about 1.0 at its middle, where the colour is the full 206, 164, 98.
            const bool waagrecht = ((x / band) + (y / band)) % 2 == 0;
            const int quer = waagrecht ? y % band : x % band;
            const double rund = std::sin(Pi * (quer + 0.5) / band);
            const double t = 0.55 + 0.45 * rund;
            img.setPixelColor(x, y, QColor(int(206 * t), int(164 * t), int(98 * t)));
        }
    return img;
}

// Terracotta: a warm clay tone with faint speckles.
QImage terrakotta()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            int n = noise(rng);
            int band = int(6 * std::sin(y * 0.3));
            // The clamps keep the noise and the row band inside 0 … 255; red reaches at most 186 +
            // 12 + 6 = 204.
            img.setPixelColor(x, y, QColor(std::clamp(186 + n + band, 0, 255), std::clamp(98 + n / 2 + band, 0, 255),
                                           std::clamp(62 + n / 3, 0, 255)));
        }
    return img;
}

// Leaves: green with a lighter midrib along the picture and side veins.
QImage blatt()
{
    QImage img = verlauf(QColor(70, 140, 60), QColor(36, 96, 40));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 200, 120), 3));
    p.drawLine(0, Groesse / 2, Groesse, Groesse / 2);
    p.setPen(QPen(QColor(110, 170, 90), 1.5));
    // Side veins start every 16 pixels on the midrib and run 14 pixels onwards, ending 8 pixels
    // from the top and bottom edges.
    for (int x = 8; x < Groesse; x += 16) {
        p.drawLine(x, Groesse / 2, x + 14, 8);
        p.drawLine(x, Groesse / 2, x + 14, Groesse - 8);
    }
    return img;
}

// Shade cloth: warm linen with a faint weave.
QImage schirm()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            // Every third row and every third column is darkened by 6, and their crossings by 12.
            int v = (x % 3 == 0 ? 6 : 0) + (y % 3 == 0 ? 6 : 0);
            img.setPixelColor(x, y, QColor(246 - v, 226 - v, 184 - v));
        }
    return img;
}

// The painting: a landscape of sky, sun, hills and a lake.
QImage gemaelde()
{
    QImage img(Groesse * 2, Groesse, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sky reaches blue at 0.6 of the height and keeps that colour below it, under the hills
    // and the lake.
    QLinearGradient himmel(0, 0, 0, Groesse);
    himmel.setColorAt(0, QColor(250, 190, 120));
    himmel.setColorAt(0.6, QColor(140, 180, 220));
    p.fillRect(img.rect(), himmel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 150));
    p.drawEllipse(QPointF(180, 40), 16, 16);
    p.setBrush(QColor(70, 120, 70));
    QPainterPath huegel;
    huegel.moveTo(0, 90);
    huegel.cubicTo(60, 50, 120, 100, 256, 70);
    huegel.lineTo(256, 128);
    huegel.lineTo(0, 128);
    p.drawPath(huegel);
    p.setBrush(QColor(60, 110, 160));
    p.drawEllipse(QPointF(90, 112), 60, 10);
    return img;
}

// The rug: a border round a field of diamonds.
QImage teppich()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    img.fill(QColor(150, 40, 40));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 200, 140), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 8, Groesse - 16, Groesse - 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 110));
    // Diamond centres lie at 32, 64 and 96 in each direction, giving nine diamonds of radius 12
    // inside the border.
    for (int y = 32; y < Groesse - 16; y += 32)
        for (int x = 32; x < Groesse - 16; x += 32)
            p.drawPolygon(QPolygonF({QPointF(x, y - 12), QPointF(x + 12, y), QPointF(x, y + 12), QPointF(x - 12, y)}));
    return img;
}

} // namespace

std::vector<std::shared_ptr<const o2c::Texture>> anlegen()
{
    using o2c::TextureStore::putDynamic;
    // The pictures are drawn and stored in the order of the names. Holding the returned vector
    // keeps all fourteen registered.
    return {putDynamic(HolzInnen, holz(QColor(226, 196, 150), QColor(176, 132, 84), 1)),
            putDynamic(HolzAussen, holz(QColor(150, 98, 58), QColor(96, 58, 30), 2)),
            putDynamic(Glas, verlauf(QColor(214, 232, 242), QColor(176, 204, 222))),
            putDynamic(Alu, streifen(QColor(196, 198, 202), QColor(150, 152, 158), 16)),
            putDynamic(Rollladen, streifen(QColor(232, 232, 228), QColor(190, 190, 186), 32)),
            putDynamic(Stoff, stoff()),
            putDynamic(Dichtung, verlauf(QColor(40, 40, 40), QColor(20, 20, 20))),
            putDynamic(Bezug, bezug()),
            putDynamic(Rattan, rattan()),
            putDynamic(Terrakotta, terrakotta()),
            putDynamic(Blatt, blatt()),
            putDynamic(Schirm, schirm()),
            putDynamic(Gemaelde, gemaelde()),
            putDynamic(Teppich, teppich())};
}

} // namespace texturbilder
