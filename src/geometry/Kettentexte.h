#pragma once
// Where the texts of a dimension chain stand along it, so that no text runs into its neighbour:
// the window's chains in its pictures and the conservatory's chains in the 3D view lay their
// texts out by the same rule.
#include <optional>
#include <vector>

namespace Kettentexte {

// One text of a chain, along the chain (distances from its start): where the middle of what it
// covers belongs, how long that is, and the length of its part.
struct Textplatz {
    double mitte, laenge, teil;
};

// Where the texts of one chain stand: the middle of what each covers, as distances along the
// chain. Each stands where it belongs where it has room, else moves aside along the chain as far
// as the texts before and after it need, within von..bis (the view's edges; infinite where the
// view has none). Where the texts do not fit side by side at all, the text of the shortest part
// is left out (none) until they do. The texts are given in their order along the chain.
std::vector<std::optional<double>> Lagen(const std::vector<Textplatz>& texte, double von, double bis);

} // namespace Kettentexte
