/*
 * Finds upgrade rows by scanning for the level number, so gaps in the levels are fine.
 */
#include "src/player/PlayerDatas.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void PlayerDatas::Describe(engine::ComponentFields<PlayerDatas>& f) { f.Field("_datas", &PlayerDatas::_datas); }

const PlayerLevelData* PlayerDatas::GetLevelData(int level) const {
  for (const PlayerLevelData& row : _datas) {
    // The pointer goes into _datas and lasts only until that vector changes.
    if (row.level == level) return &row;
  }
  return nullptr;
}

}  // namespace Vantor
