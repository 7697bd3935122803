/*
 * Stores the points and their keys in two parallel vectors, and every append and removal touches
 * both, so position i of one always belongs to position i of the other. Add and setpoint create
 * new points, while AddPunkt stores a given reference without a key. Item and Remove turn a
 * 1-based index or a case-insensitive key into a vector position through position. That lookup
 * throws TalvError for an index outside 1 … Count or a key that is not found.
 */
#include "geometry/ColPunkt.h"

#include "platform/common/TalvError.h"

#include <cctype>
#include <cmath>

namespace {

// Keys are compared without regard to letter case, like the collection they replace.
bool gleicherSchluessel(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

ColPunkt::Zeiger ColPunkt::Add(double x, double y, double z, const std::string& sKey)
{
    // An empty key skips the test, so any number of points may be stored without a key.
    if (!sKey.empty()) {
        for (const auto& k : schluessel_) {
            if (gleicherSchluessel(k, sKey))
                throw TalvError(ColPunktFehler::SchluesselVorhanden,
                                "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet",
                                "ColPunkt.Add");
        }
    }
    auto p = std::make_shared<CPunkt>();
    p->X = x;
    p->Y = y;
    p->Z = z;
    punkte_.push_back(std::move(p));
    schluessel_.push_back(sKey);
    return punkte_.back();
}

void ColPunkt::AddPunkt(Zeiger punkt)
{
    if (!punkt)
        throw TalvError(ColPunktFehler::UngueltigesArgument, "Ungültiger Prozeduraufruf oder ungültiges Argument",
                        "ColPunkt.AddPunkt");
    punkte_.push_back(std::move(punkt));
    // The empty key keeps both vectors the same length; such a point can be reached by index only.
    schluessel_.emplace_back();
}

void ColPunkt::setpoint(long /*nr*/, double x, double y, double z, double u, double v, bool ohnekorrektur)
{
    if (!ohnekorrektur) {
        // Every stored point is compared: with (1, 2, 3) stored, (1.00005, 2, 3) lies within
        // 0.0001 on all three axes, so nothing is appended.
        for (const auto& p : punkte_) {
            if (std::abs(p->X - x) < DoppelToleranz && std::abs(p->Y - y) < DoppelToleranz &&
                std::abs(p->Z - z) < DoppelToleranz)
                return;
        }
    }
    auto p = Add(x, y, z);
    p->U = u;
    p->V = v;
}

std::size_t ColPunkt::position(int index, const char* quelle) const
{
    // Index 1 is position 0; in a list of three points, 0 and 4 both throw error 9.
    if (index < 1 || index > Count())
        throw TalvError(ColPunktFehler::IndexAusserhalb, "Index außerhalb des gültigen Bereichs", quelle);
    return static_cast<std::size_t>(index - 1);
}

std::size_t ColPunkt::position(const std::string& key, const char* quelle) const
{
    // An empty key throws error 5, even though keyless points are stored with an empty key.
    if (!key.empty()) {
        for (std::size_t i = 0; i < schluessel_.size(); ++i) {
            if (gleicherSchluessel(schluessel_[i], key))
                return i;
        }
    }
    throw TalvError(ColPunktFehler::UngueltigesArgument, "Ungültiger Prozeduraufruf oder ungültiges Argument",
                    quelle);
}

ColPunkt::Zeiger ColPunkt::Item(int index) const
{
    return punkte_[position(index, "ColPunkt.Item")];
}

ColPunkt::Zeiger ColPunkt::Item(const std::string& key) const
{
    return punkte_[position(key, "ColPunkt.Item")];
}

void ColPunkt::Remove(int index)
{
    entferne(position(index, "ColPunkt.Remove"));
}

void ColPunkt::Remove(const std::string& key)
{
    entferne(position(key, "ColPunkt.Remove"));
}

void ColPunkt::entferne(std::size_t pos)
{
    punkte_.erase(punkte_.begin() + static_cast<std::ptrdiff_t>(pos));
    schluessel_.erase(schluessel_.begin() + static_cast<std::ptrdiff_t>(pos));
}
