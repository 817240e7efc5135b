#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// A volume at a map's end: the player's beaver walking in re-centres the window of maps.
class LevelsTrigger : public VtBehaviour {
 public:
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* BEAVER_NAME = "Character";

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Vantor
