#pragma once

#include <cstdint>
#include <string>

#include "src/core/ItemType.h"

namespace Vantor {

// One row of the upgrade table: what a player level gives.
struct PlayerLevelData {
  int32_t level = 1;
  float speed = 9.0f;
  float breakRate = 0.5f;  // seconds between two hits
  std::string breakRateDisplay;
  ItemType itemType = ItemType::Wood;
  int32_t itemMultiplier = 1;

  template <class F>
  void JsonFields(F& f) {
    f("level", level);
    f("speed", speed);
    f("breakRate", breakRate);
    f("breakRateDisplay", breakRateDisplay);
    f("itemType", itemType);
    f("itemMultiplier", itemMultiplier);
  }
};

}  // namespace Vantor
