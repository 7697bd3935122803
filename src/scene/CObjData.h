#pragma once
// One furniture object placed in the scene: where it stands, how it is turned and how large it
// is, the catalogue data read for it and the four permissions the furnishing commands ask for.
// A new record has 0, "" and false everywhere.
#include "core/Datenbankzahl.h"

#include <cstdint>
#include <string>

struct CObjData {
    std::int32_t ID = 0;      // the object in the 3D view; 0 before the first showing, -1 after a refused one
    double X = 0, Y = 0, Z = 0;       // position, metres
    double dx = 0, dy = 0, dz = 0;    // extents along X, Y, Z, metres
    double wz = 0, wx = 0, wy = 0;    // turns about Z, X, Y, degrees
    std::string name;
    std::string Dateiname;    // the object file; only its file-name part finds file and catalogue entry
    std::string Kategorie;    // folder name of the object's category
    std::string ArtikelNr;
    std::string Ausfuehrung;
    std::string Farbe;
    double Preis = 0;
    std::string System;
    bool IstFussbodenObjekt = false;
    bool IstGeruestObjekt = false;
    bool IstDachObjekt = false;
    double EinbauhoeheFix = 0;
    bool AufErdeFallen = false; // set down onto the ground after every move
    bool Selektierbar = false;
    bool Skalierbar = false;
    bool Loeschbar = false;
    bool Drehbar = false;
    std::string TexturAutoTausch; // which conservatory materials replace its textures

    // Fills the catalogue fields from section filename of the catalogue file ininame (a missing
    // or empty key reads as "?"; a number or truth value that cannot be read gives 0 or false,
    // each key on its own) and allows selecting, scaling, turning and deleting. File name,
    // category, id, pose and size stay as they are. A number outside its bounds (Preis 0 to
    // HoechsterPreis, EinbauhoeheFix 0 to HoechsteEinbauhoehe metres) also gives 0 and is named
    // in the German message returned, with file, section and key ("" when every number fits).
    std::string FuelleAusIni(const std::string& ininame, const std::string& Filename);

    // The bounds of the catalogue's numbers: a price as every catalogue value, a fixed mounting
    // height far above any conservatory's roof.
    static constexpr double HoechsterPreis = Datenbankzahl::Grenze;
    static constexpr double HoechsteEinbauhoehe = 100.0;

    // The file-name part of Dateiname (after the last "\" or "/").
    std::string DateinameOhnePfad() const;
};
