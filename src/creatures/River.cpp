/*
 * Starts the river's looping sound at this node, once, if there is a sound manager.
 */
#include "src/creatures/River.h"

#include "src/core/VtManager.h"
#include "src/services/SoundManager.h"

namespace Vantor {

void River::Start() {
  if (auto* vt = vtManager(); vt && vt->soundManager) {
    vt->soundManager->PlayEffect("River", VOLUME, 1.0f, transform(), HEARING_DISTANCE, true, name(), 0.03f);
  }
}

}  // namespace Vantor
