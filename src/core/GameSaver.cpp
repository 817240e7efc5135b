/*
 * Reads the save record into the static data in Awake and writes it back on pause events and on
 * quit. OnBeforeSave is raised ahead of the write, so what subscribers put into data is part of
 * the same save.
 */
#include "src/core/GameSaver.h"

#include "src/core/DataManager.h"

namespace Vantor {

void GameSaver::Awake() {
  VtSingleton::Awake();
  std::optional<GameData> loaded = dataManager()->GetObject<GameData>(fileKey, "{}");
  data = loaded ? std::move(*loaded) : GameData{};
}

void GameSaver::SaveAllData() {
  if (!OnBeforeSave.Empty()) OnBeforeSave.Raise();
  dataManager()->SetObject(fileKey, data);
}

void GameSaver::OnApplicationPause(bool paused) {
  (void)paused;
  SaveAllData();
}

void GameSaver::OnApplicationQuit() {
  VtSingleton::OnApplicationQuit();
  SaveAllData();
}

}  // namespace Vantor
