#pragma once
// Noise that repeats with the picture: every lattice is a whole number of cells across the unit
// square and wraps at its edge, so a texture sampled over [0,1)² tiles without a seam.
#include <cstdint>
#include <vector>

namespace texturen {

// Mixes the bits of a word well enough that neighbouring inputs give unrelated outputs.
std::uint32_t mischen(std::uint32_t x);
std::uint32_t mischen(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0);
// A number in [0, 1) drawn from the three words.
float zufall(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0);

// Gradient noise over a lattice of px × py cells laid across the unit square.
class Rauschen {
public:
    explicit Rauschen(std::uint32_t saat) : saat_(saat) {}
    // One octave at u, v (any real values; the lattice wraps), about in [-1, 1].
    float wert(float u, float v, int px, int py) const { return wert(u, v, px, py, saat_); }
    // Octaves of doubled frequency whose amplitudes shrink by gain; about in [-1, 1].
    float fbm(float u, float v, int px, int py, int oktaven, float gain = 0.5f) const;

private:
    float wert(float u, float v, int px, int py, std::uint32_t saat) const;
    std::uint32_t saat_;
};

// A jittered n × n grid of points that wraps at the picture's edge; a pixel belongs to the cell
// of the nearest point.
struct Zelle {
    std::uint32_t id = 0;  // the same for every pixel of a cell, also across the picture's edge
    float rand = 0;        // distance to the nearest cell border, in grid cells
    float mitte = 0;       // distance to the cell's own point, in grid cells
};

class Zellgitter {
public:
    Zellgitter(int n, float streuung, std::uint32_t saat);
    Zelle bei(float u, float v) const;

private:
    struct Punkt {
        float x, y; // within its grid cell, 0..1
        std::uint32_t id;
    };
    const Punkt& punkt(int i, int j) const;
    int n_;
    std::vector<Punkt> punkte_;
};

} // namespace texturen
