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

bool AudioVoice::Advance(float seconds, bool loop) {
  if (!active) return false;
  time += seconds;
  const float length = clip->length();
  if (time < length) return true;
  if (loop && length > 0.0f) {
    time = std::fmod(time, length);
    return true;
  }
  active = false;
  time = 0.0f;
  return false;
}

}  // namespace engine
