/*
 * Works out which interface classes a component derives from, as bits of one byte, and remembers
 * the answer per ComponentType.
 */
#include "engine/ui/UiRoles.h"

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::UiRoles {

uint8_t Of(const Component& component) {
  static std::vector<std::pair<const ComponentType*, uint8_t>> known;
  const ComponentType* type = &component.Type();
  // A linear scan keyed by the type's address; a hit skips the casts below.
  for (const auto& [t, roles] : known) {
    if (t == type) return roles;
  }
  uint8_t roles = 0;
  // Separate tests rather than else-if, so a class derived from several of these gets every
  // matching bit; one that matches none is stored as 0.
  if (dynamic_cast<const RectTransform*>(&component)) roles |= RECT;
  if (dynamic_cast<const Graphic*>(&component)) roles |= GRAPHIC;
  if (dynamic_cast<const Selectable*>(&component)) roles |= SELECTABLE;
  if (dynamic_cast<const LayoutGroup*>(&component)) roles |= LAYOUT;
  if (dynamic_cast<const RectMask2D*>(&component)) roles |= MASK;
  if (dynamic_cast<const PointerHandler*>(&component)) roles |= HANDLER;
  if (dynamic_cast<const Canvas*>(&component)) roles |= CANVAS;
  known.emplace_back(type, roles);
  return roles;
}

}  // namespace engine::UiRoles
