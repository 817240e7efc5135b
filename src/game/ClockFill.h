#pragma once

#include "engine/ui/Image.h"
#include "src/core/VtBehaviour.h"
#include "src/game/Clock.h"

namespace Vantor {

// Shows a clock's progress through its period as an image's fill.
class ClockFill : public VtBehaviour {
 public:
  engine::Ref<engine::Image> _fillImg;
  engine::Ref<Clock> _clock;

  static void Describe(engine::ComponentFields<ClockFill>& f);

 protected:
  void Update() override {
    if (_fillImg && _clock) _fillImg->SetFillAmount(_clock->Ratio());
  }
};

}  // namespace Vantor
