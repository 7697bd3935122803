#pragma once
// The furniture of one conservatory in insertion order. After every rebuild of the scene it puts
// each object back into the 3D view (new ids) and gives objects marked for it the conservatory's
// current materials; between rebuilds it answers the main window's questions about an object by
// its id. Every by-id member acts on the first record with that id and stops; a getter gives its
// fallback (false, 0) and a setter does nothing when no record has it.
#include "scene/CObjData.h"

#include <cstdint>
#include <list>
#include <string>

class O2CPlayer;

class ColObjData {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(objekte_.size()); }
    // Appends a record with that file name and player id and returns it (it stays where it is
    // while other records come and go).
    CObjData& Add(const std::string& dateiname, std::int32_t id);
    // The record at 1-based position i; nullptr outside 1 .. Count.
    CObjData* Item(std::int32_t i);
    // The first record with that id, or nullptr.
    CObjData* ItemByID(std::int32_t id);
    const CObjData* ItemByID(std::int32_t id) const;
    // Removes the record at 1-based position i (nothing outside 1 .. Count).
    void Remove(std::int32_t i);
    // Removes the first record with that id (the 3D view is not touched).
    void DeleteData(std::int32_t id);
    void Leeren() { objekte_.clear(); }
    auto begin() { return objekte_.begin(); }
    auto end() { return objekte_.end(); }
    auto begin() const { return objekte_.begin(); }
    auto end() const { return objekte_.end(); }

    // Inserts every record into preview at its place, turned about Z, X, Y and sized to its
    // extents; each record gets the new id (-1 when the file was refused; the record stays).
    // With the furnishing mode on every shown object is made selectable.
    void Anzeigen(O2CPlayer* preview);
    // Gives the objects marked for it the conservatory's current materials as textures.
    void TexturenAktualisieren(O2CPlayer* preview);

    bool isSelektierbar(std::int32_t id) const { return feld(id, &CObjData::Selektierbar); }
    bool isDrehbar(std::int32_t id) const { return feld(id, &CObjData::Drehbar); }
    bool isSkalierbar(std::int32_t id) const { return feld(id, &CObjData::Skalierbar); }
    bool isLoeschbar(std::int32_t id) const { return feld(id, &CObjData::Loeschbar); }
    bool SollAufErdeFallen(std::int32_t id) const { return feld(id, &CObjData::AufErdeFallen); }
    void SetWZ(std::int32_t id, double w) { setze(id, &CObjData::wz, w); }
    void SetWY(std::int32_t id, double w) { setze(id, &CObjData::wy, w); }
    void SetWX(std::int32_t id, double w) { setze(id, &CObjData::wx, w); }
    double GetWZ(std::int32_t id) const { return feld(id, &CObjData::wz); }
    double GetWY(std::int32_t id) const { return feld(id, &CObjData::wy); }
    double GetWX(std::int32_t id) const { return feld(id, &CObjData::wx); }
    void SetdZ(std::int32_t id, double d) { setze(id, &CObjData::dz, d); }
    void SetdY(std::int32_t id, double d) { setze(id, &CObjData::dy, d); }
    void SetdX(std::int32_t id, double d) { setze(id, &CObjData::dx, d); }
    double GetdZ(std::int32_t id) const { return feld(id, &CObjData::dz); }
    double GetdY(std::int32_t id) const { return feld(id, &CObjData::dy); }
    double GetdX(std::int32_t id) const { return feld(id, &CObjData::dx); }
    double GetX(std::int32_t id) const { return feld(id, &CObjData::X); }
    double Gety(std::int32_t id) const { return feld(id, &CObjData::Y); }
    double Getz(std::int32_t id) const { return feld(id, &CObjData::Z); }

private:
    template <class T>
    T feld(std::int32_t id, T CObjData::*f) const
    {
        const CObjData* o = ItemByID(id);
        return o ? o->*f : T{};
    }
    template <class T>
    void setze(std::int32_t id, T CObjData::*f, T wert)
    {
        if (CObjData* o = ItemByID(id)) o->*f = wert;
    }

    // A list, so that a record handed out by Add or ItemByID stays valid while others are added.
    std::list<CObjData> objekte_;
};
