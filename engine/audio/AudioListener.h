#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The ears of the scene, usually on the game camera. 3D sources are heard from here;
// with several listeners the first one enabled hears.
class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
