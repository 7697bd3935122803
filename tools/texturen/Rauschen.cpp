/*
 * Hash-based randomness and tileable noise. mischen scrambles words, and zufall turns a hash into
 * a float in [0, 1); both feed the gradient noise and the cell grid. Rauschen::wert evaluates
 * gradient noise on a px × py lattice whose indices wrap, and fbm sums octaves of it with doubled
 * lattice sizes and a separate seed per octave. Zellgitter stores one jittered point per grid cell
 * and, for a position, finds the nearest point and the distance to the cell's borders among the
 * wrapped neighbours.
 */
#include "Rauschen.h"

#include <algorithm>
#include <cmath>

namespace texturen {

std::uint32_t mischen(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint32_t mischen(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return mischen(a * 0x9e3779b1U ^ mischen(b * 0x85ebca77U ^ mischen(c + 0x27d4eb2fU)));
}

float zufall(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // The top 24 bits fill a float's mantissa exactly, so the largest result is 1 - 2⁻²⁴ and 1
    // itself is never returned.
    return float(mischen(a, b, c) >> 8) * (1.0f / 16777216.0f);
}

namespace {

int umbrechen(int i, int n) { return ((i % n) + n) % n; }

// The quintic fade 6t⁵ - 15t⁴ + 10t³ has zero first and second derivatives at 0 and 1, so cell
// borders leave no visible creases.
float glatt(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The gradient of a lattice point, one of sixteen evenly spread directions.
struct Gradient {
    float x, y;
};
Gradient gradient(int i, int j, std::uint32_t saat)
{
    static const auto tabelle = [] {
        struct T {
            Gradient g[16];
        } t{};
        for (int k = 0; k < 16; ++k)
            t.g[k] = {float(std::cos(k * 3.14159265358979 / 8)), float(std::sin(k * 3.14159265358979 / 8))};
        return t;
    }();
    // The low four bits of the hash pick one of the 16 directions, spaced 22.5° apart.
    return tabelle.g[mischen(std::uint32_t(i) * 0x9e3779b1U + std::uint32_t(j) * 0x85ebca77U + saat * 0xc2b2ae3dU) & 15];
}

} // namespace

float Rauschen::wert(float u, float v, int px, int py, std::uint32_t saat) const
{
    const float x = u * float(px), y = v * float(py);
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const float dx = x - fx0, dy = y - fy0;
    const int i0 = umbrechen(int(fx0), px), j0 = umbrechen(int(fy0), py);
    // In the last cell the far corner wraps to 0; for px 4, cell 3 blends corners 3 and 0, so the
    // noise repeats with each whole unit of u.
    const int i1 = i0 + 1 == px ? 0 : i0 + 1, j1 = j0 + 1 == py ? 0 : j0 + 1;
    auto ecke = [&](int i, int j, float ex, float ey) {
        const Gradient g = gradient(i, j, saat);
        return g.x * ex + g.y * ey;
    };
    const float a = ecke(i0, j0, dx, dy), b = ecke(i1, j0, dx - 1, dy);
    const float c = ecke(i0, j1, dx, dy - 1), d = ecke(i1, j1, dx - 1, dy - 1);
    const float sx = glatt(dx), sy = glatt(dy);
    const float unten = a + (b - a) * sx, oben = c + (d - c) * sx;
    return 1.4f * (unten + (oben - unten) * sy);
}

float Rauschen::fbm(float u, float v, int px, int py, int oktaven, float gain) const
{
    float summe = 0, amplitude = 1, gesamt = 0;
    for (int o = 0; o < oktaven; ++o) {
        // Each octave doubles the lattice (px << o) and gets a seed 7919·o further on, so octaves
        // don't repeat one another.
        summe += amplitude * wert(u, v, px << o, py << o, saat_ + std::uint32_t(o) * 7919U);
        gesamt += amplitude;
        amplitude *= gain;
    }
    // Divided by the summed amplitudes, e.g. 1.75 for 3 octaves at gain 0.5, then stretched by 1.6
    // back towards [-1, 1].
    return summe / gesamt * 1.6f;
}

Zellgitter::Zellgitter(int n, float streuung, std::uint32_t saat) : n_(n)
{
    punkte_.reserve(std::size_t(n) * std::size_t(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const auto wi = std::uint32_t(i), wj = std::uint32_t(j);
            // Each point lies at 0.5 ± streuung/2 within its cell, and its id is hashed from the
            // cell indices, so wrapped copies share it.
            punkte_.push_back({0.5f + streuung * (zufall(wi, wj, saat) - 0.5f),
                               0.5f + streuung * (zufall(wi, wj, saat + 1) - 0.5f), mischen(wi, wj, saat + 2)});
        }
}

const Zellgitter::Punkt& Zellgitter::punkt(int i, int j) const
{
    return punkte_[std::size_t(umbrechen(j, n_)) * std::size_t(n_) + std::size_t(umbrechen(i, n_))];
}

Zelle Zellgitter::bei(float u, float v) const
{
    const float x = u * float(n_), y = v * float(n_);
    const float bx = std::floor(x), by = std::floor(y);
    const float fx = x - bx, fy = y - by;
    const int ix = int(bx), iy = int(by);
    // The nearest point first, then the distance to the bisectors towards the points around it.
    float best = 1e9f, mx = 0, my = 0;
    int ni = 0, nj = 0;
    Zelle z;
    // With the points kept inside their cells, the nearest point is among the 3 × 3 cells around
    // the pixel's cell.
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            const Punkt& p = punkt(ix + di, iy + dj);
            const float px = float(di) + p.x, py = float(dj) + p.y;
            const float d = (px - fx) * (px - fx) + (py - fy) * (py - fy);
            if (d < best) best = d, mx = px, my = py, ni = di, nj = dj, z.id = p.id;
        }
    z.mitte = std::sqrt(best);
    z.rand = 1e9f;
    // The cell's neighbours are searched within two cells of the nearest point's cell, which may
    // itself be one cell off.
    for (int dj = nj - 2; dj <= nj + 2; ++dj)
        for (int di = ni - 2; di <= ni + 2; ++di) {
            if (di == ni && dj == nj) continue;
            const Punkt& p = punkt(ix + di, iy + dj);
            const float ax = float(di) + p.x - mx, ay = float(dj) + p.y - my;
            const float l = std::sqrt(ax * ax + ay * ay);
            const float d = ((fx - mx) - ax * 0.5f) * ax + ((fy - my) - ay * 0.5f) * ay;
            // d is the offset from the midpoint between the two points, projected on their
            // connecting line and scaled by its length l; it is negative inside the cell, so -d /
            // l is the distance to that bisector in grid cells, and the smallest one is kept.
            z.rand = std::min(z.rand, -d / l);
        }
    return z;
}

} // namespace texturen
