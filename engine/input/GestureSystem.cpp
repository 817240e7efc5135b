/*
 * Keeps a list of weakly held recognisers and, at the start of each frame, passes them the touches
 * that nobody has claimed.
 */
#include "engine/input/GestureSystem.h"

#include <algorithm>

#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace engine {

GestureSystem* GestureSystem::Instance() {
  return Engine::Running() ? Engine::Current().GetSystem<GestureSystem>() : nullptr;
}

void GestureSystem::AddRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  for (const auto& r : _recognizers) {
    // Registering twice must not feed a recogniser twice per frame.
    if (r.lock() == recognizer) return;
  }
  _recognizers.push_back(recognizer);
}

void GestureSystem::RemoveRecognizer(const GestureRecognizer* recognizer) {
  std::erase_if(_recognizers, [recognizer](const std::weak_ptr<GestureRecognizer>& r) {
    const auto live = r.lock();
    // Entries whose recogniser has died are dropped along the way.
    return !live || live.get() == recognizer;
  });
}

void GestureSystem::OnFrameBegin() {
  _unclaimed.clear();
  for (const Touch& t : Input::Touches()) {
    if (!Input::IsClaimed(t.fingerId)) _unclaimed.push_back(t);
  }
  std::erase_if(_recognizers, [](const std::weak_ptr<GestureRecognizer>& r) { return r.expired(); });
  // By index: a handler may register another recogniser while we go.
  for (size_t i = 0; i < _recognizers.size(); ++i) {
    // The locked pointer keeps the recogniser alive through Process, even if a handler releases
    // its last other owner.
    if (auto recognizer = _recognizers[i].lock()) recognizer->Process(_unclaimed);
  }
}

}  // namespace engine
