/*
 * Connects the audio classes to the asset and scene registries, behind a static flag that lets the
 * registration run once per process.
 */
#include "engine/audio/AudioSceneTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioSceneTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Clips load by resource path ("Sounds/Effects/Splash").
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"},
                                       [](const AssetFile& file) { return AudioClip::LoadFile(file.file); });
  ComponentRegistry::Register<AudioSource>();
  ComponentRegistry::Register<AudioListener>();
  // Scene files spell the modes with these strings, and the reader refuses a file with an unknown
  // value, so renaming one breaks the scenes that use it.
  EnumNames<AudioRolloffMode>::Register({{"Logarithmic", AudioRolloffMode::Logarithmic},
                                         {"Linear", AudioRolloffMode::Linear},
                                         {"Custom", AudioRolloffMode::Custom}});
}

}  // namespace engine
