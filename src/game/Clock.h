#pragma once

#include "engine/core/Event.h"
#include "src/core/VtBehaviour.h"

namespace Vantor {

// A repeating timer that runs only while the game is being played. After each tick the period
// is multiplied by TimeMultiplier.
class Clock : public VtBehaviour {
 public:
  Clock() {
    OnTick.Subscribe([] {});
  }

  engine::Event<> OnTick;
  float TimeMultiplier = 1.0f;

  float timePast() const { return _clock; }
  float timeRemaining() const { return _time - _clock > 0.0f ? _time - _clock : 0.0f; }
  // With reset the period starts over; otherwise the elapsed part keeps its share of the period.
  void SetTime(float value, bool reset);
  float Ratio() const { return _time != 0.0f ? _clock / _time : 0.0f; }
  void Advance(float value) { _clock += value; }
  void Stop(bool reset);
  void Resume() { _isRunning = true; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float _time = 0.0f;
  float _clock = 0.0f;
  bool _isRunning = true;
};

}  // namespace Vantor
