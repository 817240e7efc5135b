#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "src/core/VtBehaviour.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Vantor {

// Colour flashes on materials: to a colour (keeping the material's alpha), held a while, then back.
// The waits belong to this component.
class ColorChanger : public VtBehaviour {
 public:
  // transitionTime 0: at once, and back at once after duration. Otherwise a fade there and, after
  // duration, a fade back twice as slow. duration <= 0: no way back.
  void ChangeColor(std::shared_ptr<engine::Material> m, engine::Color c, float transitionTime, float duration);
  // Every material of the renderer becomes its own copy first, so shared materials stay as they are.
  void ChangeColors(engine::MeshRenderer& renderer, engine::Color c, float transitionTime, float duration);
  void ChangeColorRec(engine::Color c, float transitionTime, float duration);
  void ChangeColorRecFrom(engine::Transform& t, engine::Color c, float transitionTime, float duration);
  static void SetMatRec(engine::Transform& t, const std::shared_ptr<engine::Material>& m);
};

}  // namespace Vantor
