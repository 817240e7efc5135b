#pragma once

#include <string>

#include "src/core/ADataManager.h"

namespace Vantor {

// The game's store: the level number, the player's upgrade level, a few player fields, and the
// save record (under "gamedata").
class DataManager : public Quillon::ADataManager {
 public:
  static constexpr int EXECUTION_ORDER = -1;
  static constexpr const char* LEVEL = "LEVEL";
  static constexpr const char* PLAYERLEVEL = "PLAYERLEVEL";
  static constexpr const char* NUMCHARACTER = "NUMCHARACTER";
  static constexpr const char* PSEUDO = "PSEUDO";
  static constexpr int DEFAULT_LEVEL = 1;

  int GetLevel() const { return GetInt(LEVEL, DEFAULT_LEVEL); }
  int NextLevel();
  // Never below the first level.
  int PrevLevel();
  int PlayerLevel() const { return GetInt(PLAYERLEVEL, 1); }
  void SetPlayerLevel(int value) { SetInt(PLAYERLEVEL, value); }
  int GetNumCharacter() const { return GetInt(NUMCHARACTER, -1); }
  void SetNumCharacter(int num) { SetInt(NUMCHARACTER, num); }
  void UnlockNumCharacter(int num) { SetInt(NUMCHARACTER + std::to_string(num), 1); }
  // Character 0 is always unlocked.
  bool IsUnlockNumCharacter(int num);
  std::string GetPseudo() const { return GetString(PSEUDO, "Player"); }
  void SetPseudo(const std::string& pseudo) { SetString(PSEUDO, pseudo); }
};

}  // namespace Vantor
