#pragma once

#include "engine/scene/Component.h"
#include "src/player/SingleLayer.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

// Stops its camera drawing objects of one layer beyond a distance (small props far away).
class DistanceCulling : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<DistanceCulling>& f);

  float cullingDistance = 60.0f;
  SingleLayer layer;

 protected:
  void Start() override;
};

}  // namespace Vantor
