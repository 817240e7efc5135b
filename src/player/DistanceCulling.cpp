/*
 * Gives the camera on the same object a per-layer distance table once, at start.
 */
#include "src/player/DistanceCulling.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace Vantor {

void DistanceCulling::Describe(engine::ComponentFields<DistanceCulling>& f) {
  f.Field("cullingDistance", &DistanceCulling::cullingDistance).Field("layer", &DistanceCulling::layer);
}

void DistanceCulling::Start() {
  std::array<float, 32> distances{};  // 0: the far plane
  // LayerIndex() has to lie in 0 to 31, the slots of this table.
  distances[static_cast<size_t>(layer.LayerIndex())] = cullingDistance;
  GetComponent<engine::Camera>()->SetLayerCullDistances(distances);
}

}  // namespace Vantor
