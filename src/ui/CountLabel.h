#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Text;
}  // namespace engine

namespace Vantor {

// A count out of a most, shown as "7/20" on a text; Add (a button's listener in scene data)
// raises it by one and stops at the most.
class CountLabel : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<CountLabel>& f);

  void Add();
  int32_t count() const { return _count; }

 protected:
  void Start() override;

 public:  // scene data
  engine::Ref<engine::Text> _label;
  int32_t _count = 0;
  int32_t _max = 10;

 private:
  void Show();
};

}  // namespace Vantor
