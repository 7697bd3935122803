#pragma once
// The plane geometry of the module O2cGenFuncs: smaller and larger value, foot of a perpendicular,
// direction and elevation angles, and the turn of a point about the origin. Angles are degrees.
// WinkelXY(point 1, point 2) is the direction of the vector from point 2 to point 1.
namespace O2cGenFuncs {

// The smaller (larger) of a and b, b when they are equal; single precision.
float MinWert(double a, double b);
float MaxWert(double a, double b);

// Foot F of the perpendicular from P onto the line through A and B (F = A when A and B coincide)
// and the distance from P to F.
void LotAufGerade(double px, double py, double ax, double ay, double bx, double by, double& fx, double& fy,
                  double& abstand);

// Direction 0 <= w < 360 of the vector from (x2, y2) to (x1, y1); 90 for coincident points.
double WinkelXY(double x1, double y1, double x2, double y2);

// Elevation 0 <= w < 360 of point 2 seen from point 1 (a fall of 30 degrees gives 330);
// 90 when the points lie on one vertical line.
double WinkelZ(double x1, double y1, double z1, double x2, double y2, double z2);

// (x, y) turned counter-clockwise about the origin; the outputs may be the inputs.
void DrehePunkt2D(double winkel, double x, double y, double& xNeu, double& yNeu);

} // namespace O2cGenFuncs
