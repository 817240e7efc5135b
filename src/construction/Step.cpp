/*
 * Opens a group of dam sites together and counts their completions until the last one moves the
 * dam on. Awake collects the sites and has to run before PlayStep or PlayLoadStep, since these
 * subscribe a completion handler to the collected sites. Normal play ends in NextStep with a
 * sound, while a loaded game ends in LoadNextStep without one.
 */
#include "src/construction/Step.h"

#include "engine/core/Quaternion.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/core/VtManager.h"
#include "src/services/SoundManager.h"
#include "src/ui/TemporaryInstantiate.h"

namespace Vantor {

namespace {
constexpr float FX_SECONDS = 2.0f;
}

std::vector<ConstructionDam*> Step::GetConstructions() const {
  std::vector<ConstructionDam*> sites;
  GetComponentsInChildren<ConstructionDam>(sites, false);
  return sites;
}

void Step::Awake() {
  VtBehaviour::Awake();
  _dam = GetComponentInParent<DamController>();
  for (ConstructionDam* site : GetConstructions()) {
    _constructions.emplace_back(site);
    ++_nb_constructions;
    site->OnAddResource.Subscribe(GetLifetime(), [this] { AddResource(); });
  }
}

template <void (Step::*Handler)(engine::Vector3)>
void Step::Open() {
  for (const engine::Ref<ConstructionDam>& site : _constructions) {
    if (!site) continue;
    // Subscribing comes first, so a completion raised inside SetConstruction would still reach the
    // handler.
    site->OnComplete.Subscribe(GetLifetime(), [this](engine::Vector3 pos) { (this->*Handler)(pos); });
    site->SetConstruction(false);
  }
}

void Step::PlayStep() { Open<&Step::CompleteConstruct>(); }

void Step::PlayLoadStep() { Open<&Step::LoadCompleteConstruct>(); }

bool Step::CountCompletion(engine::Vector3 pos) {
  if (_dam) {
    if (TemporaryInstantiate* spawner = TemporaryInstantiate::Instance()) {
      spawner->Instantiate(_dam->_fxComplete, pos, engine::Quaternion::Identity(), FX_SECONDS);
    }
  }
  ++_completed_constructions;
  // With three sites the first two completions return here; the third goes on to set the end flag
  // and makes the calling handler advance the dam.
  if (!IsCompleted()) return false;
  _stepEnd = true;
  return true;
}

void Step::CompleteConstruct(engine::Vector3 pos) {
  if (!CountCompletion(pos)) return;
  if (auto* vt = vtManager(); vt && vt->soundManager) vt->soundManager->PlayEffect("Win", 1.0f, "", 0.03f);
  if (_dam) _dam->NextStep(DamController::LEVELUP_TIME);
}

void Step::LoadCompleteConstruct(engine::Vector3 pos) {
  if (!CountCompletion(pos)) return;
  if (_dam) _dam->LoadNextStep();
}

}  // namespace Vantor
