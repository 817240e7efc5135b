#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "src/core/CameraView.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class MeshRenderer;
}  // namespace engine

namespace Vantor {

// A zone that turns the camera to a grotto view and hides the ceiling (keeping its shadow) while
// the beaver is inside. Overlapping zones count the beaver's colliders.
class GrottoView : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<GrottoView>& f);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  int32_t insideCount() const { return _nb_trigger; }

  engine::Ref<engine::MeshRenderer> _ceiling;
  CameraView _view = CameraView::ForwardGrotto;

 private:
  int32_t _nb_trigger = 0;
};

}  // namespace Vantor
