/*
 * Holds the save record in the static data member and moves it between the store and the running
 * game. Awake loads it once; after that, each save first raises OnBeforeSave, so that listeners
 * can bring the record up to date, and then puts it in the store under fileKey.
 */
#include "src/core/GameSaver.h"

#include "engine/core/Log.h"
#include "src/core/DataManager.h"

namespace Vantor {

namespace {
constexpr const char* LOG = "save";
}

void GameSaver::Awake() {
  VtSingleton::Awake();
  // A second copy still gets here after the base call, and must neither reload data over the live
  // record nor subscribe a second time.
  if (Instance() != this) return;
  data = Load();
  dataManager()->OnBeforeCommit().Subscribe(GetLifetime(), [this] { SaveAllData(); });
}

GameData GameSaver::Load() {
  DataManager* store = dataManager();
  const std::optional<std::string> stored = store->GetStoredText(fileKey);
  if (!stored) return {};
  std::vector<std::string> problems;
  std::optional<GameData> read;
  if (store->HoldsString(fileKey)) {
    read = GameData::FromJsonText(*stored, &problems);
  } else {
    problems.push_back("stored as a number, not as text");
  }
  if (problems.empty()) return std::move(*read);
  // Copied now because the next SaveAllData writes over the damaged text under fileKey.
  store->SetString(UNREADABLE_KEY, *stored);
  const std::string kept = "; the record as it was is kept under " + store->GetKey(UNREADABLE_KEY);
  for (const std::string& problem : problems) { engine::Log::Warning(LOG, "the saved game is damaged: " + problem); }
  if (!read) {
    engine::Log::Warning(LOG, "the saved game cannot be read; a new one starts" + kept);
    return {};
  }
  engine::Log::Warning(LOG, "the saved game's damaged members start afresh, the rest is kept" + kept);
  return std::move(*read);
}

void GameSaver::SaveAllData() {
  if (!OnBeforeSave.Empty()) OnBeforeSave.Raise();
  dataManager()->SetObject(fileKey, data);
}

void GameSaver::SaveSoon() {
  if (GameSaver* saver = Instance(); saver && saver->dataManager()) saver->dataManager()->CommitAtFrameEnd();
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
