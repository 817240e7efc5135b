/*
 * Counts the finished steps of a dam and drives what follows each one: listeners, the character's
 * level, the camera, the next step and a save. In play, control enters through NextStep, which
 * opens the following step after a delay; in a restore, LoadData opens steps first and then hands
 * the saved records to the sites. Both paths rely on _actual_step, which also sets the respawn
 * height and decides when the listed objects are switched off.
 */
#include "src/construction/DamController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/Step.h"
#include "src/core/CameraView.h"
#include "src/core/GameSaver.h"
#include "src/game/Game.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

void DamController::Describe(engine::ComponentFields<DamController>& f) {
  f.Field("_damView", &DamController::_damView)
      .Field("_respawn", &DamController::_respawn)
      .Field("_tp", &DamController::_tp)
      .Field("_objectsToDisableOnComplete", &DamController::_objectsToDisableOnComplete)
      .Field("_mainResourceIcon", &DamController::_mainResourceIcon)
      .Field("_fxComplete", &DamController::_fxComplete)
      .Field("_steps", &DamController::_steps);
}

void DamController::Awake() {
  VtBehaviour::Awake();
  for (const engine::Ref<Step>& step : _steps) {
    // An empty step still gets an entry, 0, because SetTP pairs _tpSubscriptions with _steps by
    // index.
    _tpSubscriptions.push_back(step ? step->OnAddResource.Subscribe(GetLifetime(), [this] { SetTP(); }) : 0);
  }
  if (_tp) _tp->SetActive(false);
}

engine::Vector3 DamController::Respawn() const {
  const engine::Vector3 base = _respawn ? _respawn->position() : transform()->position();
  // With STEP_HEIGHT at 3, level 2 gives a point 6 units above the base.
  return base + engine::Vector3{0.0f, 1.0f, 0.0f} * (static_cast<float>(_actual_step) * STEP_HEIGHT);
}

void DamController::SetTP() {
  if (_tp) _tp->SetActive(true);
  // One delivery on any step is enough, so the subscriptions on all steps end together.
  for (size_t i = 0; i < _steps.size() && i < _tpSubscriptions.size(); ++i) {
    if (_steps[i]) _steps[i]->OnAddResource.Unsubscribe(_tpSubscriptions[i]);
  }
  _tpSubscriptions.clear();
}

void DamController::PlayStepAt(int index) {
  if (index < 0 || index >= StepCount()) return;
  if (Step* step = _steps[static_cast<size_t>(index)]) step->PlayStep();
}

void DamController::PlayFirstStep() { PlayStepAt(0); }

void DamController::NextStep(float time) {
  // Counted before the event is raised, so listeners that read ActualStep or Respawn get the new
  // level.
  ++_actual_step;
  OnLevelUp.Raise(time);
  Player* p = player();
  if (Character* character = p ? p->Character() : nullptr) character->UpLevel(time);
  if (Cam* camera = cam(); camera && _damView) {
    camera->ChangeView(CameraView::Dam, *_damView);
    // The camera may be gone when the delay ends, so the callback tests a Ref instead of keeping
    // the raw pointer.
    engine::Ref<Cam> rig(camera);
    InvokeCallback(
        time,
        [rig] {
          if (rig) rig->ChangeViewNext();
        },
        false);
  }
  // The raised count is also the index of the next step: with 3 steps, the first finish gives 1
  // and opens _steps[1], the third gives 3 and ends the dam.
  if (_actual_step < StepCount()) {
    const int next = _actual_step;
    InvokeCallback(
        time, [this, next] { PlayStepAt(next); }, false);
  } else {
    if (Game* g = game()) g->LevelUp();
    OnComplete.Raise();
  }
  CheckDisableObjects();
  GameSaver::SaveSoon();
}

void DamController::LoadNextStep() {
  ++_actual_step;
  OnLevelUp.Raise(0.0f);
  Player* p = player();
  if (Character* character = p ? p->Character() : nullptr) character->UpLevel(0.0f);
  CheckDisableObjects();
}

void DamController::CheckDisableObjects() {
  if (_actual_step < StepCount()) return;
  for (const engine::Ref<engine::GameObject>& object : _objectsToDisableOnComplete) {
    if (!object) continue;
    // An object with a particle system is only stopped and stays active; the others are
    // deactivated.
    if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
      particles->Stop();
    } else {
      object->SetActive(false);
    }
  }
}

std::vector<ConstructionDam*> DamController::AllSites() const {
  std::vector<ConstructionDam*> sites;
  GetComponentsInChildren<ConstructionDam>(sites, true);
  return sites;
}

void DamController::LoadCompleted() {
  for (const engine::Ref<Step>& step : _steps) {
    if (step) step->PlayLoadStep();
  }
  for (ConstructionDam* site : AllSites()) {
    site->SetConstruction(false);
    site->DropLoadResource(site->RequiredResources());
  }
}

DamData DamController::SaveData() const {
  DamData data;
  data.curStep = _actual_step;
  std::vector<ConstructionDam*> sites;
  GetComponentsInChildren<ConstructionDam>(sites, false);
  for (const ConstructionDam* site : sites) data.constructions.push_back(site->SaveData());
  return data;
}

void DamController::LoadData(const DamData* data) {
  if (!data) {
    PlayFirstStep();
  } else {
    LoadStep(data->curStep);
    const std::vector<ConstructionDam*> sites = AllSites();
    for (size_t i = 0; i < data->constructions.size() && i < sites.size(); ++i) {
      sites[i]->LoadData(data->constructions[i]);
    }
  }
  CheckDisableObjects();
  OnLoaded.Raise();
}

void DamController::LoadStep(int nb) {
  if (_steps.empty()) return;
  if (nb < 0) nb = 0;
  // A finished dam saves curStep equal to StepCount, which is no valid index. With 3 steps, 3
  // becomes 2: steps 0 and 1 get PlayLoadStep, and step 2 is opened by PlayStepAt.
  if (nb > StepCount() - 1) nb = StepCount() - 1;
  for (int i = 0; i < nb; ++i) {
    if (_steps[static_cast<size_t>(i)]) _steps[static_cast<size_t>(i)]->PlayLoadStep();
  }
  PlayStepAt(nb);
}

}  // namespace Vantor
