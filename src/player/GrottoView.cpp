/*
 * Counts the player's colliders in the zone, so only the first entry and the last exit change the
 * camera and ceiling.
 */
#include "src/player/GrottoView.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "src/player/Cam.h"

namespace Vantor {

void GrottoView::Describe(engine::ComponentFields<GrottoView>& f) {
  f.Field("_ceiling", &GrottoView::_ceiling).Field("_view", &GrottoView::_view);
}

void GrottoView::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (_nb_trigger == 0) {
    Cam& camera = *cam();
    // Saved before the request can change _view; ChangeViewNext later returns to it.
    if (_view == CameraView::Dam) camera._next_view = camera._view;
    camera.RequestView(_view);
    if (_ceiling) _ceiling->SetShadowCasting(engine::ShadowCasting::ShadowsOnly);
  }
  ++_nb_trigger;
}

void GrottoView::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Tests the count before lowering it: 2 becomes 1 and returns, 1 becomes 0 and restores.
  if (_nb_trigger-- != 1) return;
  cam()->RequestView(CameraView::Player);
  if (_ceiling) _ceiling->SetShadowCasting(engine::ShadowCasting::On);
}

}  // namespace Vantor
