#pragma once
// Object files read once and handed out as fresh objects: the program loads the same hinge,
// handle and sphere files many times per rebuild. Meshes and pictures are shared (never changed
// in place); materials and texture slots are copied, as every object owns its own.
#include "platform/player/PlayerScene.h"

#include <memory>
#include <string>

namespace o2c::ObjectFileCache {

// A new object from the file (merged into one mesh); nullptr and a German message on failure.
std::unique_ptr<SceneObject> load(const std::string& file, std::string& error);

// An independent copy of an object (shared mesh and pictures, own materials).
std::unique_ptr<SceneObject> copyObject(const SceneObject& obj);

} // namespace o2c::ObjectFileCache
