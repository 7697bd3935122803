#pragma once
// What one picture of a player's scene draws: the objects drawn, the camera, the box of the
// visible scene, the background and the display mode.
//
// A copy (copyOf) lives on its own: meshes and pictures, which never change once made, are
// shared; each object's placement and material values are copied. A picture drawn from it on
// another thread is the scene as it stood when the copy was taken, whatever the player's owner
// does to the player meanwhile (a camera put back when the window is activated, objects hidden,
// built or deleted), and the meshes and pictures it draws stay alive until it is done.
// A borrowed one (borrowedFrom) points into the player: for a picture drawn while the player
// stays as it is.
#include "platform/player/PlayerScene.h"

#include <cstdint>
#include <memory>
#include <vector>

class O2CPlayer;

namespace o2c {

class SceneSnapshot {
public:
    static std::shared_ptr<const SceneSnapshot> copyOf(const O2CPlayer& player);
    static SceneSnapshot borrowedFrom(const O2CPlayer& player);
    // A copy's object list points into its own objects: it stays where it was made.
    SceneSnapshot(const SceneSnapshot&) = delete;
    SceneSnapshot& operator=(const SceneSnapshot&) = delete;

    // The visible objects with a mesh to draw, in the player's order.
    const std::vector<const SceneObject*>& objects() const { return objects_; }
    const Camera& camera() const { return camera_; }
    // The box around the visible objects (O2CPlayer::SceneBox).
    const Box& sceneBox() const { return sceneBox_; }
    std::int32_t backColor() const { return backColor_; }
    const std::shared_ptr<const Texture>& backPicture() const { return backPicture_; }
    std::int32_t displayMode() const { return displayMode_; }

private:
    SceneSnapshot(const O2CPlayer& player);

    std::vector<const SceneObject*> objects_;
    Camera camera_;
    Box sceneBox_;
    std::int32_t backColor_ = 0;
    std::shared_ptr<const Texture> backPicture_;
    std::int32_t displayMode_ = 3;
    // A copy's own objects and material values (objects_ points at them).
    std::vector<SceneObject> ownObjects_;
    std::vector<Material> ownMaterials_;
};

// An object the scene's pictures show.
inline bool drawnObject(const SceneObject& object)
{
    return object.visible && object.mesh && !object.mesh->primitives.empty();
}

} // namespace o2c
