#include "src/creatures/RiverFlow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void RiverFlow::Describe(engine::ComponentFields<RiverFlow>& f) {
  f.Field("_speed", &RiverFlow::_speed).Field("_is_rising", &RiverFlow::_is_rising);
}

void RiverFlow::Awake() {
  VtBehaviour::Awake();
  _renderer = GetComponent<engine::MeshRenderer>();
}

void RiverFlow::Update() {
  if (!_renderer) return;
  if (engine::Material* m = _renderer->material()) {
    m->SetTextureOffset("_WaterTexture", {0.0f, -_speed * engine::Time::GameTime()});
  }
}

void RiverFlow::UpLevel(float time) {
  if (!_is_rising) return;
  engine::Tweens::Complete(static_cast<engine::Object*>(transform()));
  engine::Tweens::LocalMoveY(*transform(), transform()->localPosition().y + STEP_HEIGHT, time);
}

}  // namespace Vantor
