#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Sets its object's uniform scale when told (scene wiring calls Scale).
class ScaleOnSpawn : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<ScaleOnSpawn>& f);
  void Scale();

  float scale = 0.5f;
};

}  // namespace Vantor
