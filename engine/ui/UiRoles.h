#pragma once

#include <cstdint>

namespace engine {

class Component;

// What an interface component is, found from its class once and then by a table lookup, so
// the per-frame walks over the widget tree need no dynamic casts.
namespace UiRoles {

enum : uint8_t {
  RECT = 1 << 0,        // RectTransform
  GRAPHIC = 1 << 1,     // Graphic
  SELECTABLE = 1 << 2,  // Selectable
  LAYOUT = 1 << 3,      // LayoutGroup
  MASK = 1 << 4,        // RectMask2D
  HANDLER = 1 << 5,     // PointerHandler
  CANVAS = 1 << 6,      // Canvas
};

uint8_t Of(const Component& component);

}  // namespace UiRoles
}  // namespace engine
