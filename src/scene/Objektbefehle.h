#pragma once
// What the furnishing mode does with the furniture in the 3D view: the box around the chosen
// object, picking and dragging, inserting from the catalogue, and the commands that turn, tilt,
// stretch and delete the player's current object. The main window's handlers read their input
// boxes and forward here; tests drive it on a headless player.
#include <cstdint>
#include <functional>
#include <string>

class CObjData;
class ColObjData;
class O2CPlayer;

class Objektbefehle {
public:
    // Saves and restores the view's camera around the box's insertion (may be empty).
    struct Kamera {
        std::function<void()> Speichern, Laden;
    };
    // What the model lets a furniture record keep: "" when it may, else the German reason naming
    // the member and its bounds. The program passes the model's bounds; empty takes any record.
    using Pruefung = std::function<std::string(const CObjData&)>;
    // idBoundingBox is the window's record of the box object (0: none); boxDatei its object file.
    Objektbefehle(O2CPlayer& player, ColObjData& objekte, std::int32_t& idBoundingBox, std::string boxDatei,
                  Kamera kamera = {}, Pruefung pruefung = {});

    // Draws the box around object index, turned like it about Y and Z and 2 % larger than its
    // stored extents, and leaves index the current object. Nothing for an id ≤ 0 or one that
    // is not in the view.
    void SetBoundingBox(std::int32_t index);
    // Removes the box; the current object stays what it was.
    void KillBoundingBox();

    // The object commands act on the player's current object when it is furniture with the
    // permission the command needs; they return false (and change nothing) otherwise. A turn,
    // tilt or stretch that would leave the record outside what the check allows is refused too:
    // nothing changes and Meldung says why.
    // Turns by a degrees about the vertical axis on top of the present pose.
    bool Drehen(double a);
    // Adds b to the tilt about Y and applies position, Z turn, tilt and extents anew.
    bool Kippen(double b);
    enum class Richtung { Breite, Tiefe, Hoehe };
    // Width grows by 1.1 and shrinks by 1.05, depth by 1.05 both ways, height by 1.1 both ways.
    bool Groesser(Richtung r);
    bool Kleiner(Richtung r);
    // Removes record and object; no object is current afterwards.
    bool Loeschen();
    // Why the last command was refused by the check; "" when it was not.
    const std::string& Meldung() const { return meldung_; }

    // A click in the furnishing mode: a selectable object becomes current with its box.
    void Angeklickt(std::int32_t id);
    // A drag: code 0 (begins) removes the box; code 1 (ended) sets an object that falls to the
    // ground down onto it, draws the box again in the mode and stores the new position. True
    // when a furniture object's stored position was set (the conservatory changed). A position
    // the check refuses is not stored: the object goes back to its stored place and Meldung
    // says why.
    bool Verschoben(std::int32_t id, std::int32_t code, bool modus);

    // Entering the mode: every furniture object selectable, the box around the first one.
    void ModusBeginnen();
    // Leaving it: the box removed, no furniture selectable.
    void ModusBeenden();

    // Inserts the object file standing on the ground at the origin, appends its record filled
    // from the catalogue (katalogDatei, section dateiname) with category kategorie, its height
    // and extents read back, makes it selectable with its box and gives the marked objects the
    // conservatory's materials. A file the view cannot load, or a catalogue entry with a number
    // outside its bounds, gets no record: the German message naming it is returned ("" on
    // success).
    std::string Einfuegen(const std::string& datei, const std::string& katalogDatei, const std::string& dateiname,
                          const std::string& kategorie);

private:
    // The current object when it is furniture with the permission; 0 otherwise.
    std::int32_t zuBearbeiten(bool (ColObjData::*erlaubt)(std::int32_t) const) const;
    bool skalieren(double fx, double fy, double fz);
    // Places the current object as its record says: position, Z turn, tilt and extents.
    void lageAnwenden(const CObjData& o);
    // The record of id as the change would leave it, checked; false (with meldung_) when refused.
    bool erlaubt(std::int32_t id, const std::function<void(CObjData&)>& aenderung, const char* was);

    O2CPlayer& player_;
    ColObjData& objekte_;
    std::int32_t& idBoundingBox_;
    std::string boxDatei_;
    Kamera kamera_;
    Pruefung pruefung_;
    std::string meldung_;
};
