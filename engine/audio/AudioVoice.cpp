/*
 * Starts a clip and moves its play head, using only the voice's own fields.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioVoice::Start(std::shared_ptr<AudioClip> c, float scale) {
  clip = std::move(c);
  time = 0.0f;
  volumeScale = scale;
  active = clip != nullptr;
  restart = true;
}

void AudioVoice::Advance(float seconds, bool loop) {
  if (!active) return;
  time += seconds;
  const float length = clip->length();
  if (time < length) return;
  if (loop && length > 0.0f) {
    // The overshoot carries over: at length 2, a time of 2.5 continues at 0.5.
    time = std::fmod(time, length);
    return;
  }
  active = false;
  time = 0.0f;
}

}  // namespace engine
