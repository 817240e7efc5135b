#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/GameData.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Prefab;
}  // namespace engine

namespace Vantor {

class Construction;

// A chain of sites of any kind (a lodge) opened one at a time from when it starts.
class MultiConstruction : public VtBehaviour {
 public:
  static constexpr float FX_SECONDS = 2.0f;

  // Scene value: shown where one of its sites completes.
  std::shared_ptr<engine::Prefab> _fxComplete;

  static void Describe(engine::ComponentFields<MultiConstruction>& f);

  int CurrentStep() const { return _currentStep; }
  const std::vector<engine::Ref<Construction>>& constructions() const { return _constructions; }

  void PlayStep();
  void CompleteConstruct(engine::Vector3 pos);
  void LoadCompleted();
  MultiConstructionData SaveData() const;
  void LoadData(const MultiConstructionData& data);

 protected:
  void Awake() override;
  void Start() override { PlayStep(); }

 private:
  std::vector<engine::Ref<Construction>> _constructions;
  int _currentStep = 0;
};

}  // namespace Vantor
