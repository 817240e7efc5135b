#pragma once

#include <vector>

#include "src/core/VtSingleton.h"
#include "src/player/PlayerLevelData.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

// The upgrade table, in table order.
class PlayerDatas : public VtSingleton<PlayerDatas> {
 public:
  static void Describe(engine::ComponentFields<PlayerDatas>& f);

  std::vector<PlayerLevelData> _datas;

  const std::vector<PlayerLevelData>& Datas() const { return _datas; }
  // The first row of that level, or null.
  const PlayerLevelData* GetLevelData(int level) const;
};

}  // namespace Vantor
