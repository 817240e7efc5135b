/*
 * Puts the listener on the audio system's list while it is enabled, and does nothing when no audio
 * system exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {

void AudioListener::OnEnable() {
  if (auto* system = Engine::Current().GetSystem<AudioSystem>()) system->Register(*this);
}

void AudioListener::OnDisable() {
  if (auto* system = Engine::Current().GetSystem<AudioSystem>()) system->Unregister(*this);
}

}  // namespace engine
