#pragma once

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Prefab;
}  // namespace engine

namespace Vantor {

class DamController;

// When its dam is finished, carries the beaver to the dam of the closest map in a geyser show:
// frozen and spinning, shrunk, moved, thrown up and grown back.
class LevelTeleporter : public VtBehaviour {
 public:
  static constexpr float START_DELAY = 1.0f;
  static constexpr float SPIN_LOOP_SECONDS = 0.4f;
  static constexpr float SHRINK_AT = 2.0f;
  static constexpr float SHRINK_SECONDS = 0.5f;
  static constexpr float MOVE_AT = 3.0f;
  static constexpr float THROW_AT = 3.5f;
  static constexpr float THROW_IMPULSE = 15.0f;
  static constexpr float GROW_SECONDS = 0.25f;
  static constexpr float END_AT = 4.0f;
  static constexpr float GEYSER_SECONDS = 2.0f;
  static constexpr float GEYSER_SCALE = 5.0f;
  static constexpr float GEYSER_FADE_SECONDS = 0.5f;

  engine::Ref<DamController> _dam;
  std::shared_ptr<engine::Prefab> _fxGeysir;

  static void Describe(engine::ComponentFields<LevelTeleporter>& f);

  DamController* nextDam() const { return _nextDam.Get(); }

  void Init();
  void Teleport();
  DamController* GetNextDam() const;
  void PopFX(engine::Vector3 pos);

 protected:
  void Start() override { Init(); }

 private:
  engine::Ref<DamController> _nextDam;
};

}  // namespace Vantor
