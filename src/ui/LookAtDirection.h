#pragma once

#include "engine/core/Vector3.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Keeps its object facing one world direction whatever its parent does.
class LookAtDirection : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<LookAtDirection>& f);

 protected:
  void Update() override;

 public:  // scene data
  engine::Vector3 _direction = engine::Vector3::Forward();
};

}  // namespace Vantor
