#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;

// One state of an animator: a clip, entered by a trigger, held by a bool, or both.
struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;
  std::string trigger;  // consumed when it moves the animator here
  std::string flag;     // the bool that keeps the animator here while true
};

// The states of an animator in priority order: a set trigger enters its state from anywhere
// (the first such state wins and consumes its trigger); once a one-shot clip has played out
// or a state's bool turns false, the first state whose bool is true takes over, else the
// default state. A looping state entered by its trigger stays until something else moves it.
class AnimatorController {
 public:
  // Returns the index of the new state; the first state added is the default one.
  int AddState(AnimatorState state);
  void SetDefaultState(int index) { _default = index; }

  const std::vector<AnimatorState>& states() const { return _states; }
  int defaultState() const { return _default; }
  // The index of the state of that name, or -1.
  int Find(std::string_view name) const;

  // Animals and the beaver: bools "Walk", "Fly", "Swim"; triggers "Idle", "Run", "Swim",
  // "Mine", "Attack", "Jump", "FlyJump", "Die". Default state "Idle".
  static std::shared_ptr<const AnimatorController> Creature();

 private:
  std::vector<AnimatorState> _states;
  int _default = 0;
};

}  // namespace engine
