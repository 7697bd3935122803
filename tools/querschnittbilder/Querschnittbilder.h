#pragma once
// The hint pictures of the cross-section dialog: for each value box of a member's cross-section
// one drawing of that member in section, hatched, with the dimension the box takes drawn in red
// with arrows and its letter. The drawings are made here, in software, at build time.
#include <QImage>

#include <string>
#include <vector>

namespace Querschnittbilder {

inline constexpr int Breite = 260, Hoehe = 345;

// Which dimension of the section a picture marks.
enum class Mass { Breite, Tiefe, Aussen };

struct Bild {
    const char* datei;   // file name in Graphics/, as the dialog asks for it
    const char* bauteil; // the member's caption over the drawing
    double seitenverhaeltnis; // depth / width of the section
    Mass mass;
    const char* buchstabe; // the letter at the dimension
};

// Every picture the dialog shows, one row each.
const std::vector<Bild>& Bilder();

// The drawing of one picture.
QImage Zeichnen(const Bild& b);

// Writes every picture into the folder (created when missing); returns the faults (empty = all
// written).
std::vector<std::string> AlleSchreiben(const std::string& ordner);

} // namespace Querschnittbilder
