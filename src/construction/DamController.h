#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/GameData.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
class Prefab;
class Sprite;
class Transform;
}  // namespace engine

namespace Vantor {

class ConstructionDam;
class Step;

// The dam of one map: steps played one after the other. Each finished step raises the dam one
// level with a short show (player held, camera on the dam); the last one levels the game up.
class DamController : public VtBehaviour {
 public:
  static constexpr float LEVELUP_TIME = 2.0f;
  static inline float STEP_HEIGHT = 3.0f;

  // Scene values.
  engine::Ref<engine::Transform> _damView;
  engine::Ref<engine::Transform> _respawn;
  engine::Ref<engine::GameObject> _tp;
  std::vector<engine::Ref<engine::GameObject>> _objectsToDisableOnComplete;
  std::vector<std::shared_ptr<engine::Sprite>> _mainResourceIcon;
  std::shared_ptr<engine::Prefab> _fxComplete;
  std::vector<engine::Ref<Step>> _steps;

  // Seconds the show lasts; 0 while restoring.
  engine::Event<float> OnLevelUp;
  engine::Event<> OnLoaded;
  engine::Event<> OnComplete;

  static void Describe(engine::ComponentFields<DamController>& f);

  int StepCount() const { return static_cast<int>(_steps.size()); }
  int ActualStep() const { return _actual_step; }
  engine::Transform* _Respawn() const { return _respawn.Get(); }
  // The respawn point raised with the dam.
  engine::Vector3 Respawn() const;

  void SetTP();
  void PlayFirstStep();
  void NextStep(float time);
  void LoadNextStep();
  void CheckDisableObjects();
  void LoadCompleted();
  DamData SaveData() const;
  // Null: a dam never played, started from its first step.
  void LoadData(const DamData* data);
  void LoadStep(int nb);

 protected:
  void Awake() override;

 private:
  // Every dam site on the dam's object and below, active or not, in scene order.
  std::vector<ConstructionDam*> AllSites() const;
  void PlayStepAt(int index);

  int _actual_step = 0;
  std::vector<int> _tpSubscriptions;
};

}  // namespace Vantor
