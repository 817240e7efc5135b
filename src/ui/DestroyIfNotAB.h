#pragma once

#include <string>
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Keeps its object only for players of one A/B sample.
class DestroyIfNotAB : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<DestroyIfNotAB>& f);

 protected:
  void Awake() override;

 public:  // scene data
  std::string _nameMandatoryAB;
};

}  // namespace Vantor
