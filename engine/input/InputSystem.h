#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Vector2.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// Reads the platform's events at the very start of each frame and updates Input: SDL touches,
// the left mouse button as one finger, and keys. While arrow keys or WASD are held it moves the
// keyboard finger from an anchor on the screen towards the keys' direction, so gestures (and
// the joystick) see an ordinary drag. Headless runs have no SDL; tests and bots feed Input.
class InputSystem final : public EngineSystem {
 public:
  InputSystem();

  int Priority() const override { return -100; }
  void OnFrameBegin() override;
  void OnApplicationPause(bool paused) override;

  // Where the keyboard finger comes down, as a fraction of the screen (0, 0 bottom-left), and how
  // far it reaches, as a fraction of the screen height.
  void SetKeyboardFinger(Vector2 anchor, float reach);

 private:
  void PollPlatform();
  void DriveKeyboardFinger();
  int FingerFor(int64_t platformFinger, bool create);

  // The middle of the screen, where the beaver is and the interface rarely has widgets.
  Vector2 _anchor{0.5f, 0.5f};
  // The joystick's full deflection on the reference screen: 200 of 2688 pixels.
  float _reach = 200.0f / 2688.0f;
  bool _keyboardDown = false;
  Vector2 _keyboardPosition;
  bool _mouseDown = false;
  std::unordered_map<int64_t, int> _fingers;  // platform finger ids to ours
  int _nextFinger = 1;
};

}  // namespace engine
