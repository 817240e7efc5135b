#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips the drawing and the touches of everything below it to its rectangle (a scroll view's viewport).
class RectMask2D : public Component {};

}  // namespace engine
