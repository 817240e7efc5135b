#pragma once

namespace engine {

// Makes sources, listeners and clips known to scene files once, with their fields and enum names.
// The AudioSystem does it when it is made; calling it again does nothing.
void RegisterAudioSceneTypes();

}  // namespace engine
