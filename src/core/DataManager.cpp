/*
 * Steps the stored level up or down and answers whether a character is unlocked.
 */
#include "src/core/DataManager.h"

#include <algorithm>

namespace Vantor {

int DataManager::NextLevel() {
  const int level = GetLevel() + 1;
  SetInt(LEVEL, level);
  return level;
}

int DataManager::PrevLevel() {
  // At level 1 this is max(1, 0) = 1.
  const int level = std::max(DEFAULT_LEVEL, GetLevel() - 1);
  SetInt(LEVEL, level);
  return level;
}

bool DataManager::IsUnlockNumCharacter(int num) {
  // The query writes first, so character 0 needs no earlier setup.
  UnlockNumCharacter(0);
  return GetInt(NUMCHARACTER + std::to_string(num), 0) == 1;
}

}  // namespace Vantor
