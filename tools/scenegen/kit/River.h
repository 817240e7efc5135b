#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenegen {

struct Kit;

// A stretch of river of size x by z: a still surface the swimmers detect, its water and its flow.
engine::GameObject* BuildRiverPiece(Kit& kit, engine::Scene& scene, engine::Vector3 size);

}  // namespace scenegen
