#pragma once

#include "engine/core/Quaternion.h"
#include "src/core/VtBehaviour.h"

namespace Vantor {

// Holds the world rotation its object started with.
class FreezeRotation : public VtBehaviour {
 public:
 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Quaternion _startRotation = engine::Quaternion::Identity();
};

}  // namespace Vantor
