/*
 * Keeps a sliding window of maps alive around the beaver, in a chain ordered by level index. Awake
 * spawns the saved map and two after it; UpdateLevels then finds the map closest to the beaver,
 * adds neighbours near the ends and destroys maps more than two places away. Two maps are tracked
 * apart: closestMap follows the beaver, while currentMap and currentMapIndex follow progress and
 * move only in NextLevel. _levels, length and the index in hand must change together whenever a
 * map is added or removed.
 */
#include "src/levels/LevelLoader.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Atmosphere.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "src/construction/DamController.h"
#include "src/core/GameSaver.h"
#include "src/core/VtTool.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/Map.h"
#include "src/levels/ResourcesManager.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

LevelLoader* LevelLoader::Current() {
  if (!LEVELLOADER) LEVELLOADER = engine::World::Current().FindFirst<LevelLoader>();
  return LEVELLOADER.Get();
}

void LevelLoader::Describe(engine::ComponentFields<LevelLoader>& f) {
  f.Field("currentMapIndex", &LevelLoader::currentMapIndex);
}

void LevelLoader::Awake() {
  // The other components have filled the registry by now; a second scan is not needed.
  LEVELLOADER = this;
  // A restart continues on the map the save record was taken on.
  if (GameSaver::data.map) currentMapIndex = GameSaver::data.map->currentMapIndex;
  if (currentMapIndex < 0 || currentMapIndex > MAX_MAP_INDEX) {
    // A damaged record: no map would spawn (or the biome list would grow without end).
    engine::Log::Error(
        "levels", "saved map index " + std::to_string(currentMapIndex) + " is out of range; the first map is played");
    currentMapIndex = 0;
  }
  ResourcesManager* resources = resourcesManager();
  if (!resources) {
    engine::Log::Error("levels", "no resources manager: the chain of maps cannot be built");
    return;
  }
  currentMap = resources->GetMap(currentMapIndex);
  Map* m = Spawner(currentMapIndex, nullptr, true);
  if (!m) return;
  currentMap = m;
  m->currentLevelIndex = currentMapIndex;
  // The inner call runs first and its map is the neighbour of the outer one: with current map 3 it
  // adds 4, then 5 beside 4.
  Spawner(1, Spawner(1, m, true), true);
  closestMap = currentMap;
  ShowCurrentMapsLook();
  UpdateLevels();
}

void LevelLoader::Start() {
  // Spawned effects go under the current map; set after the game's first reset.
  if (Game* g = game()) g->map = currentMap.Get();
}

void LevelLoader::OnDestroy() {
  VtBehaviour::OnDestroy();
  // Cleared only if it still points here, so a loader that has taken over keeps its place.
  if (LEVELLOADER.Get() == this) LEVELLOADER = nullptr;
}

Map* LevelLoader::Spawner(int index, Map* neighbour, bool isNext) {
  const bool linked = neighbour != nullptr;
  // With a neighbour the index is a step from it: 1 beside map 3 gives 4, and -1 gives 2. Without
  // one it is the map's own index, placed at the origin.
  const int i = linked ? index + neighbour->currentLevelIndex : index;
  Map* t = resourcesManager()->GetMap(i);
  if (!t) {
    engine::Log::Error("levels", "no map template for index " + std::to_string(i));
    return nullptr;
  }
  const engine::Vector3 position =
      linked ? neighbour->transform()->position() + (isNext ? t->nextMapOffset : t->previousMapOffset)
             : engine::Vector3{};
  Map* map = engine::Instantiate(*t, position, engine::Quaternion::Identity(), transform());
  // Copied: the template is freed on the next frame unless another map still uses it, so the
  // maps passed along the chain do not stay loaded.
  resourcesManager()->UnloadUnusedAssets();
  if (isNext) {
    _levels.push_back(map);
  } else {
    _levels.insert(_levels.begin(), engine::Ref<Map>(map));
  }
  ++length;
  map->currentLevelIndex = i;
  // Points currentMap at a live copy again when the current map had been unloaded and the beaver
  // comes back to it.
  if (i == currentMapIndex) currentMap = map;
  map->LoadData();
  return map;
}

bool LevelLoader::Holds(const Map* map) const {
  return map &&
         std::any_of(_levels.begin(), _levels.end(), [map](const engine::Ref<Map>& m) { return m.Get() == map; });
}

void LevelLoader::ShowCurrentMapsLook() const {
  // A map without an Atmosphere keeps the look that was applied before.
  if (const auto* look = currentMap ? currentMap->GetComponent<engine::Atmosphere>() : nullptr) look->Apply();
}

engine::Vector3 LevelLoader::BeaverPosition() const {
  Player* p = player();
  if (Character* character = p ? p->Character() : nullptr) return character->transform()->position();
  // Before the player has a character, the current map's origin stands in for the beaver, so Awake
  // can already build the window.
  return currentMap ? currentMap->transform()->position() : transform()->position();
}

