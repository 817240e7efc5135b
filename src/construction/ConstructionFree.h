#pragma once

#include "src/construction/Construction.h"
#include "src/construction/StackData.h"

namespace Vantor {

// A site with its own look that opens itself when it starts.
class ConstructionFree : public Construction {
 public:
  // Scene value.
  StackData _stack;

  static void Describe(engine::ComponentFields<ConstructionFree>& f);

  const StackData* GetStackData(ItemType itemType) const override;

 protected:
  void Start() override;
};

}  // namespace Vantor
