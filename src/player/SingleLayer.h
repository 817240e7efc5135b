#pragma once

#include <cstdint>

namespace Vantor {

// One object layer, as a scene value. Only layers 1 to 31 can be chosen.
class SingleLayer {
 public:
  int LayerIndex() const { return _layerIndex; }
  void Set(int layer) {
    if (layer > 0 && layer < 32) _layerIndex = layer;
  }
  uint32_t Mask() const { return 1u << _layerIndex; }

  template <class F>
  void JsonFields(F& f) {
    f("layerIndex", _layerIndex);
  }

 private:
  int _layerIndex = 0;
};

}  // namespace Vantor
