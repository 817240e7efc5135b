#pragma once

#include <string>

#include "engine/core/Event.h"
#include "src/core/GameData.h"
#include "src/core/VtSingleton.h"

namespace Vantor {

// Loads the save record when created and writes it back whenever the application pauses,
// resumes or quits, and before every commit of the store, so that the record and the values
// saved with it (the level) reach the disk together and a kill loses only the last seconds.
class GameSaver : public VtSingleton<GameSaver> {
 public:
  static constexpr int EXECUTION_ORDER = -3;
  // Where a record that could not be read whole is kept, so that nothing is overwritten unseen.
  static constexpr const char* UNREADABLE_KEY = "gamedata_unreadable";
  static inline GameData data;
  static inline std::string fileKey = "gamedata";
  static inline engine::Event<> OnBeforeSave;

  void SaveAllData();
  // Progress was made (a site, a dam step, a level-up, a map change): the record reaches the
  // disk at the end of this frame.
  static void SaveSoon();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  GameData Load();
};

}  // namespace Vantor
