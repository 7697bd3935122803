/*
 * Carries out the furnishing-mode commands on the player's current object and keeps the player's
 * scene and the furniture records in objekte_ in step. Each command picks its object through
 * zuBearbeiten and lets erlaubt test a changed copy of the record against pruefung_. Only after
 * that does it remove the box, change the player object and the record, and draw the box again
 * through SetBoundingBox. idBoundingBox_ refers to the window's own box id, so both box methods
 * keep that shared value current. The camera callbacks are called before and after the box is
 * inserted.
 */
#include "scene/Objektbefehle.h"

#include "core/FunktionenUebersetzung.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2CPlayer.h"
#include "scene/ColObjData.h"

#include <functional>

Objektbefehle::Objektbefehle(O2CPlayer& player, ColObjData& objekte, std::int32_t& idBoundingBox, std::string boxDatei,
                             Kamera kamera, Pruefung pruefung)
    : player_(player), objekte_(objekte), idBoundingBox_(idBoundingBox), boxDatei_(std::move(boxDatei)),
      kamera_(std::move(kamera)), pruefung_(std::move(pruefung))
{
}

bool Objektbefehle::erlaubt(std::int32_t id, const std::function<void(CObjData&)>& aenderung, const char* was)
{
    meldung_.clear();
    const CObjData* o = objekte_.ItemByID(id);
    // With no record the answer is false; with a record but no check it is true, and aenderung is
    // never called.
    if (!o || !pruefung_) return o != nullptr;
    // The change runs on a copy, so a refusal leaves the stored record as it was.
    CObjData neu = *o;
    aenderung(neu);
    const std::string fehler = pruefung_(neu);
    if (fehler.empty()) return true;
    meldung_ = Funktionen::Uebersetze(was) + " " + fehler;
    return false;
}

void Objektbefehle::SetBoundingBox(std::int32_t index)
{
    if (kamera_.Speichern) kamera_.Speichern();
    if (index <= 0 || !player_.ObjectExists(index)) return;
    float x = 0, y = 0, z = 0;
    player_.GetObjectPosition(index, x, y, z);
    // The old box is deleted before the new one is inserted, so idBoundingBox_ only ever names one
    // drawn box.
    KillBoundingBox();
    double bx = 0, by = 0, bz = 0;
    // A failed insertion, an id below 1, is stored as 0, which means no box.
    idBoundingBox_ = std::max(0, O2CLIB::ObjektEinfuegen(player_, boxDatei_, x, y, z, 0, 0, 0, 0, 0, 0, bx, by, bz));
    if (idBoundingBox_ > 0) {
        // The box file is the unit cube: turned like the object (its X turn is not shown) and
        // stretched to its extents with a little room.
        player_.ObjectRotate(0, 1, 0, float(objekte_.GetWY(index)));
        player_.ObjectRotate2(0, 0, 1, float(objekte_.GetWZ(index)));
        // Stored extents of 2, 1 and 0.5 scale the unit box to 2.04, 1.02 and 0.51.
        player_.ObjectScale(float(1.02 * objekte_.GetdX(index)), float(1.02 * objekte_.GetdY(index)),
                            float(1.02 * objekte_.GetdZ(index)));
    }
    // Whatever the insertion made current, index ends as the current object.
    player_.CurrentObject(index);
    if (kamera_.Laden) kamera_.Laden();
}

void Objektbefehle::KillBoundingBox()
{
    if (idBoundingBox_ <= 0) return;
    // ObjectDelete acts on the current object, so the box is made current for the delete and the
    // earlier current object is restored afterwards.
    const std::int32_t aktuell = player_.CurrentObject();
    player_.CurrentObject(idBoundingBox_);
    player_.ObjectDelete();
    idBoundingBox_ = 0;
    player_.CurrentObject(aktuell);
}

std::int32_t Objektbefehle::zuBearbeiten(bool (ColObjData::*erlaubt)(std::int32_t) const) const
{
    const std::int32_t id = player_.CurrentObject();
    // The permission is a ColObjData predicate such as isDrehbar; an id of 0, meaning no current
    // object, is never tested.
    return id != 0 && (objekte_.*erlaubt)(id) ? id : 0;
}

bool Objektbefehle::Drehen(double a)
{
    const std::int32_t id = zuBearbeiten(&ColObjData::isDrehbar);
    if (!id || !erlaubt(id, [a](CObjData& o) { o.wz += a; }, "Das Objekt kann so nicht gedreht werden:")) return false;
    KillBoundingBox();
    // The player turns by the delta on top of the present pose, and the record adds the same a to
    // wz, so both stay in step.
    player_.ObjectRotate2(0, 0, 1, float(a));
    objekte_.SetWZ(id, objekte_.GetWZ(id) + a);
    SetBoundingBox(id);
    return true;
}

