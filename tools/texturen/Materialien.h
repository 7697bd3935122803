#pragma once
// The kinds of material the program's texture tables name, each one routine drawn from a handful
// of colours and measures, and the table that gives every texture file its material.
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace texturen {

// Edge length of every texture in pixels.
constexpr int Kante = 512;

struct Farbe {
    float r = 0, g = 0, b = 0;
};

// Sawn wood seen along the grain: growth rings as slightly wandering lines along x, earlywood
// fading into a darker latewood band, fibres, and for ring-porous or rayed woods pores and flecks.
struct Holz {
    Farbe frueh, spaet;
    int ringe = 24;          // growth rings across the picture's height
    float spaetAnteil = 0.3f; // part of a ring taken by latewood
    float wellen = 0.02f;     // how far the rings wander, in picture heights
    float fasern = 0.05f;     // strength of the fine fibre streaks
    float poren = 0;          // strength of the pores in the earlywood
    float flecken = 0;        // strength of the small ray flecks
    std::uint32_t saat = 1;
};

// Blocks laid in rows with joints: tiles (no offset), bricks and ashlar (half offset), boards
// (offset drawn per row). The block's face is stone-like, or wood when holz is set.
struct Verband {
    int spalten = 4, reihen = 4;
    float versatz = 0;        // offset of each row against the one below, in blocks
    bool versatzZufall = false; // every row offset by a random amount (boards)
    float fuge = 4;           // joint width in pixels
    Farbe fugenFarbe;
    std::vector<Farbe> steine; // the blocks' colours, one drawn per block
    float streuung = 0.06f;   // brightness spread from block to block
    float wolken = 0.05f;     // mottling of a block's face
    float schichten = 0;      // bedding lines across the face (slate, sandstone)
    float koernung = 0.03f;   // fine grain
    float kantenSchatten = 0.25f; // darkening of the block's edges towards the joint
    float fugenUnruhe = 0;    // how much the joint's edge wanders, in pixels
    const Holz* holz = nullptr;
    std::uint32_t saat = 1;
};

// Irregular cells with joints or matrix between them: rubble walls, flagstones, exposed
// aggregate, and (with no joint) the grains of granite.
struct Zellen {
    int anzahl = 6;           // cells across the picture
    float fuge = 4;           // joint width in pixels; the cells shrink by half of it each side
    Farbe fugenFarbe;
    std::vector<Farbe> farben; // colours of the cells, drawn per cell
    float streuung = 0.08f;
    float wolken = 0.05f;
    float woelbung = 0.3f;    // darkening towards the cell border (rounded stones)
    float koernung = 0.03f;
    float verzerrung = 0;     // wobble of the borders, in cells
    float kiesel = 0;         // radius of round pebbles in cells (0: the cells fill up to the joint)
    std::uint32_t saat = 1;
};

// An even surface: paint, plaster, concrete, metal and glass differ only in their measures.
struct Flaeche {
    Farbe grund;
    float wolken = 0.02f;      // slow mottling
    int wolkenFrequenz = 4;
    float relief = 0;          // strength of the lit relief (plaster, orange peel)
    int reliefFrequenz = 64;
    float schliff = 0;         // brushed streaks along x
    float poren = 0;           // small dark holes (concrete)
    float koernung = 0.01f;    // fine grain
    std::uint32_t saat = 1;
};

// Marble: a pale stone with turbulent veins.
struct Marmor {
    Farbe grund, ader;
    float adern = 0.6f;       // strength of the veins
    float wolken = 0.03f;
    std::uint32_t saat = 1;
};

QImage zeichne(const Holz& m);
QImage zeichne(const Verband& m);
QImage zeichne(const Zellen& m);
QImage zeichne(const Flaeche& m);
QImage zeichne(const Marmor& m);

// The picture for the texture of a table's file name ("Kiefer"); a null picture when no material
// is known for that name.
QImage zeichneTextur(const std::string& datei);
// The file names a material is known for.
std::vector<std::string> bekannteTexturen();

} // namespace texturen
