#pragma once

#include <string>

#include "engine/core/Event.h"
#include "src/core/GameData.h"
#include "src/core/VtSingleton.h"

namespace Vantor {

// Loads the save record when created and writes it back whenever the application pauses,
// resumes or quits, after its subscribers have refreshed their part.
class GameSaver : public VtSingleton<GameSaver> {
 public:
  static constexpr int EXECUTION_ORDER = -3;
  static inline GameData data;
  static inline std::string fileKey = "gamedata";
  static inline engine::Event<> OnBeforeSave;

  void SaveAllData();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace Vantor
