/*
 * Brings one island into the state its place in the chain calls for, and writes its progress into
 * the record shared through GameSaver. The index is compared with the loader's current one, so it
 * has to be set before LoadData runs. The current map also subscribes to the event raised before a
 * save, which refreshes the record at that moment.
 */
#include "src/levels/Map.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/construction/DamController.h"
#include "src/construction/MultiConstruction.h"
#include "src/core/GameSaver.h"
#include "src/levels/LevelLoader.h"

namespace Vantor {

void Map::Describe(engine::ComponentFields<Map>& f) {
  f.Field("currentLevelIndex", &Map::currentLevelIndex)
      .Field("_constructions", &Map::_constructions)
      .Field("_dam", &Map::_dam)
      .Field("previousMapOffset", &Map::previousMapOffset)
      .Field("nextMapOffset", &Map::nextMapOffset);
}

void Map::LoadData() {
  LevelLoader* loader = LevelLoader::Current();
  if (!loader) return;
  if (currentLevelIndex == loader->currentMapIndex) {
    loader->currentMap = this;
    RestoreOrStart();
    // Also when the current map comes back after being unloaded: its progress must keep saving.
    ConnectSave();
  } else if (currentLevelIndex < loader->currentMapIndex) {
    if (_dam) _dam->LoadCompleted();
    for (const engine::Ref<MultiConstruction>& construction : _constructions) {
      if (construction) construction->LoadCompleted();
    }
  }
}

void Map::RestoreOrStart() {
  const std::optional<MapData>& saved = GameSaver::data.map;
  const bool restore = saved && saved->currentMapIndex == currentLevelIndex;
  if (_dam) {
    if (restore && saved->dam) {
      _dam->LoadData(&*saved->dam);
    } else {
      _dam->PlayFirstStep();
    }
  }
  if (restore) {
    // Lodges are matched to records by position, up to the shorter list: with three lodges and two
    // records the third is left as it is.
    for (size_t i = 0; i < _constructions.size() && i < saved->constructions.size(); ++i) {
      if (_constructions[i]) _constructions[i]->LoadData(saved->constructions[i]);
    }
  }
}

void Map::SaveData() {
  MapData data;
  if (_dam) data.dam = _dam->SaveData();
  data.currentMapIndex = currentLevelIndex;
  for (const engine::Ref<MultiConstruction>& construction : _constructions) {
    // An empty slot still gets a default record, so later entries keep the positions that
    // RestoreOrStart reads them by.
    data.constructions.push_back(construction ? construction->SaveData() : MultiConstructionData{});
  }
  GameSaver::data.map = std::move(data);
}

void Map::ConnectSave() {
  // An id of 0 means not subscribed; the test keeps repeated LoadData calls from saving twice.
  if (_saveSubscription) return;
  _saveSubscription = GameSaver::OnBeforeSave.Subscribe(GetLifetime(), [this] { SaveData(); });
}

void Map::DeconnectSave() {
  if (!_saveSubscription) return;
  GameSaver::OnBeforeSave.Unsubscribe(_saveSubscription);
  _saveSubscription = 0;
}

void Map::OnDestroy() {
  VtBehaviour::OnDestroy();
  LevelLoader* loader = LevelLoader::Current();
  // Only the current map writes here, otherwise unloading a neighbour would replace the current
  // map's progress in the single shared record.
  if (loader && currentLevelIndex == loader->currentMapIndex) {
    SaveData();
    DeconnectSave();
  }
}

}  // namespace Vantor
