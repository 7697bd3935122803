#pragma once
// The record of one generated part of the conservatory: a beam laid along an axis with a
// rectangular section (rafter, transom, post, eaves, wall connection, cover strip, wall), a glass
// pane, or a part that only keeps its kind and its object id (floor, gutter, downpipe, flap).
// After its build the record keeps the id of its object in the 3D player.
//
// Conventions: metres, Z up, angles in degrees. Left and right are seen in plan looking along the
// axis from the start point to the end point.
#include "platform/common/Vec3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ColPunkt;
class O2CPlayer;
class O2cAreaConstructor;

class CEinzelteil {
public:
    // Height alignment codes (AusrichtungAnfang/-Ende): where the axis lies in the section height.
    static constexpr std::int32_t AchseUnten = 0; // section extends upward from the axis
    static constexpr std::int32_t AchseOben = 2;  // section extends downward from the axis
    // Width alignment codes (ReLiAusrichtungAnfang/-Ende).
    static constexpr std::int32_t GanzLinks = 0;  // section wholly left of the axis
    static constexpr std::int32_t GanzRechts = 2; // section wholly right of the axis
    // Cut code (AnschnittAnfang/-Ende): 1 plumb cut, any other value square cut.
    static constexpr std::int32_t Senkrechtschnitt = 1;

    std::int32_t Anzahl = 0;  // count of like parts in a cumulative part list
    double x1 = 0, y1 = 0, z1 = 0; // axis start (extended after a beam build)
    double x2 = 0, y2 = 0, z2 = 0; // axis end (extended after a beam build)
    std::int32_t AusrichtungAnfang = 0;
    std::int32_t AusrichtungEnde = 0;
    std::int32_t ReLiAusrichtungAnfang = 0;
    std::int32_t ReLiAusrichtungEnde = 0;
    double Breite = 0;
    double Hoehe = 0;
    double HoeheRechts = 0;     // height at the start face (differs from Hoehe only for walls)
    double WinkelZbeiSenkr = 0; // plan orientation of the section of a vertical part
    std::int32_t AnschnittAnfang = 0;
    std::int32_t AnschnittEnde = 0;
    double EigenerAnschnittsWinkelAnfang = 0; // own cut angle; 0 none, else overrides the cut code
    double EigenerAnschnittsWinkelEnde = 0;
    float Transparenz = 0;
    std::string TexturDatei;
    std::string TexturPfad;
    float glasflaeche = 0;          // area of a glass pane, square metres
    float DrehungUmLaengsachse = 0; // turn of the finished beam about its axis
    float TexturSkalFaktor = 0;     // texture units per metre; 0 means 1
    std::int32_t ID = 0;            // object id in the player; 0 none, 0 or -1 after a refusal
    std::string Art;                // the kind, see Teilart
    float VerlaengerungAnfang = 0;
    float VerlaengerungEnde = 0;
    float SchraegeDerOberenFlaeche = 0;  // > 0 lowers the left upper edge, < 0 the right one
    float SchraegeDerUnterenFlaeche = 0; // > 0 lowers the left lower edge, < 0 the right one

    // Builds the beam mesh into preview and keeps its id. A failed build is reported once and
    // leaves the part without an object.
    void JetztDarstellen(O2cAreaConstructor& o2cKonstruktor, O2CPlayer& preview);
    // Builds a flat glass pane over the contour, 2 mm above it, and keeps area and id. The area
    // and the export capture are always taken; the mesh is skipped in furnishing mode and for a
    // pane of Transparenz exactly 1.
    void Jetzt_Glas_Darstellen(O2cAreaConstructor& o2cKonstruktor, O2CPlayer& preview, const ColPunkt& Punkte);
    // Hides the part's object (ID > 0); the object stays in the scene and ID keeps its value.
    void DarstellungLoeschen(O2CPlayer& preview) const;
    // Length of the axis, single precision (includes the extensions after a beam build).
    float GetLaenge() const;
    // The same in double precision, from the axis itself: what the calculation measures, so that
    // the single-precision value (999,49997 mm for 999,5 mm) never decides a shown millimetre.
    double GenaueLaenge() const;

    // --- the steps of the beam build, open for tests -------------------------------------------
    using Ecken = std::array<Vec3, 8>; // P1 … P8 at indexes 0 … 7

    // The eight corners for elevation theta and plan angle omega (taken from the unextended
    // axis); writes the extended end points back into the record.
    Ecken Eckpunkte(double theta, double omega);
    // The corners as the beam build takes them, from the part's own axis.
    Ecken Eckpunkte();
    // The six faces bottom, top, start, end, right, left with their texture coordinates, each
    // corner passed through the near-duplicate filter of the point list (a face may keep fewer
    // than four points). s is the texture scale, l0 the length of the unextended axis.
    std::vector<ColPunkt> Flaechen(const Ecken& p, double s, double l0) const;
    // The texture file of the part: path and file joined and cleaned; "" when both are empty.
    std::string Texturdatei() const;

private:
    void balkenBauen(O2cAreaConstructor& konstruktor, O2CPlayer& preview);
    void glasBauen(O2cAreaConstructor& konstruktor, O2CPlayer& preview, const ColPunkt& punkte);
    Ecken eckenSenkrecht() const;
    Ecken eckenAllgemein(double theta, double omega);
    void nachbearbeiten(Ecken& p) const;
};

// Selects the newest object, shows it and writes the scene's newest material back with the
// brightness value the part builders use. Only for an id ≥ 1.
void NeuesObjektZeigen(O2CPlayer& preview, std::int32_t id);
