#pragma once
// The plain part records of a window unit besides fields and bars: glazing bars, add-on catalogue
// objects, roller-shutter guide rails and the outer frame profile. Lengths are metres unless a
// member says millimetres; texture and object files are full paths; 3D object ids are 0 until
// drawn.
#include "geometry/ColPunkt.h"
#include "windows/Farbtextur.h"
#include "windows/FensterSammlung.h"

#include <cstdint>
#include <memory>
#include <string>

// One glazing bar of a field. The end points are measured from the left (x) and bottom (y) edge
// of the box around the field's pane, in percent of its width or height, or in metres where the
// matching ...istAbs flag is non-zero.
class CSprosse {
public:
    std::int32_t ID = 0; // "ID" of the bar's row in its glazing-bar table

    std::string Index;
    Farbtextur TexturInnen;
    Farbtextur TexturAussen;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::int32_t X1istAbs = 0;
    std::int32_t Y1istAbs = 0;
    std::int32_t X2istAbs = 0;
    std::int32_t Y2istAbs = 0;
    bool Verlaengern = false;       // extended to the pane's outline at both ends
    double Breite = 0;
    double Tiefe = 0;
    std::int32_t GehoertZuZubID = 0; // "ID" of the glazing-bar accessory row
    // "ID" of another row of the same bar table whose coordinate this bar takes over; 0: none.
    std::int32_t X1UebernehmenVon = 0;
    std::int32_t X2UebernehmenVon = 0;
    std::int32_t Y1UebernehmenVon = 0;
    std::int32_t Y2UebernehmenVon = 0;
    std::string tabelle;             // the bar table the bar was read from
    double SprossenlaengeEinzeln = 0; // length as drawn
};

// One add-on catalogue object placed on a field; measures in millimetres as the accessory row
// gives them.
class CZusatzobjekt {
public:
    Farbtextur Textur;
    std::string Objektname;
    double M1 = 0;
    double M2 = 0;
    double M3 = 0;
    double Einbaumass1 = 0;
    double Einbaumass2 = 0;
    double Einbaumass3 = 0;
    std::string Feld;       // address of the field it sits on; empty: the whole unit
    std::string Lage;
    std::string Schluessel; // the accessory row's display key as text
    std::int32_t IDo2c = 0;
};

// One roller-shutter guide rail; measures unchanged from the accessory row.
class CRolladenFuehrung {
public:
    double Breite = 0;
    double Tiefe = 0;
    double Laenge = 0;
    Farbtextur Textur;
    std::string Lage; // "LINKS" or "RECHTS", compared in capitals
    double Einbaumass1 = 0;
};

// The unit's outer frame profile.
class CAussenRahmenProfil {
public:
    std::string Ort;
    std::string Index;
    std::int32_t ID = 0;
    std::shared_ptr<ColPunkt> Poly = std::make_shared<ColPunkt>();
    Farbtextur TexturInnen;
    Farbtextur TexturAussen;
    double Breite = 0;
    double Tiefe = 0;
};

class ColSprossen : public FensterSammlung<CSprosse> {};
class ColZusatzobjekte : public FensterSammlung<CZusatzobjekt> {};
class ColRollladenfuehrung : public FensterSammlung<CRolladenFuehrung> {};
