#pragma once

#include <memory>

#include "src/core/ItemType.h"

namespace engine {
class Prefab;
class Sprite;
}  // namespace engine

namespace Vantor {

// How one resource kind looks at a build site and in the shop.
struct StackData {
  ItemType itemType = ItemType::Wood;
  std::shared_ptr<engine::Prefab> prefab;
  std::shared_ptr<engine::Sprite> sprite;

  template <class F>
  void JsonFields(F& f) {
    f("itemType", itemType);
    f("prefab", prefab);
    f("sprite", sprite);
  }
};

}  // namespace Vantor
