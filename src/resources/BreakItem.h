#pragma once

#include "src/core/ItemType.h"

namespace Vantor {

// How many times the usual pickups a breaker gets from one kind of breakable.
struct BreakItem {
  ItemType itemType = ItemType::Wood;
  int multiplier = 1;

  template <class F>
  void JsonFields(F& f) {
    f("itemType", itemType);
    f("multiplier", multiplier);
  }
};

}  // namespace Vantor
