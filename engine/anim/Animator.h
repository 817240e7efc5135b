#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/ModelPose.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AnimatorController;
struct AnimatorState;
template <class C>
class ComponentFields;

// Plays a controller's procedural clips on the model it sits on, moving the model's named
// parts (see ModelPart) relative to their rest pose, and announces the clips' events to the
// components of its object through OnAnimationEvent. Advances in game time × speed.
class Animator : public Component {
 public:
  // After every behaviour's update, so parameters set this frame already count.
  static constexpr int EXECUTION_ORDER = 1000;
  // State changes blend from the old pose over this long.
  static constexpr float CROSSFADE_SECONDS = 0.1f;

  Animator();
  // A copy takes the settings; parameters and playback start afresh, parts are found again.
  Animator(const Animator& other);
  // Scene fields: speed, motionScale. Scene files can name Animator once RegisterAnimSceneTypes
  // has run.
  static void Describe(ComponentFields<Animator>& fields);

  const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
  void SetController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return _speed; }
  // Negative speeds are taken as 0 (frozen).
  void SetSpeed(float speed);
  // Scales the clips' moves (not their turns) to the model's size.
  float motionScale() const { return _motionScale; }
  void SetMotionScale(float scale) { _motionScale = scale; }
  // 0: the pose is written every frame. Above 0: only while a sphere of this radius around the
  // object is in the main camera's view; the clips and their events go on unseen, so the pose
  // is right again the frame it comes into view.
  float cullingRadius() const { return _cullingRadius; }
  void SetCullingRadius(float radius) { _cullingRadius = std::max(radius, 0.0f); }

  // Bools hold; triggers stay set until a state change consumes them or they are reset.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // The state playing now, and how far into its clip (0…1; loops start over at each cycle).
  const std::string& currentState() const;
  float normalizedTime() const { return _time01; }
  // Finds the parts again (after the model was rebuilt) and takes their current pose as rest.
  void Rebind();

 protected:
  void Awake() override;
  void Update() override;

 private:
  using Params = std::vector<std::pair<std::string, bool>>;
  static bool* Find(Params& params, std::string_view name);
  static bool Get(const Params& params, std::string_view name);

  void Evaluate();
  void Enter(int state, bool byFlag);
  void Advance(float seconds);
  void FireEvents(const AnimatorState& state, float from01, float to01);
  void ApplyPose();
  void RestorePose();
  bool Seen() const;

  std::shared_ptr<const AnimatorController> _controller;
  float _speed = 1.0f;
  float _motionScale = 1.0f;
  float _cullingRadius = 0.0f;

  Params _bools;
  Params _triggers;
  int _current = -1;
  bool _enteredByFlag = false;
  float _time01 = 0.0f;
  int _previous = -1;
  float _previousTime01 = 0.0f;
  float _blend = 1.0f;

  struct Bound {
    Ref<Transform> part;
    Vector3 restPosition;
    Quaternion restRotation;
  };
  std::array<Bound, MODEL_PART_COUNT> _parts{};
  bool _bound = false;
  ModelPose _pose, _previousPose, _blended;
};

}  // namespace engine
