#pragma once

#include <memory>

#include "src/core/VtBehaviour.h"
#include "src/levels/MenumapScript.h"

namespace engine {
template <class C>
class ComponentFields;
class Prefab;
}  // namespace engine

namespace Vantor {

// Gives its object a marker on the world map of the variant the player sees, for as long as it
// is enabled.
class MinimapUiElement : public VtBehaviour {
 public:
  // Scene values.
  std::shared_ptr<engine::Prefab> UIPrefab;
  float scalingUI = 1.0f;
  MenumapScript::EntityType type = MenumapScript::EntityType::Static;
  // Shown on the camera map only (the fixed map's picture does not cover it).
  bool isNewAddedToMinimap = false;

  static void Describe(engine::ComponentFields<MinimapUiElement>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The panel of the variant the A/B sample picks; null before the game is there.
  MenumapScript* Panel() const;
  bool NotOnThisMap() const;
};

}  // namespace Vantor
