#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace Vantor {

class ConstructionDam;
class DamController;

// A group of dam sites opened together; finished when all of them are complete.
class Step : public VtBehaviour {
 public:
  // Raised whenever one of the step's sites accepts a delivery.
  engine::Event<> OnAddResource;

  // The active dam sites on the step's object and below, in scene order.
  std::vector<ConstructionDam*> GetConstructions() const;
  void AddResource() { OnAddResource.Raise(); }
  void PlayStep();
  void PlayLoadStep();
  void CompleteConstruct(engine::Vector3 pos);
  void LoadCompleteConstruct(engine::Vector3 pos);
  bool IsDone() const { return _stepEnd; }
  bool IsCompleted() const { return _nb_constructions > 0 && _completed_constructions >= _nb_constructions; }

  const std::vector<engine::Ref<ConstructionDam>>& constructions() const { return _constructions; }

 protected:
  void Awake() override;

 private:
  // Steps 1 and 2 of both completion handlers; true when this completion finished the step.
  bool CountCompletion(engine::Vector3 pos);
  template <void (Step::*Handler)(engine::Vector3)>
  void Open();

  bool _stepEnd = false;
  std::vector<engine::Ref<ConstructionDam>> _constructions;
  int _completed_constructions = 0;
  int _nb_constructions = 0;
  engine::Ref<DamController> _dam;
};

}  // namespace Vantor
