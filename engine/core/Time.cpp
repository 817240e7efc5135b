/*
 * Puts every clock, counter and flag back to its start-up value, time scale included.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  s_time = 0.0;
  s_deltaTime = 0.0f;
  s_fixedTime = 0.0;
  s_realTime = 0.0;
  s_unscaledDeltaTime = 0.0f;
  s_timeScale = 1.0f;
  s_frameCount = 0;
  s_fixedStepCount = 0;
  s_inFixedStep = false;
}

}  // namespace engine
