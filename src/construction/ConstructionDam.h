#pragma once

#include "src/construction/Construction.h"

namespace Vantor {

// A site of a dam or building step: it takes its look from the scene's StackDatas table and
// waits until its step opens it.
class ConstructionDam : public Construction {
 public:
  static void Describe(engine::ComponentFields<ConstructionDam>& f);

  const StackData* GetStackData(ItemType itemType) const override;
};

}  // namespace Vantor
