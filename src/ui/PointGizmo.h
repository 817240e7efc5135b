#pragma once

#include "engine/core/Color.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Marks a point in scene data with a radius and colour for whoever reads the files; the game
// draws nothing for it.
class PointGizmo : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<PointGizmo>& f);

 public:  // scene data
  float _radius = 0.5f;
  engine::Color _color{1.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Vantor
