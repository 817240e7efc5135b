#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vantor {

// How a broken breakable's model leaves: a tree topples away from the blow, bounces and sinks
// into the ground; a rock or crystal shudders and slumps into rubble. It plays on a copy of the
// model, so the breakable itself is broken at once and nothing of the fall is ever saved.
enum class CollapseStyle : int32_t { Vanish = 0, Fall = 1, Crumble = 2 };

inline constexpr int COLLAPSE_STYLE_COUNT = 3;
// As scene and data files spell them.
inline constexpr const char* COLLAPSE_STYLE_NAMES[COLLAPSE_STYLE_COUNT] = {"Vanish", "Fall", "Crumble"};

namespace Collapse {

inline constexpr float FALL_SECONDS = 2.0f;
inline constexpr float CRUMBLE_SECONDS = 0.9f;

float Seconds(CollapseStyle style);
// A copy of model under parent that plays the style and is gone after its seconds; null for
// Vanish. from: where the blow came from (a tree falls away from it).
engine::GameObject* Play(CollapseStyle style, const engine::Transform& model, engine::Transform* parent,
                         engine::Vector3 from);

}  // namespace Collapse
}  // namespace Vantor
