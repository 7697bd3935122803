/*
 * Each round lays out the texts still shown. A forward pass pushes each text up until it clears
 * its predecessor, and a backward pass pulls each one down below bis and below the next text. If
 * the first text then still starts at or after von, the round's middles are returned. Otherwise
 * the text with the smallest teil is hidden and the next round starts.
 */
#include "geometry/Kettentexte.h"

#include <algorithm>
#include <cstddef>

namespace Kettentexte {

std::vector<std::optional<double>> Lagen(const std::vector<Textplatz>& texte, double von, double bis)
{
    const std::size_t n = texte.size();
    std::vector<bool> gezeigt(n, true);
    for (std::size_t gezeigte = n; gezeigte > 0; --gezeigte) {
        std::vector<std::size_t> reihe;
        for (std::size_t i = 0; i < n; ++i)
            if (gezeigt[i]) reihe.push_back(i);
        std::vector<double> mitte(n);
        for (std::size_t i = 0; i < n; ++i) mitte[i] = texte[i].mitte;
        // Forward: no text begins before the one before it ends; backward: none beyond the end.
        for (std::size_t k = 1; k < reihe.size(); ++k) {
            const std::size_t i = reihe[k], vor = reihe[k - 1];
            // Middles 1 and 1 with lengths 2 and 1 give max(1, 1 + 1.5) = 2.5.
            mitte[i] = std::max(mitte[i], mitte[vor] + (texte[vor].laenge + texte[i].laenge) / 2);
        }
        for (std::size_t k = reihe.size(); k-- > 0;) {
            const std::size_t i = reihe[k];
            const double grenze = k + 1 == reihe.size()
                                      ? bis - texte[i].laenge / 2
                                      : mitte[reihe[k + 1]] - (texte[reihe[k + 1]].laenge + texte[i].laenge) / 2;
            mitte[i] = std::min(mitte[i], grenze);
        }
        if (mitte[reihe.front()] - texte[reihe.front()].laenge / 2 >= von) {
            std::vector<std::optional<double>> lagen(n);
            for (std::size_t i : reihe) lagen[i] = mitte[i];
            return lagen;
        }
        // min_element returns the first of equal teil values, so ties hide the earlier text.
        gezeigt[*std::min_element(reihe.begin(), reihe.end(),
                                  [&](std::size_t a, std::size_t b) { return texte[a].teil < texte[b].teil; })] = false;
    }
    return std::vector<std::optional<double>>(n);
}

} // namespace Kettentexte
