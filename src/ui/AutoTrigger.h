#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Collider;
class GameObject;
}  // namespace engine

namespace Vantor {

// A trigger volume that tells its listeners which objects of chosen layers come and go.
class AutoTrigger : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<AutoTrigger>& f);
  // Whether bit layer (modulo 32) is set in mask.
  static bool Contains(uint32_t mask, int layer) { return (mask >> (static_cast<unsigned>(layer) % 32u)) & 1u; }

  uint32_t _mask = 0;
  engine::Event<engine::GameObject*> OnEnter;
  engine::Event<engine::GameObject*> OnExit;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Vantor
