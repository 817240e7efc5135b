/*
 * Accumulates frame time while playing and raises OnTick at most once per frame.
 */
#include "src/game/Clock.h"

#include "engine/core/Time.h"
#include "src/game/Game.h"

namespace Vantor {

void Clock::Start() {
  OnTick.Subscribe(GetLifetime(), [this] { _time *= TimeMultiplier; });
}

void Clock::Update() {
  if (_time == 0.0f || !_isRunning || !game() || game()->state() != Game::States::Playing) return;
  _clock += engine::Time::DeltaTime();
  if (_clock >= _time) {
    // Subtracting keeps the overshoot: at 1.05 with a period of 1, 0.05 counts towards the next
    // tick. It must precede OnTick, whose subscriber changes _time.
    _clock -= _time;
    OnTick.Raise();
  }
}

void Clock::SetTime(float value, bool reset) {
  if (reset) {
    _clock = 0.0f;
  } else {
    // Keeps the share: 2 of 4 seconds becomes 5 of 10.
    _clock = _time != 0.0f ? (_clock / _time) * value : 0.0f;
  }
  _time = value;
  _isRunning = true;
}

void Clock::Stop(bool reset) {
  _isRunning = false;
  if (reset) _clock = 0.0f;
}

}  // namespace Vantor
