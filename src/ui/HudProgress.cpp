/*
 * Polls the current map and its dam each frame and puts the text that Line builds on the label
 * found in Awake. The last shown map, step and count serve as a key, so an unchanged frame builds
 * no string.
 */
#include "src/ui/HudProgress.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "src/construction/DamController.h"
#include "src/game/Game.h"
#include "src/levels/Map.h"

namespace Vantor {

void HudProgress::Describe(engine::ComponentFields<HudProgress>&) {}

std::string HudProgress::Line(int mapIndex, int step, int stepCount) {
  std::string line = "Map " + std::to_string(mapIndex + 1);
  // Update passes a count of 0 when the map has no dam, which leaves only the map part.
  if (stepCount > 0) {
    // A finished dam stays on its last step rather than counting past it.
    line += " \u00b7 Dam " + std::to_string(std::min(step + 1, stepCount)) + "/" + std::to_string(stepCount);
  }
  return line;
}

void HudProgress::Awake() {
  VtBehaviour::Awake();
  _text = GetComponent<engine::Text>();
}

void HudProgress::Update() {
  const Game* g = game();
  const Map* map = g ? g->map.Get() : nullptr;
  if (!_text || !map) return;
  const DamController* dam = map->_dam.Get();
  const int step = dam ? dam->ActualStep() : 0;
  const int count = dam ? dam->StepCount() : 0;
  // The shown values start at -1, so the first numbers from 0 up count as a change and get
  // written.
  if (map->currentLevelIndex == _shownMap && step == _shownStep && count == _shownCount) return;
  _shownMap = map->currentLevelIndex, _shownStep = step, _shownCount = count;
  _text->SetText(Line(_shownMap, step, count));
}

}  // namespace Vantor
