#pragma once
// The pictures of the window catalogue, written into the program's Pic/ folder: every picture a
// row of the demo databases names. Type pictures are the program's own 2D front view of the type
// (its division and sash rows on an outline of its start size) at the size of a type picture;
// colour swatches show the colour's texture; accessory pictures a small front view with the
// accessory; glazing-bar pictures the pattern's bars on a pane; nopic.bmp is the placeholder.
#include <QImage>

#include <string>
#include <vector>

namespace Fensterbilder {

// Swatches, accessory and pattern pictures are small list icons.
inline constexpr int Symbolgroesse = 48;

struct Auftrag {
    std::string daten;    // folder of the generated databases (talv-unterbau.mdb, Zubehoer.mdb)
    std::string texturen; // folder of the generated textures
    std::string pic;      // output folder Pic/
};

// The type's front view: outline breite × hoehe millimetres, divided by the G_Feldaufteilungen
// row feldaufteilungID, sashes from the G_Fluegelaufteilungen row fluegelaufteilungID, both of
// the substructure database at unterbauPfad. A null image and the reason in `fehler` when the
// division is refused.
QImage Typbild(const std::string& unterbauPfad, double breite, double hoehe, long long feldaufteilungID,
               long long fluegelaufteilungID, bool leerposition, std::string& fehler);

// The swatch of a colour: its texture, or a plain field when the colour names no texture.
QImage Farbmuster(const std::string& texturDatei);

// The picture of an accessory by its Visualisierungsschluessel.
QImage Zubehoerbild(long long schluessel);

// One glazing bar of a pattern: ends in per cent of the pane from its lower left corner.
struct Sprossenlinie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool verlaengern = false;
};
QImage Sprossenmusterbild(const std::vector<Sprossenlinie>& linien);

// The placeholder: a framed field with "kein Bild".
QImage Platzhalter();

// Writes every picture the demo rows name and nopic.bmp; returns the faults (empty = all written).
std::vector<std::string> AlleSchreiben(const Auftrag& a);

} // namespace Fensterbilder
