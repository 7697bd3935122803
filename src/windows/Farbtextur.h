#pragma once
// The look of a colour on a part: a texture picture and how many times it repeats per metre
// along the two directions of the faces it covers (0: the picture's own scale). Every part
// record keeps its inside and outside look (or its one look) as such a record.
#include <string>

struct Farbtextur {
    std::string Datei; // full path of the picture; empty: the part's plain colour
    double ScaleX = 0;
    double ScaleY = 0;
};
