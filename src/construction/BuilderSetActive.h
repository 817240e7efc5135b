#pragma once

#include "src/construction/Builder.h"

namespace Vantor {

// A stack of several children, each one layer, shown in child order.
class BuilderSetActive : public Builder {
 public:
  explicit BuilderSetActive(engine::Transform& stack) : Builder(stack) {}

  int GetLayer(int currentResources, int requiredResources) const override;
  void SetLayer(int previous_layer, int new_layer) override;
  void PopLayer(engine::Transform& layer) override;
};

}  // namespace Vantor
