/*
 * Aims the HUD arrow at the current map's dam and aims again as the game moves on. ShowIndicator
 * asks GetDamTarget, which also follows the dam and picks the icon, and hands the result to the
 * indicator, null included. A new level or a finished step leads to a delayed ShowIndicator, while
 * a finished site only refreshes the icon.
 */
#include "src/ui/Tutorial.h"

#include "engine/scene/Transform.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/core/DataManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/ui/TargetIndicator.h"

namespace Vantor {

void Tutorial::Start() {
  if (Game* g = game()) g->OnNextLevel.Subscribe(GetLifetime(), [this] { ShowNextIndicator(); });
  ShowIndicator();
}

TargetIndicator* Tutorial::Indicator() const {
  Game* g = game();
  return g && g->menuGame ? g->menuGame->targetIndicator.Get() : nullptr;
}

void Tutorial::ShowIndicator() {
  if (TargetIndicator* indicator = Indicator()) indicator->ShowTarget(GetDamTarget());
}

void Tutorial::ShowNextIndicator() {
  if (TargetIndicator* indicator = Indicator()) indicator->ShowTarget(nullptr);
  // The map is looked up when the delay ends, not now, so the arrow takes whichever dam is current
  // by then.
  InvokeCallback(
      NEXT_LEVEL_DELAY, [this] { ShowIndicator(); }, false);
}

engine::Transform* Tutorial::GetDamTarget() {
  if (DataManager* data = dataManager(); data && data->GetLevel() >= FAR_LEVEL) {
    TargetIndicator::SetMinDistance(FAR_MIN_DISTANCE);
  }
  LevelLoader* loader = LevelLoader::Current();
  Map* map = loader ? loader->currentMap.Get() : nullptr;
  DamController* dam = map ? map->_dam.Get() : nullptr;
  if (!dam) return nullptr;
  Follow(*dam);
  const int step = dam->ActualStep();
  if (step >= dam->StepCount()) return nullptr;
  RefreshIcon(*dam);
  return dam->transform();
}

void Tutorial::RefreshIcon(const DamController& dam) {
  TargetIndicator* indicator = Indicator();
  const int step = dam.ActualStep();
  if (!indicator || step >= dam.StepCount()) return;
  // The first unfinished site that has a sprite decides the icon. If none does, the dam's own icon
  // for this step is used, and if that list is too short the icon stays as it was.
  if (const Step* current = dam._steps[static_cast<size_t>(step)].Get()) {
    for (const engine::Ref<ConstructionDam>& site : current->constructions()) {
      if (site && !site->IsCompleted() && site->resourceSprite()) {
        indicator->SetIcon(site->resourceSprite());
        return;
      }
    }
  }
  if (step < static_cast<int>(dam._mainResourceIcon.size()))
    indicator->SetIcon(dam._mainResourceIcon[static_cast<size_t>(step)]);
}

void Tutorial::Follow(DamController& dam) {
  // Each aim passes through here, so without this check one dam would collect a new set of
  // subscriptions every time.
  if (_followedDam.Get() == &dam) return;
  _followedDam = &dam;
  dam.OnLevelUp.Subscribe(GetLifetime(), [this](float time) {
    InvokeCallback(
        time, [this] { ShowIndicator(); }, false);
  });
  engine::Ref<DamController> followed(&dam);
  for (const engine::Ref<Step>& step : dam._steps) {
    if (!step) continue;
    for (const engine::Ref<ConstructionDam>& site : step->constructions()) {
      if (!site) continue;
      site->OnComplete.Subscribe(GetLifetime(), [this, followed](engine::Vector3) {
        if (followed) RefreshIcon(*followed);
      });
    }
  }
}

}  // namespace Vantor
