#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Tiles its mesh's texture by the object's size, so stretched slabs keep their grain; the
// material becomes the object's own copy.
class TextureTiler : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<TextureTiler>& f);

  engine::Vector2 tileMultiplier{1.0f, 1.0f};

 protected:
  void Start() override;
};

}  // namespace Vantor
