#pragma once
// Small operations on primitives shared by the mesh constructor and the object files.
#include "platform/player/PlayerScene.h"

namespace o2c {

// Averages the normals of corners at the same place whose faces meet at less than 60 degrees,
// so round profiles shade smoothly while their sharp edges stay sharp.
void smoothNormals(Primitive& prim);

// Gives every triangle corner its face's normal where the corners have none (all zero).
void fillFlatNormals(Primitive& prim);

// The outline edges of a triangle mesh from elsewhere: edges used by one triangle only, and edges
// where two triangles meet at more than 25 degrees.
void computeFeatureEdges(Primitive& prim);

} // namespace o2c
