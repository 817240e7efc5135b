#pragma once

#include <vector>
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
}  // namespace engine

namespace Vantor {

// Scene switches of an A/B sample's variant: at start, destroys some objects, turns others on,
// then removes itself. Scene data puts it only where one variant needs it.
class ABDisEnable : public VtBehaviour {
 public:
  static constexpr int EXECUTION_ORDER = -3;
  static void Describe(engine::ComponentFields<ABDisEnable>& f);

  std::vector<engine::Ref<engine::GameObject>> todestroy;
  std::vector<engine::Ref<engine::GameObject>> toEnable;

 protected:
  void Start() override;
};

}  // namespace Vantor
