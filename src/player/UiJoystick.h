#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GestureRecognizer;
class Image;
class PanGesture;
}  // namespace engine

namespace Vantor {

// A joystick drawn wherever the thumb comes down: a one-finger drag anywhere on the screen gives
// a deflection (1 at MAX_DISTANCE reference pixels) and a phase.
class UiJoystick : public VtBehaviour {
 public:
  enum class e_Action : int32_t { BEGAN = 0, EXECUTING = 1, ENDED = 2 };
  using MoveEvent = engine::Event<engine::Vector2, e_Action>;

  static constexpr float MAX_DISTANCE = 200.0f;

  UiJoystick() = default;
  // A copy takes the settings; it makes its own recogniser when created.
  UiJoystick(const UiJoystick& other);

  static void Describe(engine::ComponentFields<UiJoystick>& f);

  bool isStatic = false;
  engine::Ref<engine::Image> iBg;
  engine::Ref<engine::Image> iPoint;
  MoveEvent onMove;
  MoveEvent onMoveV3;

  const std::shared_ptr<engine::PanGesture>& pan() const { return _pan; }
  float GetMaxDistance() const;
  void UpdateUI(e_Action action);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPan(engine::GestureRecognizer& gesture);

  std::shared_ptr<engine::PanGesture> _pan;
  bool _isPan = false;
  engine::Vector2 _startPos;
  engine::Vector2 _pos;
};

}  // namespace Vantor
