#pragma once
// The one point type: a corner of a polygon, contour, outline, path or cross-section.
// Coordinates are metres in model space; U and V carry texture coordinates or a value the
// user of the list gives its own meaning (the contour offsetting reads U as an edge mark).
#include <any>

class CPunkt {
public:
    double X = 0;
    double Y = 0;
    double Z = 0;
    double U = 0;
    double V = 0;
    std::any Tag;  // free tag for the user of the list, empty when new
    std::any Tag2; // second free tag

    double MeineSumme() const { return X + Y + Z; }
};
