#pragma once
// The one point list: an ordered, 1-based list of shared point references. A point may be held by
// several lists; a change through one list is seen by all. Copying a list copies the references,
// not the points.
#include "geometry/CPunkt.h"

#include <memory>
#include <string>
#include <vector>

// Error numbers the list raises, as the collection it replaces did.
namespace ColPunktFehler {
constexpr long UngueltigesArgument = 5;   // a key that is not stored
constexpr long IndexAusserhalb = 9;       // an index outside 1 … Count
constexpr long SchluesselVorhanden = 457; // Add with a key already in use
} // namespace ColPunktFehler

class ColPunkt {
public:
    using Zeiger = std::shared_ptr<CPunkt>;

    // Two points closer than this in X, Y and Z count as one point for setpoint.
    static constexpr double DoppelToleranz = 0.0001;

    // Appends a new point (U, V 0) and returns it; no duplicate test. A non-empty key must be new.
    Zeiger Add(double x, double y, double z, const std::string& sKey = {});
    // Appends a point that another list may already hold (the reference, not a copy).
    void AddPunkt(Zeiger punkt);
    // Appends (x, y, z, u, v) unless ohnekorrektur is false and a point of the list lies within
    // DoppelToleranz of it on all three axes. nr is not used.
    void setpoint(long nr, double x, double y, double z, double u, double v, bool ohnekorrektur);

    Zeiger Item(int index) const;
    Zeiger Item(const std::string& key) const;
    int Count() const { return static_cast<int>(punkte_.size()); }
    void Remove(int index);
    void Remove(const std::string& key);

    // Walks the points in list order.
    std::vector<Zeiger>::const_iterator begin() const { return punkte_.begin(); }
    std::vector<Zeiger>::const_iterator end() const { return punkte_.end(); }

private:
    std::size_t position(int index, const char* quelle) const;
    std::size_t position(const std::string& key, const char* quelle) const;
    void entferne(std::size_t pos);

    std::vector<Zeiger> punkte_;
    std::vector<std::string> schluessel_; // parallel to punkte_, "" for points stored without key
};
