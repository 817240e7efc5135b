/*
 * Records the world rotation at Start and writes it back in each Update.
 */
#include "src/ui/FreezeRotation.h"

#include "engine/scene/Transform.h"

namespace Vantor {

void FreezeRotation::Start() { _startRotation = transform()->rotation(); }

void FreezeRotation::Update() { transform()->SetRotation(_startRotation); }

}  // namespace Vantor
