#pragma once

#include <string>
#include <vector>

#include "engine/anim/ModelPose.h"

namespace engine {

enum class AnimationWrap {
  Loop,  // cycles until the state changes
  Once,  // plays through, then the animator moves on
  Hold,  // plays through and keeps its last pose until a trigger moves it on
};

// A named moment of a clip, at a fraction of its length.
struct AnimationEventKey {
  float time01 = 0.0f;
  std::string name;
};

// A procedural clip: a function from the clip's progress (0…1) to a pose, plus its events.
class AnimationClip {
 public:
  using PoseFunction = void (*)(float time01, ModelPose& out);

  AnimationClip(std::string name, float length, AnimationWrap wrap, PoseFunction pose,
                std::vector<AnimationEventKey> events = {});

  const std::string& name() const { return _name; }
  // Seconds per cycle at animator speed 1.
  float length() const { return _length; }
  AnimationWrap wrap() const { return _wrap; }
  bool loops() const { return _wrap == AnimationWrap::Loop; }
  // Sorted by time.
  const std::vector<AnimationEventKey>& events() const { return _events; }
  void Sample(float time01, ModelPose& out) const;

 private:
  std::string _name;
  float _length;
  AnimationWrap _wrap;
  PoseFunction _pose;
  std::vector<AnimationEventKey> _events;
};

}  // namespace engine
