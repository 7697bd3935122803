/*
 * Draws the procedural textures. Each material struct has a zeichne overload that hands a
 * per-pixel colour function to malen, which samples it at the pixel centres of a Kante × Kante
 * picture and clamps and rounds the result to 8-bit RGB. Wood, stone faces and joints are shared
 * helpers, so boards in a Verband reuse the wood routine and cells reuse the stone face. The noise
 * comes from Rauschen lattices that wrap at whole periods, which keeps each picture tileable. The
 * recipe table ties each texture file name to one fixed material with its own seed, so a name
 * always gives the same picture.
 */
#include "Materialien.h"

#include "Rauschen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace texturen {

namespace {

constexpr float Zweipi = 6.28318530718f;

Farbe mischeFarbe(Farbe a, Farbe b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Farbe mal(Farbe a, float s) { return {a.r * s, a.g * s, a.b * s}; }
float klemmen(float x, float lo = 0, float hi = 1) { return std::min(hi, std::max(lo, x)); }
// Smoothstep: 0 at or below a, 1 at or above b, with flat slope at both ends; e.g. a 0, b 1 gives
// 0.5 at x 0.5 and 0.15625 at x 0.25.
float stufe(float a, float b, float x)
{
    const float t = klemmen((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
// A remainder that stays in [0, n) for negative i, e.g. umbrechen(-1, 8) is 7, so rows, columns
// and rings wrap at the picture's edge.
int umbrechen(int i, int n) { return ((i % n) + n) % n; }

// Fine per-pixel grain, centred on zero.
float korn(int x, int y, std::uint32_t saat) { return zufall(std::uint32_t(x), std::uint32_t(y), saat) - 0.5f; }

// Calls farbe(x, y, u, v) for every pixel, u and v at the pixel centres in [0, 1).
template <class F>
QImage malen(F farbe)
{
    QImage bild(Kante, Kante, QImage::Format_RGB32);
    for (int y = 0; y < Kante; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        const float v = (float(y) + 0.5f) / Kante;
        for (int x = 0; x < Kante; ++x) {
            const Farbe f = farbe(x, y, (float(x) + 0.5f) / Kante, v);
            // Each channel is clamped to 0..255 before rounding, so brightness factors above 1
            // saturate instead of wrapping.
            zeile[x] = qRgb(int(klemmen(f.r, 0, 255) + 0.5f), int(klemmen(f.g, 0, 255) + 0.5f),
                            int(klemmen(f.b, 0, 255) + 0.5f));
        }
    }
    return bild;
}

Farbe holzFarbe(const Holz& m, const Rauschen& r, float u, float v, int x, int y)
{
    // The rings wander slowly along the grain and a little in their spacing.
    const float w = m.wellen * r.fbm(u, v, 1, 2, 4) + 0.45f / float(m.ringe) * r.fbm(0.25f, v, 1, 8, 3);
    // Half a ring on, so the picture's edge runs through the middle of a ring rather than along
    // the sharp edge of a latewood band.
    const float phase = (v + w) * float(m.ringe) + 0.5f;
    const float ring = std::floor(phase);
    const float t = phase - ring;
    // Each ring gets its own latewood strength in 0.55..1. The ring index wraps modulo ringe, so
    // the ring cut by the bottom edge continues with the same strength at the top.
    const float staerke = 0.55f + 0.45f * zufall(std::uint32_t(umbrechen(int(ring), m.ringe)), m.saat, 3);
    // Earlywood darkens gradually; latewood ends sharply where the next year's growth begins.
    const float spaet = stufe(1 - m.spaetAnteil - 0.12f, 1 - m.spaetAnteil + 0.04f, t) * staerke + 0.12f * t;
    // Clamped because the added 0.12·t can lift spaet above 1 near the end of a ring.
    Farbe f = mischeFarbe(m.frueh, m.spaet, klemmen(spaet));
    const float fasern = r.fbm(u, v, 3, 96, 3);
    // A brightness factor around 1. The fibre noise has 3 cells across and 96 down, so its streaks
    // run along x; then come a slow wash and per-pixel grain.
    float s = 1 + m.fasern * fasern + 0.04f * r.fbm(u, v, 2, 4, 2) + 0.025f * korn(x, y, m.saat);
    if (m.poren > 0) {
        const float p = r.wert(u + 0.37f, v, 40, 300);
        // The factor (1 - spaet) keeps the pores in the earlywood and fades them out where the
        // latewood band begins.
        s -= m.poren * (1 - spaet) * stufe(0.45f, 0.75f, p);
    }
    if (m.flecken > 0) {
        // A lattice of 90 × 160 cells gives short flecks, thresholded like the pores.
        const float q = r.wert(u, v + 0.61f, 90, 160);
        s -= m.flecken * stufe(0.55f, 0.8f, q);
    }
    return mal(f, s);
}

// Where a pixel lies in a laid pattern of blocks.
struct Lage {
    std::uint32_t id;
    float rand; // pixels to the nearest joint's centre line
};

// Rows are counted from v, then the row is shifted by its offset before the column is found; e.g.
// versatz 0.5 on row 3 shifts it by 1.5 blocks. The id hashes the wrapped row and column, so a
// block cut by the right edge keeps its colour where it goes on at the left.
Lage lage(const Verband& m, float u, float v)
{
    const float y = v * float(m.reihen);
    const int reihe = umbrechen(int(std::floor(y)), m.reihen);
    const float lv = y - std::floor(y);
    // With random offsets, each row is shifted by a drawn amount in [0, spalten) blocks.
    const float versatz = m.versatzZufall ? zufall(std::uint32_t(reihe), m.saat, 11) * float(m.spalten)
                                          : m.versatz * float(reihe);
    const float x = u * float(m.spalten) + versatz;
    const int spalte = umbrechen(int(std::floor(x)), m.spalten);
    const float lu = x - std::floor(x);
    // rand is in pixels: the smaller of the distances to the block's side and to its top or
    // bottom. E.g. 4 columns give bw 128, so lu 0.02 is about 2.6 pixels.
    const float bw = float(Kante) / float(m.spalten), bh = float(Kante) / float(m.reihen);
    return {mischen(std::uint32_t(reihe), std::uint32_t(spalte), m.saat),
            std::min(std::min(lu, 1 - lu) * bw, std::min(lv, 1 - lv) * bh)};
}

// The face of a stone: its own shade, mottling, bedding and grain.
Farbe steinFlaeche(Farbe grund, float wolken, float schichten, float koernung, const Rauschen& r, float u, float v,
                   int x, int y, std::uint32_t id)
{
    // The noise is shifted by offsets drawn from the block's id, so neighbouring blocks don't
    // share one continuous mottling.
    const float du = zufall(id, 5), dv = zufall(id, 6);
    float s = 1 + wolken * r.fbm(u + du, v + dv, 8, 8, 4) + koernung * 2 * korn(x, y, id);
    // 2 cells across and 40 down give bedding lines that run along x.
    if (schichten > 0) s += schichten * r.fbm(u + du, v + dv, 2, 40, 3);
    return mal(grund, s);
}

Farbe fugenFlaeche(Farbe grund, float koernung, const Rauschen& r, float u, float v, int x, int y)
{
    return mal(grund, 1 + 0.04f * r.fbm(u, v, 32, 32, 2) + 2 * koernung * korn(x, y, 99));
}

} // namespace

QImage zeichne(const Holz& m)
{
    const Rauschen r(m.saat);
    return malen([&](int x, int y, float u, float v) { return holzFarbe(m, r, u, v, x, y); });
}

QImage zeichne(const Verband& m)
{
    const Rauschen r(m.saat);
    return malen([&](int x, int y, float u, float v) {
        const Lage l = lage(m, u, v);
        // Half the joint width, widened by noise when fugenUnruhe is set, is compared with the
        // distance to the joint's centre line.
        const float halbeFuge = m.fuge * 0.5f + m.fugenUnruhe * r.wert(u, v, 48, 48);
        if (l.rand < halbeFuge) return fugenFlaeche(m.fugenFarbe, m.koernung, r, u, v, x, y);
        // Per-block brightness in 1 ± streuung.
        const float ton = 1 + m.streuung * 2 * (zufall(l.id, 1) - 0.5f);
        // The face darkens over its first 3 pixels past the joint: by the full kantenSchatten at
        // the joint, e.g. 0.25 gives factor 0.75, easing to 1 three pixels in.
        const float kante = 1 - m.kantenSchatten * (1 - stufe(0, 3, l.rand - halbeFuge));
        Farbe f;
        if (m.holz) {
            // Each board is cut from a different place in the log.
            f = holzFarbe(*m.holz, r, u + zufall(l.id, 2), v + zufall(l.id, 3), x, y);
        } else {
            // Needs steine to be non-empty whenever holz is unset, since the block colour is
            // picked by id modulo its size.
            const Farbe grund = m.steine[l.id % m.steine.size()];
            f = steinFlaeche(grund, m.wolken, m.schichten, m.koernung, r, u, v, x, y, l.id);
        }
        return mal(f, ton * kante);
    });
}

QImage zeichne(const Zellen& m)
{
    const Rauschen r(m.saat);
    // Pixels per cell, e.g. 512 / 40 = 12.8 for 40 cells.
    const float zellPixel = float(Kante) / float(m.anzahl);
    // A jitter of 0.9 keeps each point between 0.05 and 0.95 of its grid cell.
    const Zellgitter gitter(m.anzahl, 0.9f, m.saat);
    return malen([&](int x, int y, float u, float v) {
        // A wobble of the cell borders turns the polygons into stones.
        const float wu = u + m.verzerrung / float(m.anzahl) * r.fbm(u, v, m.anzahl, m.anzahl, 2, 0.3f);
        // Shifting the noise by 0.5 in u and v keeps the v displacement independent of the u
        // displacement.
        const float wv = v + m.verzerrung / float(m.anzahl) * r.fbm(u + 0.5f, v + 0.5f, m.anzahl, m.anzahl, 2, 0.3f);
        const Zelle z = gitter.bei(wu, wv);
        // Without joints the half width is 0; otherwise it is varied by up to 40% by noise.
        const float halbeFuge = m.fuge > 0 ? m.fuge * 0.5f * (1 + 0.4f * r.wert(u, v, 64, 64)) : 0;
        const float radius = m.kiesel * (0.75f + 0.5f * zufall(z.id, 4));
        // With kiesel set, the pixel must lie both inside the joint-shrunk cell and inside a round
        // pebble of radius kiesel·(0.75..1.25) cells; the smaller margin decides. A negative
        // margin means joint or matrix.
        const float rand = m.kiesel > 0 ? std::min(z.rand * zellPixel - halbeFuge, (radius - z.mitte) * zellPixel)
                                        : z.rand * zellPixel - halbeFuge;
        if (rand < 0) return fugenFlaeche(m.fugenFarbe, m.koernung, r, u, v, x, y);
        const Farbe grund = m.farben[z.id % m.farben.size()];
        const float ton = 1 + m.streuung * 2 * (zufall(z.id, 1) - 0.5f);
        // tiefe rises from 0 at the border to 1 at 0.3 cell inside; woelbung then darkens
        // quadratically, e.g. 0.35 gives factor 0.65 right at the border.
        const float tiefe = klemmen(rand / (zellPixel * 0.3f));
        const float woelbung = 1 - m.woelbung * (1 - tiefe) * (1 - tiefe);
        return mal(steinFlaeche(grund, m.wolken, 0, m.koernung, r, u, v, x, y, z.id), ton * woelbung);
    });
}

QImage zeichne(const Flaeche& m)
{
    const Rauschen r(m.saat);
    // The relief is a height field lit from the upper left; the differences wrap at the edge.
    std::vector<float> hoehe;
    // The height field is filled only when relief is used; h reads it only under the same test.
    if (m.relief > 0) {
        hoehe.resize(std::size_t(Kante) * Kante);
        for (int y = 0; y < Kante; ++y)
            for (int x = 0; x < Kante; ++x)
                hoehe[std::size_t(y) * Kante + x] = r.fbm((x + 0.5f) / Kante, (y + 0.5f) / Kante, m.reliefFrequenz,
                                                          m.reliefFrequenz, 3);
    }
    auto h = [&](int x, int y) { return hoehe[std::size_t(umbrechen(y, Kante)) * Kante + std::size_t(umbrechen(x, Kante))]; };
    return malen([&](int x, int y, float u, float v) {
        float s = 1 + m.wolken * r.fbm(u, v, m.wolkenFrequenz, m.wolkenFrequenz, 4) + 2 * m.koernung * korn(x, y, m.saat);
        // Height differences of the wrapped left minus right and top minus bottom neighbours
        // brighten the slopes facing the upper left.
        if (m.relief > 0) s += m.relief * (h(x - 1, y) - h(x + 1, y) + h(x, y - 1) - h(x, y + 1));
        if (m.schliff > 0)
            s += m.schliff * (0.6f * r.wert(u, v, 2, 512) + 0.4f * r.wert(u, v + 0.5f, 6, 256) +
                              0.3f * korn(x / 32, y, m.saat + 1));
        if (m.poren > 0) s -= m.poren * stufe(0.6f, 0.9f, r.wert(u, v, 160, 160));
        return mal(m.grund, s);
    });
}

QImage zeichne(const Marmor& m)
{
    const Rauschen r(m.saat), r2(m.saat + 17);
    return malen([&](int x, int y, float u, float v) {
        // Veins follow the bands of a sine bent by turbulence; whole periods keep them seamless.
        const float t = r.fbm(u, v, 2, 2, 4, 0.5f);
        // haupt is near 0 where the bent sine crosses zero, so the vein lines are diagonal bands
        // along u + v, bent by t.
        const float haupt = std::abs(std::sin(Zweipi * (u + v) + 3.5f * t));
        const float fein = std::abs(std::sin(Zweipi * (3 * u - v) + 4 * r2.fbm(u, v, 3, 3, 4, 0.5f)));
        const float hof = 1 - stufe(0, 0.35f, haupt);
        // A soft halo where haupt is below 0.35 plus a sharp core below 0.07, and thinner
        // secondary veins where fein is below 0.04.
        const float ader = m.adern * (0.35f * hof * hof + 0.65f * (1 - stufe(0, 0.07f, haupt))) +
                           0.45f * m.adern * (1 - stufe(0, 0.04f, fein));
        const float wolke = m.wolken * r2.fbm(u, v, 5, 5, 4) + 0.01f * korn(x, y, m.saat);
        const float wolkeGrau = 0.25f * stufe(0.2f, 0.9f, r2.fbm(u + 0.3f, v, 3, 3, 4));
        // Veins are stronger where the turbulence is large; a grey wash is added, and the mix
        // factor is clamped to [0, 1].
        return mal(mischeFarbe(m.grund, m.ader, klemmen(ader * (0.6f + 0.4f * std::abs(t)) + wolkeGrau)), 1 + wolke);
    });
}

namespace {

// Woods of frames and bars: a bar shows a few dozen rings across its face.
const Holz Kiefer{{234, 202, 154}, {200, 140, 84}, 20, 0.22f, 0.015f, 0.07f, 0, 0, 101};
const Holz Fichte{{238, 220, 188}, {214, 180, 134}, 28, 0.20f, 0.012f, 0.06f, 0, 0, 102};
const Holz Laerche{{220, 168, 116}, {170, 96, 56}, 30, 0.30f, 0.015f, 0.07f, 0, 0, 103};
// Oak is the only frame wood with pores and ray flecks set.
const Holz Eiche{{200, 160, 110}, {164, 120, 74}, 22, 0.30f, 0.015f, 0.08f, 0.35f, 0.08f, 104};
const Holz Meranti{{160, 84, 60}, {146, 74, 52}, 40, 0.40f, 0.01f, 0.10f, 0.3f, 0, 105};
const Holz Douglasie{{228, 176, 126}, {178, 102, 60}, 22, 0.32f, 0.015f, 0.07f, 0, 0, 106};

// Floor boards: the picture spans a few boards, so each shows finer rings.
const Holz EicheDiele{{192, 150, 100}, {150, 106, 62}, 72, 0.35f, 0.01f, 0.06f, 0.35f, 0.08f, 111};
const Holz LaercheDiele{{214, 160, 108}, {162, 90, 52}, 84, 0.35f, 0.01f, 0.05f, 0, 0, 112};
const Holz Buche{{222, 178, 138}, {206, 158, 118}, 96, 0.30f, 0.008f, 0.05f, 0, 0.35f, 113};

// The Verband keeps only a pointer to holz, so the wood must outlive it; the namespace-scope woods
// used here do.
Verband dielen(const Holz& holz, int spalten, int reihen, std::uint32_t saat)
{
    // Boards get random row offsets and narrow dark joints.
    return Verband{.spalten = spalten, .reihen = reihen, .versatzZufall = true, .fuge = 2, .fugenFarbe = {62, 42, 26},
                   .steine = {}, .streuung = 0.08f, .kantenSchatten = 0.12f, .holz = &holz, .saat = saat};
}

Verband platten(int spalten, int reihen, float versatz, std::vector<Farbe> steine, Farbe fuge, float breite,
                std::uint32_t saat)
{
    return Verband{.spalten = spalten, .reihen = reihen, .versatz = versatz, .fuge = breite, .fugenFarbe = fuge,
                   .steine = std::move(steine), .saat = saat};
}

// A wall in stretcher bond: 4 bricks of 24 cm and 12 courses across about a metre.
Verband mauer(std::vector<Farbe> steine, Farbe fuge, float breite, float unruhe, float wolken, std::uint32_t saat)
{
    // Stretcher bond: each course is shifted by half a brick against the one below.
    Verband v = platten(4, 12, 0.5f, std::move(steine), fuge, breite, saat);
    v.streuung = 0.1f;
    v.wolken = wolken;
    v.koernung = 0.05f;
    v.kantenSchatten = 0.2f;
    v.fugenUnruhe = unruhe;
    return v;
}

// A sprayed coat shows a faint orange peel.
Flaeche lack(Farbe f, std::uint32_t saat)
{
    return {.grund = f, .wolken = 0.01f, .relief = 0.05f, .reliefFrequenz = 48, .koernung = 0.006f, .saat = saat};
}

Flaeche metall(Farbe f, float schliff, float wolken, std::uint32_t saat)
{
    return {.grund = f, .wolken = wolken, .wolkenFrequenz = 3, .schliff = schliff, .koernung = 0.01f, .saat = saat};
}

Flaeche glas(Farbe f, std::uint32_t saat)
{
    return {.grund = f, .wolken = 0.015f, .wolkenFrequenz = 2, .koernung = 0.003f, .saat = saat};
}

Flaeche putz(Farbe f, float relief, float wolken, float poren, std::uint32_t saat)
{
    return {.grund = f, .wolken = wolken, .wolkenFrequenz = 6, .relief = relief, .reliefFrequenz = 96, .poren = poren,
            .koernung = 0.03f, .saat = saat};
}

// A texture file name paired with a routine that draws its picture on demand.
struct Rezept {
    const char* datei;
    std::function<QImage()> zeichnen;
};

template <class M>
Rezept rezept(const char* datei, M material)
{
    // The material is captured by value, so each recipe holds its own measures.
    return {datei, [material] { return zeichne(material); }};
}

const std::vector<Rezept>& rezepte()
{
    // Built once, on the first call, as a function-local static; later calls return the same
    // vector.
    static const std::vector<Rezept> alle = [] {
        const Farbe fugeHell{198, 192, 180}, fugeGrau{150, 148, 142};
        std::vector<Rezept> r;
        r.push_back(rezept("Kiefer", Kiefer));
        r.push_back(rezept("Fichte", Fichte));
        r.push_back(rezept("Laerche", Laerche));
        r.push_back(rezept("Eiche", Eiche));
        r.push_back(rezept("Meranti", Meranti));
        r.push_back(rezept("Douglasie", Douglasie));
        r.push_back(rezept("WeissLackiert", lack({244, 244, 240}, 201)));
        r.push_back(rezept("RAL9016", lack({241, 241, 235}, 202)));
        r.push_back(rezept("RAL7016", lack({56, 62, 66}, 203)));
        r.push_back(rezept("RAL6005", lack({17, 66, 50}, 204)));
        r.push_back(rezept("AluEloxiert", metall({194, 196, 200}, 0.05f, 0.02f, 301)));
        r.push_back(rezept("Edelstahl", metall({178, 182, 186}, 0.10f, 0.03f, 302)));
        r.push_back(rezept("Zink", metall({142, 150, 156}, 0.015f, 0.08f, 303)));
        r.push_back(rezept("Kupfer", metall({186, 114, 70}, 0.05f, 0.06f, 304)));
        r.push_back(rezept("GlasKlar", glas({218, 232, 236}, 401)));
        r.push_back(rezept("GlasGruen", glas({160, 200, 178}, 402)));
        r.push_back(rezept("GlasBlau", glas({150, 182, 208}, 403)));
        r.push_back(rezept("GlasBronze", glas({170, 142, 110}, 404)));
        r.push_back(rezept("GlasGrau", glas({140, 144, 148}, 405)));
        r.push_back(rezept("FliesenTerrakotta",
                           platten(4, 4, 0, {{186, 92, 58}, {176, 84, 52}, {194, 104, 68}, {168, 80, 50}}, fugeHell, 5, 501)));
        r.push_back(rezept("FliesenGrau",
                           platten(4, 4, 0, {{150, 150, 150}, {142, 143, 145}, {156, 155, 152}}, {205, 205, 200}, 4, 502)));
        r.push_back(rezept("MarmorWeiss", Marmor{{238, 237, 233}, {128, 128, 136}, 0.7f, 0.03f, 503}));
        r.push_back(rezept("DielenEiche", dielen(EicheDiele, 1, 8, 504)));
        r.push_back(rezept("DielenLaerche", dielen(LaercheDiele, 1, 8, 505)));
        r.push_back(rezept("ParkettBuche", dielen(Buche, 2, 14, 506)));
        Verband schiefer =
            platten(2, 4, 0.5f, {{72, 76, 80}, {62, 66, 72}, {80, 82, 84}, {68, 70, 66}}, {46, 48, 50}, 3, 507);
        // Slate and sandstone add bedding lines and more mottling to the plain tile pattern.
        schiefer.schichten = 0.12f;
        schiefer.wolken = 0.08f;
        r.push_back(rezept("Schiefer", schiefer));
        // 5 cells across with 5-pixel joints between them.
        r.push_back(rezept("Naturstein", Zellen{5, 5, {180, 174, 160},
                                                {{196, 180, 150}, {178, 168, 150}, {210, 196, 166}, {170, 150, 120}},
                                                0.08f, 0.1f, 0.1f, 0.04f, 0.15f, 0, 508}));
        // The house wall.
        r.push_back(rezept("Putz", putz({232, 228, 218}, 0.35f, 0.03f, 0, 601)));
        r.push_back(rezept("PutzGelb", putz({232, 206, 140}, 0.35f, 0.03f, 0, 602)));
        r.push_back(rezept("KlinkerRot",
                           mauer({{142, 52, 36}, {128, 44, 32}, {150, 60, 40}, {118, 40, 30}}, {170, 166, 158}, 5, 0, 0.06f, 603)));
        r.push_back(rezept("KlinkerBraun",
                           mauer({{104, 62, 42}, {92, 54, 38}, {116, 72, 48}, {84, 48, 34}}, {110, 106, 100}, 5, 0, 0.06f, 604)));
        r.push_back(rezept("Backstein", mauer({{178, 92, 60}, {166, 80, 52}, {188, 104, 70}, {154, 74, 50}, {172, 98, 66}},
                                              fugeHell, 6, 1.5f, 0.1f, 605)));
        Verband sandstein = platten(2, 6, 0.5f, {{214, 190, 140}, {202, 176, 128}, {222, 200, 152}, {196, 172, 126}},
                                    {210, 200, 180}, 4, 606);
        sandstein.schichten = 0.08f;
        sandstein.wolken = 0.07f;
        sandstein.koernung = 0.06f;
        r.push_back(rezept("Sandstein", sandstein));
        r.push_back(rezept("Bruchstein", Zellen{5, 10, {165, 160, 150},
                                                {{140, 130, 115}, {120, 116, 108}, {156, 140, 112}, {110, 100, 90}, {150, 146, 138}},
                                                0.1f, 0.1f, 0.35f, 0.06f, 0.22f, 0, 607}));
        r.push_back(rezept("Beton", putz({160, 160, 156}, 0.1f, 0.08f, 0.5f, 608)));
        r.push_back(rezept("Waschbeton", Zellen{40, 1.5f, fugeGrau,
                                                {{190, 176, 150}, {140, 120, 100}, {170, 160, 150}, {110, 100, 92}, {205, 195, 180}, {160, 130, 100}},
                                                0.1f, 0.05f, 0.35f, 0.04f, 0.15f, 0.58f, 609}));
        // With joint width 0 there is no joint, so the cells are bare grains, about 4.7 pixels
        // across. The first grey appears twice in the list, so about twice as many grains take it.
        r.push_back(rezept("GranitGrau", Zellen{110, 0, {},
                                                {{156, 156, 158}, {146, 146, 150}, {156, 156, 158}, {136, 136, 140}, {118, 118, 122},
                                                 {168, 166, 166}, {70, 70, 76}, {84, 84, 90}, {196, 196, 194}, {184, 182, 182}, {160, 150, 148}},
                                                0.08f, 0.05f, 0, 0.04f, 0.4f, 0, 610}));
        return r;
    }();
    return alle;
}

} // namespace

QImage zeichneTextur(const std::string& datei)
{
    // Linear search; the first recipe with that name wins.
    for (const Rezept& r : rezepte())
        if (datei == r.datei) return r.zeichnen();
    // A null picture tells the caller that no material is known for the name.
    return QImage();
}

std::vector<std::string> bekannteTexturen()
{
    std::vector<std::string> namen;
    for (const Rezept& r : rezepte()) namen.emplace_back(r.datei);
    return namen;
}

} // namespace texturen
