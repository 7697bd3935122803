#pragma once
// The pictures of the segment choice: every model Segment.ini offers, built alone on its side by
// the program's own models and drawn by the player (a three-quarter view from the garden side the
// model extends to), plus the placeholder nopic.bmp and the priced models of the calculation
// settings under their picture names (Segmentcodes). Without OpenGL the picture is a plan of the
// model's parts drawn in software, so the build never goes without pictures.
#include <QImage>

#include <string>
#include <vector>

namespace Segmentbilder {

inline constexpr int Breite = 128, Hoehe = 96;

struct Auftrag {
    std::string standards;  // folder of Segment.ini and talvenor.ini
    std::string texturen;   // folder of the generated textures ("" = none)
    std::string graphics;   // output folder Graphics/
};

// The model typ built alone on side wo; a null image and the reason in `fehler` when the model
// does not build.
QImage ModellBild(const Auftrag& a, const std::string& typ, const std::string& wo, std::string& fehler);

// The placeholder: a framed field with "kein Bild".
QImage Platzhalter();

// Writes every picture Segment.ini names and nopic.bmp; returns the faults (empty = all written).
std::vector<std::string> AlleSchreiben(const Auftrag& a);

} // namespace Segmentbilder
