#include "Texturbilder.h"

#include "platform/player/TextureStore.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>

namespace texturbilder {

const std::string HolzInnen = ">objekte/holz_innen.png";
const std::string HolzAussen = ">objekte/holz_aussen.png";
const std::string Glas = ">objekte/glas.png";
const std::string Alu = ">objekte/alu.png";
const std::string Rollladen = ">objekte/rollladen.png";
const std::string Stoff = ">objekte/stoff.png";
const std::string Dichtung = ">objekte/dichtung.png";

namespace {

constexpr int Groesse = 128;

// Wood: a base tone with darker grain lines that wander slowly along the picture.
QImage holz(QColor hell, QColor dunkel, unsigned seed)
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    double phase[4] = {u(rng) * 6, u(rng) * 6, u(rng) * 6, u(rng) * 6};
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            double w = y + 3 * std::sin(x * 0.05 + phase[0]) + 1.5 * std::sin(x * 0.13 + phase[1]);
            double grain = 0.5 + 0.5 * std::sin(w * 0.45 + 2 * std::sin(w * 0.07 + phase[2]));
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
    for (int y = abstand / 2; y < Groesse; y += abstand) p.drawLine(0, y, Groesse, y);
    return img;
}

QImage stoff()
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    for (int y = 0; y < Groesse; ++y)
        for (int x = 0; x < Groesse; ++x) {
            int v = ((x % 4) < 2) != ((y % 4) < 2) ? 8 : 0;
            img.setPixelColor(x, y, QColor(242 - v, 236 - v, 220 - v));
        }
    return img;
}

} // namespace

std::vector<std::shared_ptr<const o2c::Texture>> anlegen()
{
    using o2c::TextureStore::putDynamic;
    return {putDynamic(HolzInnen, holz(QColor(226, 196, 150), QColor(176, 132, 84), 1)),
            putDynamic(HolzAussen, holz(QColor(150, 98, 58), QColor(96, 58, 30), 2)),
            putDynamic(Glas, verlauf(QColor(214, 232, 242), QColor(176, 204, 222))),
            putDynamic(Alu, streifen(QColor(196, 198, 202), QColor(150, 152, 158), 16)),
            putDynamic(Rollladen, streifen(QColor(232, 232, 228), QColor(190, 190, 186), 32)),
            putDynamic(Stoff, stoff()),
            putDynamic(Dichtung, verlauf(QColor(40, 40, 40), QColor(20, 20, 20)))};
}

} // namespace texturbilder
