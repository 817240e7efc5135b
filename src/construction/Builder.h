#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace Vantor {

// Turns a number of built layers into visible changes of a build site's model (the stack).
class Builder {
 public:
  explicit Builder(engine::Transform& stack) : _stack(&stack) {}
  virtual ~Builder() = default;
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // The layers that a count represents.
  virtual int GetLayer(int currentResources, int requiredResources) const = 0;
  // Shows new_layer layers where previous_layer were shown.
  virtual void SetLayer(int previous_layer, int new_layer) = 0;
  // Animates one layer object into view.
  virtual void PopLayer(engine::Transform& layer) = 0;

 protected:
  engine::Ref<engine::Transform> _stack;
};

}  // namespace Vantor
