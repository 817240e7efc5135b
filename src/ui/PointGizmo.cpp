/*
 * Registers a radius and a colour as scene fields and adds no run-time behaviour.
 */
#include "src/ui/PointGizmo.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void PointGizmo::Describe(engine::ComponentFields<PointGizmo>& f) {
  f.Field("_radius", &PointGizmo::_radius).Field("_color", &PointGizmo::_color);
}

}  // namespace Vantor
