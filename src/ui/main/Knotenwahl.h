#pragma once
// Picking node spheres in the 3D view: the rules a free facade's points follow, and the pick
// itself (the sphere turns red and joins the list of picked points).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSegment;
class O2CPlayer;

// One node sphere or one picked point of the point-picking modes.
struct Knotenpunkt {
    std::int32_t ID = 0;
    std::int32_t PunktIndex = 0;
    std::int32_t SegmentIndex = 0;
    std::weak_ptr<CSegment> Segment;
    bool Markiert = false;
    double X = 0, Y = 0, Z = 0;
};

namespace Knotenwahl {

inline constexpr std::int32_t MaxFassadenpunkte = 9;

// The message of the first free-facade rule that node n breaks as the point after the c points
// picked so far (gewaehlt[0 … c−1]); empty when it may be picked. The points of a free facade lie
// in the vertical plane through the first two, between their verticals and not below them, and
// advance from the second towards the first; a ninth point closes the outline above the first.
std::string FreieFassadeRegel(const std::vector<Knotenpunkt>& gewaehlt, std::int32_t c, const Knotenpunkt& n);

// Gives a sphere's material (the current object's last) the colour rgb in both colour values.
void KugelFaerben(O2CPlayer& player, std::int32_t id, std::int32_t rgb);

// Picks sphere i of kugeln as point c: red, marked, copied to gewaehlt[c] (the blank record of an
// empty list is replaced). Returns the new count.
std::int32_t Waehlen(O2CPlayer& player, std::vector<Knotenpunkt>& kugeln, std::size_t i,
                     std::vector<Knotenpunkt>& gewaehlt, std::int32_t c);

// The first sphere with that id that is not picked yet; −1 when none.
std::int32_t FreieKugel(const std::vector<Knotenpunkt>& kugeln, std::int32_t id);

} // namespace Knotenwahl
