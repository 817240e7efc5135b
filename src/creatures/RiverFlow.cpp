/*
 * Animates river water in two independent ways. Update scrolls the texture from the game time,
 * while each level-up of the dam calls UpLevel, which lifts the object if _is_rising is set.
 */
#include "src/creatures/RiverFlow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/construction/DamController.h"

namespace Vantor {

void RiverFlow::Describe(engine::ComponentFields<RiverFlow>& f) {
  f.Field("_dam", &RiverFlow::_dam).Field("_speed", &RiverFlow::_speed).Field("_is_rising", &RiverFlow::_is_rising);
}

void RiverFlow::Awake() {
  VtBehaviour::Awake();
  _renderer = GetComponent<engine::MeshRenderer>();
  if (_dam) _dam->OnLevelUp.Subscribe(GetLifetime(), [this](float time) { UpLevel(time); });
}

void RiverFlow::Update() {
  if (!_renderer) return;
  if (engine::Material* m = _renderer->material()) {
    m->SetTextureOffset("_WaterTexture", {0.0f, -_speed * engine::Time::GameTime()});
  }
}

void RiverFlow::UpLevel(float time) {
  if (!_is_rising) return;
  // Finishes a rise still under way, so the next step counts from its end height. Without this, a
  // rise from 0 to 3 interrupted at 1 would lead to 4 instead of 6.
  engine::Tweens::Complete(static_cast<engine::Object*>(transform()));
  engine::Tweens::LocalMoveY(*transform(), transform()->localPosition().y + STEP_HEIGHT, time);
}

}  // namespace Vantor
