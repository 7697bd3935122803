#pragma once
// The furniture placed in the conservatory. The furniture subsystem builds on these records;
// until it comes, the records are kept and saved with a template but not shown, and showing or
// re-texturing them has nothing to do.
#include <cstdint>
#include <string>
#include <vector>

class O2CPlayer;

// One furniture or scene object: its catalogue category, object file, position, size, rotation.
struct CObjData {
    std::string Kategorie;
    std::string Dateiname; // full path of the object file
    double X = 0, Y = 0, Z = 0;
    double dx = 0, dy = 0, dz = 0;
    double wx = 0, wy = 0, wz = 0;
    std::int32_t ID = 0; // player object; 0 while not placed
};

class ColObjData {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(objekte_.size()); }
    // Appends an object with that file name and player id and returns it.
    CObjData& Add(const std::string& dateiname, std::int32_t id)
    {
        objekte_.push_back({});
        objekte_.back().Dateiname = dateiname;
        objekte_.back().ID = id;
        return objekte_.back();
    }
    void Leeren() { objekte_.clear(); }
    auto begin() const { return objekte_.begin(); }
    auto end() const { return objekte_.end(); }
    // Loads every furniture object into the player.
    void Anzeigen(O2CPlayer*) {}
    // Gives re-texturable furniture the conservatory's current materials.
    void TexturenAktualisieren(O2CPlayer*) {}

private:
    std::vector<CObjData> objekte_;
};
