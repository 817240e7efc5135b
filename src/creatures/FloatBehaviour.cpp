/*
 * Keeps a body afloat by casting a ray upwards from a test point each physics step and pushing
 * while it meets the Water layer. Once the point rises above the surface the ray finds nothing and
 * the push ends, so gravity pulls the body back. Entering water also spawns a short-lived splash.
 */
#include "src/creatures/FloatBehaviour.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "src/ui/TemporaryInstantiate.h"

namespace Vantor {

void FloatBehaviour::Describe(engine::ComponentFields<FloatBehaviour>& f) {
  f.Field("yOffset", &FloatBehaviour::yOffset)
      .Field("upForce", &FloatBehaviour::upForce)
      .Field("_fxSplash", &FloatBehaviour::_fxSplash);
}

void FloatBehaviour::Start() { _rb = GetComponent<engine::Rigidbody>(); }

bool FloatBehaviour::Resting() const { return _rb && _rb->IsSleeping(); }

void FloatBehaviour::FixedUpdate() {
  if (Resting()) return;
  static const uint32_t waterMask = engine::LayerMask::GetMask({"Water"});
  // A larger yOffset makes the body float lower: with 0.5 the push ends when its origin is still
  // 0.5 below the surface.
  const engine::Vector3 origin = transform()->position() + engine::Vector3{0.0f, yOffset, 0.0f};
  if (engine::Physics::Raycast(origin, engine::Vector3::Up(), WATER_SEARCH_HEIGHT, waterMask)) GoUp();
}

void FloatBehaviour::GoUp() { _rb->AddForce({0.0f, upForce, 0.0f}, engine::ForceMode::Force); }

void FloatBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Water")) return;
  TemporaryInstantiate::Instance()->Instantiate(_fxSplash, transform()->position(), engine::Quaternion::Identity(),
                                                SPLASH_SECONDS);
}

}  // namespace Vantor
