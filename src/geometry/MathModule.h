#pragma once
// Free geometry routines of the module MathModule: point-list and polygon utilities, angles,
// distances, polar points and rotations, line intersections in space, contour offsetting and the
// cut of a line with a contour. Angles are degrees (ArcSin answers in radians); every conversion
// uses the program's pi. None of the routines keeps state.
#include "geometry/ColPunkt.h"
#include "geometry/Rechengenauigkeit.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace MathModule {

inline constexpr double Pi = Rechengenauigkeit::Pi;

// Error number and text of a failed intersection (a coordinate or result beyond single precision,
// or no number at all). The intersection routines throw it; the contour routines take it as "no cut".
inline constexpr std::int64_t SchnittFehlerNr = 232425;
inline constexpr const char* SchnittFehlerText = "MP-Error:232425";

// What GeradeAnKonturSchneiden found: the number of cuts (0, 1 or 2) and the angles at the first
// and the second output point, 0 … 180: the counter-clockwise angle from the line to the contour
// edge cut there (at the start and at the end of a cut bar).
struct KonturSchnitt {
    int Schnitte = 0;
    double Schnittwinkel1 = 0;
    double Schnittwinkel2 = 0;
};

// ---- point lists and polygons ---------------------------------------------------------------

// Signed area in the XY plane (counter-clockwise seen from +Z is positive), single precision.
// A missing (null) or empty list gives 0.
float PolygonFlaecheXY(const ColPunkt& punkte);
float PolygonFlaecheXY(const ColPunkt* punkte);
// Area of a planar polygon in space, a single-precision value.
double PolygonFlaeche3D(const ColPunkt& punkte);
double PolygonFlaeche3D(const ColPunkt* punkte);
// Perimeter of the closed ring through the points.
double PolygonUmfang(const ColPunkt& punkte);
// Bounding values in X and Y; an empty list gives 10000, -10000, 10000, -10000.
void GetMinMaxXY(const ColPunkt& punkte, double& minX, double& maxX, double& minY, double& maxY);
double GetMaxZ(const ColPunkt& punkte);
// Appends a copy of the first point (X, Y, Z, U) unless the last already equals it in X, Y, Z.
void PolygonSchliessen(ColPunkt& punkte);
void PolygonSchliessen(ColPunkt* punkte);
// Removes the last point when it equals the first in X, Y, Z (a one-point list ends empty).
void PolygonOeffnen(ColPunkt& punkte);
// Removes a point that lies within 0.01 of its predecessor; the predecessor takes its U.
void DoppeltePunkteEntfernen(ColPunkt& punkte);
// Turns X, Y, Z and U through the point objects: n <= 0 |n| steps towards the start
// (n = 1 - k brings point k to the front), n > 0 n steps towards the end.
void PunkteVerschieben(ColPunkt& punkte, std::int32_t n);
// Reverses X, Y, Z, U and V through the point objects; objects and tags stay in place.
void PunkteUmkehren(ColPunkt& punkte);

// Value lists: the caller's list is replaced by the rebuilt one.
template <class T>
void CollectionUmkehren(std::vector<T>& werte)
{
    std::vector<T> neu(werte.rbegin(), werte.rend());
    werte = std::move(neu);
}

// A copy of the list with the item at the 1-based position replaced (a plain copy when the
// position lies outside the list).
template <class T>
std::vector<T> ErsetzeElement(const std::vector<T>& werte, std::int32_t position,
                              const std::type_identity_t<T>& wert)
{
    std::vector<T> neu = werte;
    if (position >= 1 && static_cast<std::size_t>(position) <= neu.size())
        neu[static_cast<std::size_t>(position - 1)] = wert;
    return neu;
}

// Ascending, without exact duplicates.
void SortiereEindeutig(std::vector<double>& werte);
// Thins an ascending list: keeps the first and the last number and each number at least
// mindestabstand above the last kept one, unless it would crowd the last number.
void WerteAusduennen(std::vector<double>& werte, double mindestabstand);

// ---- angles, distances, polar points and rotations ------------------------------------------

// Steps from (x, y) by r against the direction: x - r cos, y - r sin. The outputs may be the inputs.
void PolarPunkt2D(double x, double y, double winkel, double r, double& xNeu, double& yNeu);
// Point at distance r; the tilt is folded into -180 … 90 (0 straight up, 90 horizontal against
// the azimuth, 120 as 60).
void PolarPunkt3D(double x, double y, double z, double azimut, double kippung, double r, double& xNeu,
                  double& yNeu, double& zNeu);
