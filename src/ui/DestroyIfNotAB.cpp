/*
 * Asks the A/B testing manager at Awake whether the player is in the named sample, and destroys
 * the object if not.
 */
#include "src/ui/DestroyIfNotAB.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "src/core/ABTestingManager.h"
#include "src/core/VtManager.h"

namespace Vantor {

void DestroyIfNotAB::Describe(engine::ComponentFields<DestroyIfNotAB>& f) {
  f.Field("_nameMandatoryAB", &DestroyIfNotAB::_nameMandatoryAB);
}

void DestroyIfNotAB::Awake() {
  VtBehaviour::Awake();
  auto* vt = vtManager();
  // Tests run left to right, so a missing manager counts as a no.
  if (!vt || !vt->abTestingManager || !vt->abTestingManager->IsPlayerSample(_nameMandatoryAB)) {
    engine::Destroy(gameObject());
  }
}

}  // namespace Vantor
