#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Vantor {

// A looping call for attention on a scene object: its sprite fades in, the object pops, the
// sprite fades out, a short pause, again.
class ResourceCTA : public VtBehaviour {
 public:
  static constexpr float FADE_SECONDS = 0.2f;
  static constexpr float POP_SCALE = 0.5f;
  static constexpr const char* REPEAT = "DoCTA";

  // Scene values.
  engine::Ref<engine::GameObject> _cta;
  float _animDuration = 0.75f;

  static void Describe(engine::ComponentFields<ResourceCTA>& f);

  void DoCTA();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::SpriteRenderer> _sprite;
};

}  // namespace Vantor
