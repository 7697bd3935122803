/*
 * Checks a candidate node against the free-facade rules and carries out a pick. FreieKugel finds
 * an unpicked sphere by id, FreieFassadeRegel judges a candidate against the points so far, and
 * Waehlen colours a sphere through KugelFaerben, marks it and stores it as the next point. Plan
 * distances use X and Y only; Z counts only in the height rule.
 */
#include "ui/main/Knotenwahl.h"

#include "platform/player/O2CPlayer.h"

#include <algorithm>
#include <cmath>

namespace Knotenwahl {

namespace {

// Tolerance for every rule in plan units; also the limit of the single-precision plane check.
constexpr double Toleranz = 0.00001;

double planAbstand(const Knotenpunkt& a, const Knotenpunkt& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// Distance in plan of n from the line through p1 and p2, in single precision as the rule has it.
float abstandVonGerade(const Knotenpunkt& p1, const Knotenpunkt& p2, const Knotenpunkt& n)
{
    const float dx = float(p2.X - p1.X), dy = float(p2.Y - p1.Y);
    const float nx = float(n.X - p1.X), ny = float(n.Y - p1.Y);
    const float laenge2 = dx * dx + dy * dy;
    // t is the projection of n onto the line as a fraction of p1→p2; where p1 and p2 coincide in
    // plan it is 0, so the distance is measured from p1.
    const float t = laenge2 > 0 ? (nx * dx + ny * dy) / laenge2 : 0.0f;
    const float ax = nx - t * dx, ay = ny - t * dy;
    return std::sqrt(ax * ax + ay * ay);
}

} // namespace

std::string FreieFassadeRegel(const std::vector<Knotenpunkt>& gewaehlt, std::int32_t c, const Knotenpunkt& n)
{
    // A list shorter than the count it claims gives nothing to check against, so the point is
    // allowed.
    if (c >= 1 && std::int32_t(gewaehlt.size()) < c) return {};
    // Only the ninth point (c == 8) must stand above the first, X and Y each within Toleranz; this
    // is checked before every other rule.
    if (c == MaxFassadenpunkte - 1) {
        const Knotenpunkt& p1 = gewaehlt[0];
        if (std::fabs(n.X - p1.X) > Toleranz || std::fabs(n.Y - p1.Y) > Toleranz)
            return "Wenn der letzte Punkt nicht senkrecht über dem ersten Punkt liegt, sind maximal 8 Punkte möglich";
    }
    if (c < 2) return {};
    const Knotenpunkt& p1 = gewaehlt[0];
    const Knotenpunkt& p2 = gewaehlt[1];
    if (float(n.Z) < float(std::min(p1.Z, p2.Z)))
        return "Alle weiteren Punkte müssen höher liegen als die ersten beiden Punkte";
    if (abstandVonGerade(p1, p2, n) > float(Toleranz))
        return "Alle weiteren Punkte müssen in einer senkrechten Ebene mit den ersten beiden Punkten liegen";
    // Example: p1 at (0,0) and p2 at (4,0) give w = 4; n at (5,0) is 5 from p1 and is refused.
    const double w = planAbstand(p1, p2);
    if (planAbstand(n, p2) > w + Toleranz || planAbstand(n, p1) > w + Toleranz)
        return "Punkt 1 und Punkt 2 bestimmen die Breite der neuen Fassade. Alle weiteren Punkte müssen innerhalb "
               "dieser Begrenzungen liegen.";
    // From the fourth point on, n must be no nearer to p2 in plan than the last point picked, so
    // the points move away from p2.
    if (c >= 3 && planAbstand(n, p2) < planAbstand(gewaehlt[std::size_t(c - 1)], p2))
        return "Die Punkte bitte in der richtigen Reihenfolge anklicken (Uhrzeigersinn oder Gegenrichtung).";
    return {};
}

void KugelFaerben(O2CPlayer& player, std::int32_t id, std::int32_t rgb)
{
    player.CurrentObject(id);
    std::int32_t farbe = 0, zweite = 0, flags = 0;
    float f1 = 0, f2 = 0, f3 = 0, transparenz = 0;
    // Where the last material cannot be read, the sphere keeps its colour; otherwise both colours
    // become rgb and the other read values are written back unchanged.
    if (!player.GetMaterial(player.GetMaterialCount() - 1, farbe, zweite, f1, f2, f3, transparenz, flags)) return;
    player.SetMaterial(player.GetMaterialCount() - 1, rgb, rgb, f1, f2, f3, transparenz, flags, 1.01f);
    player.ObjectShow(false);
    player.ObjectShow(true);
}

std::int32_t Waehlen(O2CPlayer& player, std::vector<Knotenpunkt>& kugeln, std::size_t i,
                     std::vector<Knotenpunkt>& gewaehlt, std::int32_t c)
{
    KugelFaerben(player, kugeln[i].ID, 255); // RGB(255, 0, 0)
    kugeln[i].Markiert = true;
    // Sets the list to c + 1 entries, dropping any beyond c, before the sphere is stored at c.
    gewaehlt.resize(std::size_t(c) + 1);
    gewaehlt[std::size_t(c)] = kugeln[i];
    return c + 1;
}

std::int32_t FreieKugel(const std::vector<Knotenpunkt>& kugeln, std::int32_t id)
{
    // Linear scan; where a marked sphere and a free one share an id, the free one is returned.
    for (std::size_t i = 0; i < kugeln.size(); ++i)
        if (kugeln[i].ID == id && !kugeln[i].Markiert) return std::int32_t(i);
    return -1;
}

} // namespace Knotenwahl
