/*
 * Captures a player's scene for one picture: the constructor takes the camera, box, background and
 * display mode, and lists the drawn objects as pointers into the player. copyOf then points each
 * entry at its own copy of the object instead, sharing meshes and textures but copying material
 * values, so the copy no longer depends on the player.
 */
#include "platform/player/SceneSnapshot.h"

#include "platform/player/O2CPlayer.h"

namespace o2c {

SceneSnapshot::SceneSnapshot(const O2CPlayer& player)
    : camera_(player.camera()), sceneBox_(player.SceneBox()), backColor_(player.BackColor()),
      backPicture_(player.backPicture()), displayMode_(player.DisplayMode())
{
    objects_.reserve(player.objects().size());
    for (const auto& [id, obj] : player.objects())
        if (drawnObject(*obj)) objects_.push_back(obj.get());
}

SceneSnapshot SceneSnapshot::borrowedFrom(const O2CPlayer& player) { return SceneSnapshot(player); }

std::shared_ptr<const SceneSnapshot> SceneSnapshot::copyOf(const O2CPlayer& player)
{
    // The constructor is private, which make_shared cannot reach, hence the plain new.
    std::shared_ptr<SceneSnapshot> kopie(new SceneSnapshot(player));
    std::size_t materialien = 0;
    for (const SceneObject* o : kopie->objects_) materialien += o->materials.size();
    // Reserved whole: the copies point into both.
    kopie->ownObjects_.reserve(kopie->objects_.size());
    kopie->ownMaterials_.reserve(materialien);
    for (const SceneObject*& o : kopie->objects_) {
        SceneObject& c = kopie->ownObjects_.emplace_back();
        c.id = o->id;
        c.mesh = o->mesh;
        c.localBounds = o->localBounds;
        c.textures = o->textures;
        c.transform = o->transform;
        c.visible = o->visible;
        c.flags = o->flags;
        c.materials.reserve(o->materials.size());
        for (const auto& m : o->materials) {
            if (!m) {
                c.materials.emplace_back();
                continue;
            }
            // The values live as long as the copy: a pointer that owns nothing.
            Material& wert = kopie->ownMaterials_.emplace_back(*m);
            // Aliasing constructor: an empty owner and a pointer to the copied values in
            // ownMaterials_, which the reserve keeps from moving.
            c.materials.emplace_back(std::shared_ptr<Material>(), &wert);
        }
        o = &c;
    }
    return kopie;
}

} // namespace o2c