bool Objektbefehle::Kippen(double b)
{
    const std::int32_t id = zuBearbeiten(&ColObjData::isDrehbar);
    if (!id || !erlaubt(id, [b](CObjData& o) { o.wy += b; }, "Das Objekt kann so nicht gekippt werden:")) return false;
    KillBoundingBox();
    // erlaubt returns true only for an existing record, so this record exists. Its tilt is raised
    // first, and lageAnwenden then rebuilds the whole pose from it, so the tilt comes after the Z
    // turn instead of on top of the present pose.
    CObjData& o = *objekte_.ItemByID(id);
    o.wy += b;
    lageAnwenden(o);
    SetBoundingBox(id);
    return true;
}

void Objektbefehle::lageAnwenden(const CObjData& o)
{
    // The transform is built anew from the record in a fixed order: move, Z turn, Y tilt, then
    // scale.
    player_.ObjectResetTransform();
    player_.ObjectTranslate(float(o.X), float(o.Y), float(o.Z));
    player_.ObjectRotate2(0, 0, 1, float(o.wz));
    player_.ObjectRotate(0, 1, 0, float(o.wy));
    // A flat object has no extent along one axis: that axis keeps its scale (a factor of 0
    // leaves it as it is) instead of an infinite one.
    const auto faktor = [](double soll, float ist) { return ist > 0 ? float(soll / ist) : 0.0f; };
    // Each factor is the stored extent over the extent the player reports; a stored dx of 2 over a
    // reported 0.5 gives 4.
    player_.ObjectScale(faktor(o.dx, player_.ObjectGetExtendX(false)), faktor(o.dy, player_.ObjectGetExtendY(false)),
                        faktor(o.dz, player_.ObjectGetExtendZ(false)));
}

bool Objektbefehle::skalieren(double fx, double fy, double fz)
{
    const std::int32_t id = zuBearbeiten(&ColObjData::isSkalierbar);
    // The check sees the multiplied extents; for Groesser(Breite) a dy of 1.0 becomes 1.1.
    const auto strecken = [=](CObjData& o) { o.dx *= fx, o.dy *= fy, o.dz *= fz; };
    if (!id || !erlaubt(id, strecken, "Das Objekt kann nicht weiter in dieser Richtung verändert werden:")) return false;
    KillBoundingBox();
    // The player scales relative to its present scale, and the stored extents are multiplied by
    // the same factors.
    player_.ObjectScale(float(fx), float(fy), float(fz));
    objekte_.SetdX(id, objekte_.GetdX(id) * fx);
    objekte_.SetdY(id, objekte_.GetdY(id) * fy);
    objekte_.SetdZ(id, objekte_.GetdZ(id) * fz);
    SetBoundingBox(id);
    return true;
}

