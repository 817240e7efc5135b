#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace engine {

// States of a gesture, as bit flags so that listeners can test several at once.
enum class GestureState : uint32_t {
  Possible = 1,  // watching, nothing recognised yet
  Began = 2,
  Executing = 4,
  Ended = 8,
  EndPending = 16,  // ended, waiting for another recogniser to fail (no recogniser here waits)
  Failed = 32,
};

constexpr GestureState operator|(GestureState a, GestureState b) {
  return static_cast<GestureState>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(GestureState set, GestureState flags) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// Turns the touches of each frame into a gesture. Register it with the GestureSystem; it reports
// every state it enters through OnStateUpdated (returning to Possible is silent).
class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;

  GestureState state() const { return _state; }
  // Where the gesture is, in screen pixels (origin bottom-left).
  Vector2 focus() const { return _focus; }
  float focusX() const { return _focus.x; }
  float focusY() const { return _focus.y; }

  Event<GestureRecognizer&> OnStateUpdated;

  // One frame of touches, the ones claimed by the interface left out.
  virtual void Process(std::span<const Touch> touches) = 0;

 protected:
  void SetFocus(Vector2 focus) { _focus = focus; }
  void SetState(GestureState state);

 private:
  GestureState _state = GestureState::Possible;
  Vector2 _focus;
};

}  // namespace engine