void LevelLoader::UpdateLevels() {
  if (_levels.empty()) return;
  // Maps without a dam are measured from their own origin.
  std::vector<engine::Transform*> dams;
  dams.reserve(_levels.size());
  for (const engine::Ref<Map>& level : _levels) {
    dams.push_back(level->_dam ? level->_dam->transform() : level->transform());
  }
  engine::Transform* closest = Quillon::VtTool::FindClosestComponentInList(dams, BeaverPosition());
  // dams has the same order as _levels, so a place in one is the place in the other.
  int index = static_cast<int>(std::find(dams.begin(), dams.end(), closest) - dams.begin());
  closestMap = _levels[static_cast<size_t>(index)];
  ApplyClosestMap();

  length = static_cast<int>(_levels.size());
  for (int id = 0; id < length; ++id) {
    if (id == index) {
      ActiveLevel(index, true);
      const int size = static_cast<int>(_levels.size());
      // Fewer than two maps lie ahead, so two are added and the surplus goes later in this loop.
      // With maps 3, 4, 5 and the beaver at 4, the list grows to 3 to 7, then 7 is destroyed and
      // two remain ahead.
      if (index >= size - 2) {
        Spawner(1, Spawner(1, _levels.back().Get(), true), true);
        id = index;
      } else if (index == 0) {
        const int first = _levels[0]->currentLevelIndex;
        // Maps put in at the front push the closest one back, so index moves with it. With maps 3,
        // 4, 5 and the beaver at 3, the list becomes 1 to 5 and index 2. Map 1 has one map before
        // it, and map 0 has none.
        if (first >= 2) {
          Spawner(-1, Spawner(-1, _levels[0].Get(), false), false);
          index = id = 2;
        } else if (first == 1) {
          Spawner(-1, _levels[0].Get(), false);
          index = id = 1;
        } else {
          index = id = 0;
        }
      }
    } else if (id < index - 2) {
      // Erasing moves every later map down one place: index follows the closest map, and id steps
      // back so that the next map is not skipped.
      DestroyLevel(id);
      --index;
      --id;
    } else if (id > index + 2) {
      DestroyLevel(id);
      --id;
    }
  }
}

void LevelLoader::ApplyClosestMap() {
  Game* g = game();
  if (!g) return;
  Player* p = player();
  Character* character = p ? p->Character() : nullptr;
  // The respawn point follows the closest dam, not the current one, unless the player is in the
  // test group that leaves it alone.
  if (character && closestMap->_dam && !g->ABnoRespawnFix()) character->SetRespawnPoint(closestMap->_dam->Respawn());
  if (!g->ABminimapEntire() && g->menuGame && g->menuGame->bOpenMap) {
    // The older minimap covers only the first MINIMAP_MAPS maps, so its open button is hidden
    // beyond them.
    g->menuGame->bOpenMap->gameObject()->SetActive(closestMap->currentLevelIndex < MINIMAP_MAPS);
  }
}

void LevelLoader::ActiveLevel(int id, bool active) {
  if (Map* level = _levels[static_cast<size_t>(id)].Get()) level->gameObject()->SetActive(active);
}

void LevelLoader::DestroyLevel(int id) {
  Map* level = _levels[static_cast<size_t>(id)].Get();
  // Progress may stay on a map the beaver has left far behind. currentMap then falls back to the
  // template, so it does not point at a destroyed object.
  if (level && level == currentMap.Get()) currentMap = resourcesManager()->GetMap(level->currentLevelIndex);
  _levels.erase(_levels.begin() + id);
  --length;
  if (level) engine::Destroy(level->gameObject());
}

void LevelLoader::NextLevel() {
  // The index is the loader's own: it stays right when the current map was unloaded.
  auto current = std::find_if(_levels.begin(), _levels.end(), [this](const engine::Ref<Map>& m) {
    return m && m->currentLevelIndex == currentMapIndex;
  });
  if (current == _levels.end()) return;
  // Kept as a number because the spawn below may grow _levels, which would make the iterator
  // invalid.
  const size_t k = static_cast<size_t>(current - _levels.begin());
  // The window keeps two maps ahead; should it not, the next one is made first.
  if (k + 1 >= _levels.size()) Spawner(1, _levels.back().Get(), true);
  // Has to happen while currentMap is still the old map; the new one joins the save after the
  // index has been raised.
  if (currentMap) currentMap->DeconnectSave();
  engine::Log::Info("levels", "NEXT LEVEL!!!!!!");
  currentMap = _levels[k + 1];
  ++currentMapIndex;
  engine::Log::Info("levels", "NEW INDEX:  " + std::to_string(currentMapIndex));
  currentMap->ConnectSave();
  ShowCurrentMapsLook();
  if (Game* g = game()) g->map = currentMap.Get();
  if (currentMap->_dam) currentMap->_dam->PlayFirstStep();
}

}  // namespace Vantor
