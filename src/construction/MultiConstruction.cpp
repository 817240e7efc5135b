/*
 * Opens its child sites one after the other. PlayStep switches on the site at _currentStep and
 * listens for its completion; CompleteConstruct then shows the effect, moves the index on and
 * calls PlayStep again. Awake has to collect the sites before Start opens the first.
 */
#include "src/construction/MultiConstruction.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "src/construction/Construction.h"
#include "src/ui/TemporaryInstantiate.h"

namespace Vantor {

void MultiConstruction::Describe(engine::ComponentFields<MultiConstruction>& f) {
  f.Field("_fxComplete", &MultiConstruction::_fxComplete);
}

void MultiConstruction::Awake() {
  VtBehaviour::Awake();
  std::vector<Construction*> sites;
  // Inactive objects are left out, so a site must be active at this moment to join the chain.
  GetComponentsInChildren<Construction>(sites, false);
  _constructions.assign(sites.begin(), sites.end());
}

void MultiConstruction::PlayStep() {
  // This ends the chain: after the last of 3 sites the index is 3 and nothing more opens.
  if (_currentStep < 0 || _currentStep >= static_cast<int>(_constructions.size())) return;
  Construction* site = _constructions[static_cast<size_t>(_currentStep)];
  if (!site) return;
  site->SetConstruction(false);
  site->OnComplete.Subscribe(GetLifetime(), [this](engine::Vector3 pos) { CompleteConstruct(pos); });
}

void MultiConstruction::CompleteConstruct(engine::Vector3 pos) {
  if (TemporaryInstantiate* spawner = TemporaryInstantiate::Instance()) {
    spawner->Instantiate(_fxComplete, pos, engine::Quaternion::Identity(), FX_SECONDS);
  }
  ++_currentStep;
  PlayStep();
}

void MultiConstruction::LoadCompleted() {
  // With 4 sites the index is set to 3, the last one; an empty list gives -1, which PlayStep
  // rejects.
  _currentStep = static_cast<int>(_constructions.size()) - 1;
  for (const engine::Ref<Construction>& site : _constructions) {
    if (!site) continue;
    site->SetConstruction(false);
    site->DropLoadResource(site->RequiredResources());
  }
}

MultiConstructionData MultiConstruction::SaveData() const {
  MultiConstructionData data;
  data.step = _currentStep;
  for (const engine::Ref<Construction>& site : _constructions) {
    // An empty reference still writes a default entry, so entry i keeps belonging to site i when
    // LoadData reads by index.
    data.constructions.push_back(site ? site->SaveData() : ConstructionData{});
  }
  return data;
}

void MultiConstruction::LoadData(const MultiConstructionData& data) {
  _currentStep = data.step;
  for (size_t i = 0; i < data.constructions.size() && i < _constructions.size(); ++i) {
    if (_constructions[i]) _constructions[i]->LoadData(data.constructions[i]);
  }
}

}  // namespace Vantor
