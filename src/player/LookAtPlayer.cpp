/*
 * Awake caches the constraint, and Start then makes the camera's transform its first source.
 */
#include "src/player/LookAtPlayer.h"

#include "engine/render/Camera.h"
#include "engine/scene/LookAtConstraint.h"
#include "engine/scene/Transform.h"
#include "src/player/Cam.h"

namespace Vantor {

void LookAtPlayer::Awake() {
  VtBehaviour::Awake();
  lookAtConstraintHp = GetComponent<engine::LookAtConstraint>();
}

void LookAtPlayer::Start() {
  // Changing a copy of the existing source keeps its other settings.
  engine::LookAtConstraint::Source source = lookAtConstraintHp->GetSource(0);
  source.sourceTransform = cam()->vtCamera->transform();
  lookAtConstraintHp->SetSource(0, source);
}

}  // namespace Vantor
