#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ProceduralClips.h"

namespace engine {

int AnimatorController::AddState(AnimatorState state) {
  _states.push_back(std::move(state));
  return static_cast<int>(_states.size()) - 1;
}

int AnimatorController::Find(std::string_view name) const {
  for (size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Creature() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    namespace clips = ProceduralClips;
    // Death first so that nothing set in the same frame hides it; then the one-shots, which
    // play over any locomotion; then what the bools hold, flying above swimming above walking.
    c->AddState({"Die", &clips::Die(), "Die", ""});
    c->AddState({"Attack", &clips::Attack(), "Attack", ""});
    c->AddState({"Mine", &clips::Mine(), "Mine", ""});
    c->AddState({"FlyJump", &clips::Jump(), "FlyJump", ""});
    c->AddState({"Jump", &clips::Jump(), "Jump", ""});
    c->AddState({"Fly", &clips::Fly(), "", "Fly"});
    c->AddState({"Swim", &clips::Swim(), "Swim", "Swim"});
    c->AddState({"Run", &clips::Run(), "Run", ""});
    c->AddState({"Walk", &clips::Walk(), "", "Walk"});
    c->SetDefaultState(c->AddState({"Idle", &clips::Idle(), "Idle", ""}));
    return c;
  }();
  return controller;
}

}  // namespace engine
