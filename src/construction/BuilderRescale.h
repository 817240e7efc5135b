#pragma once

#include "src/construction/Builder.h"

namespace Vantor {

// A stack with one child, grown in height over five layers.
class BuilderRescale : public Builder {
 public:
  static constexpr int LAYERS = 5;

  // Flattens the child to zero height, keeping its width and depth.
  explicit BuilderRescale(engine::Transform& stack);

  int GetLayer(int currentResources, int requiredResources) const override;
  void SetLayer(int previous_layer, int new_layer) override;
  void PopLayer(engine::Transform& layer) override;
  // Grows by count layers at once, measured from where the layer stands now.
  void PopLayer(engine::Transform& layer, int count);

 private:
  float _baseYScale = 1.0f;
  engine::Ref<engine::Transform> _layer;
};

}  // namespace Vantor
