#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenegen {

struct Kit;

// A stretch of river of size x by z: its water and flow, and under the water the surface the
// swimmers detect.
engine::GameObject* BuildRiverPiece(Kit& kit, engine::Scene& scene, engine::Vector3 size);

}  // namespace scenegen
