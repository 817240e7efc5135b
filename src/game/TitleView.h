#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

// While the home screen is up, the game camera circles the beaver from high up, so the title
// stands over the island the player is building, the beaver between the title and Play. It sits
// on the home screen and takes the camera rig over after the rig's own step; when Play hides the
// screen the rig glides back to the beaver by itself.
class TitleView : public VtBehaviour {
 public:
  // Scene values.
  float _distance = 34.0f;   // from the camera to the point it looks at
  float _pitch = 30.0f;      // degrees below the horizon
  float _orbitSpeed = 4.0f;  // degrees per second about the beaver

  static void Describe(engine::ComponentFields<TitleView>& f);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float _yaw = 0.0f;
};

}  // namespace Vantor
