#pragma once

#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

// Clips the drawing and the touches of everything below it to its rectangle (a scroll view's viewport).
class RectMask2D : public Component {
 public:
  static void Describe(ComponentFields<RectMask2D>& f);
};

}  // namespace engine