bool Objektbefehle::Groesser(Richtung r)
{
    switch (r) {
    // Breite scales Y and Tiefe scales X. On depth, Groesser and then Kleiner return to the start.
    // On width, 1.1 · 1/1.05 ≈ 1.048 remains.
    case Richtung::Breite: return skalieren(1, 1.1, 1);
    case Richtung::Tiefe: return skalieren(1.05, 1, 1);
    case Richtung::Hoehe: return skalieren(1, 1, 1.1);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

bool Objektbefehle::Kleiner(Richtung r)
{
    switch (r) {
    case Richtung::Breite: return skalieren(1, 1 / 1.05, 1);
    case Richtung::Tiefe: return skalieren(1 / 1.05, 1, 1);
    case Richtung::Hoehe: return skalieren(1, 1, 1 / 1.1);
    }
    return false;
}

bool Objektbefehle::Loeschen()
{
    const std::int32_t id = zuBearbeiten(&ColObjData::isLoeschbar);
    if (!id) return false;
    KillBoundingBox();
    // The box goes first, then the record, then the player object, which must be made current to
    // be deleted.
    objekte_.DeleteData(id);
    player_.CurrentObject(id);
    player_.ObjectDelete();
    player_.CurrentObject(0);
    return true;
}

void Objektbefehle::Angeklickt(std::int32_t id)
{
    if (id <= 0 || !objekte_.isSelektierbar(id)) return;
    player_.CurrentObject(id);
    SetBoundingBox(id);
}

bool Objektbefehle::Verschoben(std::int32_t id, std::int32_t code, bool modus)
{
    // Code 0 only removes the box; any code other than 0 and 1 does nothing.
    if (code == 0) {
        KillBoundingBox();
        return false;
    }
    if (code != 1) return false;
    CObjData* o = objekte_.ItemByID(id);
    if (o && o->AufErdeFallen && player_.ObjectExists(id)) {
        // The move is along the object's own scaled Z: b metres are b·e/d of its own units.
        player_.CurrentObject(id);
        const double e = player_.ObjectGetExtendZ(false), d = o->dz;
        if (e > 0 && d > 0) {
            // b is the height of the object's bottom, taking Z as its centre. With Z 1.5, d 1 and
            // e 2, b is 1, and the object moves by −2 of its own units.
            const double b = player_.GetObjectZ(id) - d / 2;
            player_.ObjectTranslate(0, 0, float(-b * e / d));
        }
    }
    bool gespeichert = false;
    if (o && player_.ObjectExists(id)) {
        // The position is read after the drop, so the stored place includes it.
        const double x = player_.GetObjectX(id), y = player_.GetObjectY(id), z = player_.GetObjectZ(id);
        gespeichert = erlaubt(id, [&](CObjData& neu) { neu.X = x, neu.Y = y, neu.Z = z; },
                              "Das Objekt kann nicht dorthin verschoben werden:");
        if (gespeichert) {
            // o points into objekte_, so the stored record itself is updated.
            o->X = x, o->Y = y, o->Z = z;
        } else {
            // A drag along the ground seen from the edge reaches any distance: the object goes
            // back to the place its record keeps.
            player_.CurrentObject(id);
            // lageAnwenden acts on the current object, which is id.
            lageAnwenden(*o);
        }
    }
    // In the mode the box is drawn again, even after a refused move.
    if (modus) SetBoundingBox(id);
    return gespeichert;
}

void Objektbefehle::ModusBeginnen()
{
    // Flags 33 make each furniture object selectable; ModusBeenden sets them back to 0.
    for (const auto& o : objekte_) player_.SetObjectFlags(o.ID, 33);
    // Item counts from 1, so this is the first record.
    if (objekte_.Count() > 0) SetBoundingBox(objekte_.Item(1)->ID);
}

void Objektbefehle::ModusBeenden()
{
    KillBoundingBox();
    for (const auto& o : objekte_) player_.SetObjectFlags(o.ID, 0);
}

std::string Objektbefehle::Einfuegen(const std::string& datei, const std::string& katalogDatei,
                                     const std::string& dateiname, const std::string& kategorie)
{
    // A catalogue entry with a number outside its bounds is mended first: nothing is inserted.
    CObjData katalog;
    // The catalogue is read before the player is touched, so a bad entry inserts nothing.
    if (auto fehler = katalog.FuelleAusIni(katalogDatei, dateiname); !fehler.empty())
        return fehler + " " + Funktionen::Uebersetze("Bitte berichtigen Sie den Eintrag; das Objekt wurde nicht eingefügt.");
    if (kamera_.Speichern) kamera_.Speichern();
    double sx = 0, sy = 0, sz = 0;
    const std::int32_t id = O2CLIB::ObjektEinfuegen(player_, datei, 0, 0, O2CLIB::AufDenBoden, 0, 0, 0, 0, 0, 0, sx, sy, sz);
    if (id < 1) {
        // The player's last error is added in brackets only when it is not empty.
        const std::string grund = player_.LetzterFehler();
        return Funktionen::Uebersetze("Das Objekt kann nicht geladen werden:") + " " + datei +
               (grund.empty() ? "" : " (" + grund + ")");
    }
    CObjData& o = objekte_.Add(datei, id);
    // The catalogue copy takes the file name and id from the new record and then replaces it
    // whole, so the catalogue's values win for every other member.
    katalog.Dateiname = o.Dateiname, katalog.ID = o.ID, katalog.Kategorie = kategorie;
    o = katalog;
    // The height is read back after the player has set the object on the ground; the extents are
    // read with the object current.
    o.Z = player_.GetObjectZ(id);
    player_.CurrentObject(id);
    o.dx = player_.ObjectGetExtendX(false);
    o.dy = player_.ObjectGetExtendY(false);
    o.dz = player_.ObjectGetExtendZ(false);
    player_.SetObjectFlags(id, 33);
    SetBoundingBox(id);
    if (kamera_.Laden) kamera_.Laden();
    objekte_.TexturenAktualisieren(&player_);
    return {};
}
