#pragma once

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Vantor {

// The HUD arrow pointing from the beaver towards a target in the world: hidden close by, larger
// as the beaver closes in, pulsing while it has a target.
class TargetIndicator : public VtBehaviour {
 public:
  static inline float MIN_DIST_TO_TARGET = 5.0f;
  static inline float MAX_DIST_TO_TARGET = 30.0f;
  static constexpr float PULSE_SCALE = 1.2f;
  static constexpr float PULSE_SECONDS = 0.75f;

  // Scene values: the widget (its first child is the arrow) and the icon it shows.
  engine::Ref<engine::GameObject> _indicator;
  engine::Ref<engine::Image> _icon;

  static void Describe(engine::ComponentFields<TargetIndicator>& f);

  // Null clears the target and hides the widget.
  void ShowTarget(engine::Transform* target);
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  // For every indicator, for the rest of the run.
  static void SetMinDistance(float dist) { MIN_DIST_TO_TARGET = dist; }
  engine::Transform* target() const { return _target.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::Transform> _arrow;
  engine::Vector3 _arrowOffset;
};

}  // namespace Vantor
