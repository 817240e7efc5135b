#pragma once

#include <memory>

#include "src/core/ItemType.h"

namespace engine {
class Prefab;
}

namespace Vantor {

// The look of one resource kind in the inventory: the counter on the back (it holds a text for
// the number) and the token that flies to a build site.
struct ResourceData {
  ItemType itemType = ItemType::Wood;
  std::shared_ptr<engine::Prefab> prefab;
  std::shared_ptr<engine::Prefab> pickup;

  template <class F>
  void JsonFields(F& f) {
    f("itemType", itemType);
    f("prefab", prefab);
    f("pickup", pickup);
  }
};

}  // namespace Vantor
