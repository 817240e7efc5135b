#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Removes its object a while after it starts (spawned pointers and leftovers).
class AutoDestroy : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<AutoDestroy>& f);
  void Delete();

 protected:
  void Start() override;

 public:  // scene data
  float _delay = 5.0f;
};

}  // namespace Vantor
