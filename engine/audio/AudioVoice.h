#pragma once

#include <memory>

namespace engine {

class AudioClip;

// One clip playing on a source: the source's main clip or one of its one-shots.
// The source owns the state; the audio system mirrors it onto a device voice.
struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  float time = 0.0f;
  float volumeScale = 1.0f;
  bool active = false;
  bool restart = false;  // the device voice must (re)start from time
  unsigned deviceVoice = 0;
  bool devicePaused = false;

  void Start(std::shared_ptr<AudioClip> c, float scale);
  // Moves the play head; a clip that runs out without looping ends the voice.
  void Advance(float seconds, bool loop);
};

}  // namespace engine