// Point at distance r; elevation 0 horizontal against the azimuth, 90 straight up; no folding.
void PolarPunkt3DWinkel(double x, double y, double z, double azimut, double hoehenwinkel, double r,
                        double& xNeu, double& yNeu, double& zNeu);
// Arc sine in radians; arguments outside -1 … 1 give -pi/2 or pi/2.
float ArcSin(float x);
double Abstand2D(double x1, double y1, double x2, double y2);
double Abstand3D(double x1, double y1, double z1, double x2, double y2, double z2);
// True when a and b, rounded to whole degrees, denote the same direction within the tolerance.
bool WinkelGleich(double a, double b, double toleranz);
// (a, b) turned counter-clockwise by the angle, single precision; the outputs may be the inputs.
void DrehePunkt2DWinkel(float winkel, float a, float b, float& aNeu, float& bNeu);
// P turned by the angle about the axis from A to B, counter-clockwise seen from B towards A.
void DrehePunktUmAchse(float winkel, float ax, float ay, float az, float bx, float by, float bz, float px,
                       float py, float pz, double& x, double& y, double& z);

template <class T>
void Tausche(T& a, T& b)
{
    std::swap(a, b);
}

// ---- line intersections in space ------------------------------------------------------------
// The line through points 1 and 2 with the line through points 3 and 4, intersected in one
// coordinate plane (X/Y, X/Z, Z/Y); the third coordinate follows the first line. The parallel
// flag is only ever set, never cleared. Where no point is written the outputs keep their values.
// Throws TalvError SchnittFehlerNr when a coordinate or the result exceeds single precision.
bool SchnittpunktGeraden3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                           double y3, double z3, double x4, double y4, double z4, double& sx, double& sy,
                           double& sz, bool& parallel);
bool SchnittpunktGeraden3D2(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                            double y3, double z3, double x4, double y4, double z4, double& sx, double& sy,
                            double& sz, bool& parallel);
bool SchnittpunktGeraden3D3(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                            double y3, double z3, double x4, double y4, double z4, double& sx, double& sy,
                            double& sz);

// ---- contours ---------------------------------------------------------------------------------

// The contour with every edge whose start point has U = 0 moved by abstand to the right of its
// running direction and the corners cut anew; turned edges repaired; open or closed like the
// contour, Z = 0, U copied. punkteBehalten false removes consecutive duplicates, true keeps one
// point per contour point. An empty contour gives an empty list.
ColPunkt PolygonVersetzen(ColPunkt& kontur, double abstand, bool punkteBehalten);
// The same into the caller's list; an empty contour leaves ergebnis as it was.
void PolygonVersetzen(ColPunkt& kontur, ColPunkt& ergebnis, double abstand, bool punkteBehalten);
// Moves every edge whose start point has U > 0 (by abstand1 when U is 1, else abstand2), fits it
// back into the contour and replaces the contour by the result (open, without duplicates).
void KonturVersetzen2D(ColPunkt& kontur, double abstand1, double abstand2);
// Finds one run of offset edges that turned against their contour edges and collapses it onto
// the cut of the good edges on either side. True when nothing was found. Both lists end open.
bool KonturBereinigen(ColPunkt& kontur, ColPunkt& versatz);
// The chord of the closed contour on the line through (x1, y1) and (x2, y2), in the line's
// direction, with the number of cuts and the two angles. The angles belong to the line only when
// it cut twice: an angle not found is winkel1 or winkel2 as given, brought into 0 … 180 against
// the chord. A line shorter than 0.01 in X and Y writes nothing and returns the given angles. The
// outputs may be the input variables.
KonturSchnitt GeradeAnKonturSchneiden(double x1, double y1, double x2, double y2, const ColPunkt& kontur,
                                      double& c1x, double& c1y, double& c2x, double& c2y, double winkel1 = 0,
                                      double winkel2 = 0);
// Total turning angle of the contour in the X/Z plane: -360 counter-clockwise (X right, Z up),
// +360 clockwise. The contour comes back open. Fewer than two points: TalvError, nothing changed.
double UmlaufwinkelXZ(ColPunkt& kontur);

} // namespace MathModule
