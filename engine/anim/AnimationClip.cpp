/*
 * Builds a clip with a positive length and ordered events, and samples its pose function on
 * request.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// A zero or negative length becomes 1, since the animator divides by it.
AnimationClip::AnimationClip(std::string name, float length, AnimationWrap wrap, PoseFunction pose,
                             std::vector<AnimationEventKey> events)
    : _name(std::move(name)),
      _length(length > 0.0f ? length : 1.0f),
      _wrap(wrap),
      _pose(pose),
      _events(std::move(events)) {
  std::sort(_events.begin(), _events.end(),
            [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time01 < b.time01; });
}

// Clearing first lets a pose function set only the parts it moves.
void AnimationClip::Sample(float time01, ModelPose& out) const {
  out.Clear();
  if (_pose) _pose(time01, out);
}

}  // namespace engine
