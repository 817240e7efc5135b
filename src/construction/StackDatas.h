#pragma once

#include <vector>

#include "src/construction/StackData.h"
#include "src/core/VtSingleton.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

// The scene's table of resource looks, one record per kind.
class StackDatas : public VtSingleton<StackDatas> {
 public:
  // Scene value.
  std::vector<StackData> _datas;

  static void Describe(engine::ComponentFields<StackDatas>& f);

  // The first record of that kind, or null.
  const StackData* GetData(ItemType itemType) const;
};

}  // namespace Vantor
