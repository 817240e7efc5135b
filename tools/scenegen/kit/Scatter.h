#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vector3.h"

namespace scenegen {

// The generator's one random source: small and fixed, so the same seed gives the same file on
// every machine.
class Dice {
 public:
  explicit Dice(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
  float Range(float lo, float hi) {
    _state = _state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
  }

 private:
  uint32_t _state;
};

// Spots at random on a square, each a spacing away from every spot taken before, where a
// builder's rule allows.
class Scatter {
 public:
  Scatter(uint32_t seed, float half, float spacing) : _dice(seed), _half(half), _spacing(spacing) {}

  // Calls put(at, yaw, i) for up to count spots that allowed accepts; returns how many it found.
  int Place(int count, const std::function<bool(engine::Vector3)>& allowed,
            const std::function<void(engine::Vector3 at, float yaw, int i)>& put);

 private:
  Dice _dice;
  float _half, _spacing;
  std::vector<engine::Vector3> _taken;
};

}  // namespace scenegen
