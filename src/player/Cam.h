#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/CameraView.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Camera;
class Transform;
}  // namespace engine

namespace Vantor {

class Character;

// The camera rig: follows the beaver and glides to the placement of the current view. While the
// dam view is on, other view requests wait in _next_view.
class Cam : public VtBehaviour {
 public:
  static constexpr engine::Vector3 DELTA_LEFT_GROTTO{4.0f, 0.0f, 3.0f};
  static constexpr engine::Vector3 DELTA_RIGHT_GROTTO{-4.0f, 0.0f, 3.0f};
  static constexpr float FOLLOW_SMOOTH_TIME = 0.1f;
  static constexpr float DAM_SMOOTH_TIME = 0.5f;
  static constexpr float TURN_RATE = 3.0f;
  static constexpr float NEW_POS_LIFT = 2.0f;
  static constexpr float NEW_POS_SECONDS = 1.0f;

  static void Describe(engine::ComponentFields<Cam>& f);

  engine::Ref<engine::Camera> vtCamera;
  engine::Ref<engine::Camera> worldCamera;
  engine::Ref<engine::Transform> target;
  engine::Ref<Character> chara;
  CameraView _view = CameraView::Player;
  CameraView _next_view = CameraView::Player;

  void Reset();
  void MoveToPlayer();
  void ChangeView(CameraView view, engine::Transform& viewpoint);
  void ChangeView(CameraView view, bool force);
  void ChangeViewNext() { _view = _next_view; }
  // The request rule, without the step that remembers where to return after the dam view.
  void RequestView(CameraView view);
  void SetNewPos(engine::Vector3 newPos);
  engine::Vector3 delta() const { return _delta; }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Vector3 _delta;
  engine::Vector3 _delta_left_grotto;
  engine::Vector3 _delta_right_grotto;
  engine::Vector3 _velocity;
  engine::Ref<engine::Transform> _temp_viewpoint;
};

}  // namespace Vantor
