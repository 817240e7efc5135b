#pragma once

#include "engine/scene/Component.h"

namespace Vantor {

// Makes its camera keep a depth texture (water edges and soft particles read it).
class EnableCameraDepthInForward : public engine::Component {
 public:
  void Set();

 protected:
  void Start() override { Set(); }
};

}  // namespace Vantor
