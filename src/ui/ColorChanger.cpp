/*
 * Recolours materials and, if asked, brings the old colour back later. The recursive methods
 * collect the mesh renderers under a transform, ChangeColors goes through one renderer's
 * materials, and ChangeColor does the work on a single material. Its instant path waits in a
 * routine, its fading path in a tween's completion followed by a timed callback. SetMatRec stands
 * apart: it replaces materials and leaves colours alone.
 */
#include "src/ui/ColorChanger.h"

#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

namespace {
// The material is taken by value, so the suspended routine keeps it alive until the colour is
// back.
engine::Routine RestoreAfter(std::shared_ptr<engine::Material> m, engine::Color initial, float duration) {
  co_await engine::WaitForSeconds{duration};
  m->SetColor(initial);
}
}  // namespace

void ColorChanger::ChangeColor(std::shared_ptr<engine::Material> m, engine::Color c, float transitionTime,
                               float duration) {
  if (!m) return;
  const engine::Color initial = m->color();
  const engine::Color target{c.r, c.g, c.b, initial.a};
  if (transitionTime == 0.0f) {
    m->SetColor(target);
    if (duration > 0.0f) StartRoutine(RestoreAfter(m, initial, duration));
    return;
  }
  // The tween is targeted at the material, not at this component, so it may complete after the
  // component is gone; the callbacks test self before using it.
  engine::Ref<ColorChanger> self(this);
  engine::Tweens::Value(initial, target, transitionTime, [m](engine::Color v) { m->SetColor(v); })
      .SetTarget(static_cast<const void*>(m.get()))
      .OnComplete([self, m, initial, transitionTime, duration] {
        if (!self || duration <= 0.0f) return;
        self->InvokeCallback(
            duration,
            [self, m, initial, transitionTime] {
              // The way back is the same method with the old colour: a 0.5 s fade there takes 1 s
              // back, and the duration of -1 ends the chain.
              if (self) self->ChangeColor(m, initial, 2.0f * transitionTime, -1.0f);
            },
            false);
      });
}

void ColorChanger::ChangeColors(engine::MeshRenderer& renderer, engine::Color c, float transitionTime, float duration) {
  const auto own = renderer.materials();
  std::vector<std::shared_ptr<engine::Material>> list(own.begin(), own.end());
  for (const auto& m : list) ChangeColor(m, c, transitionTime, duration);
  // ChangeColor took its own shared pointers, so moving the list away leaves running fades their
  // materials.
  renderer.SetMaterials(std::move(list));
}

void ColorChanger::ChangeColorRec(engine::Color c, float transitionTime, float duration) {
  ChangeColorRecFrom(*transform(), c, transitionTime, duration);
}

void ColorChanger::ChangeColorRecFrom(engine::Transform& t, engine::Color c, float transitionTime, float duration) {
  std::vector<engine::MeshRenderer*> renderers;
  t.gameObject()->GetComponentsInChildren(renderers, true);
  for (auto* r : renderers) ChangeColors(*r, c, transitionTime, duration);
}

void ColorChanger::SetMatRec(engine::Transform& t, const std::shared_ptr<engine::Material>& m) {
  std::vector<engine::MeshRenderer*> renderers;
  t.gameObject()->GetComponentsInChildren(renderers, true);
  for (auto* r : renderers) r->SetSharedMaterial(m);
}

}  // namespace Vantor
