#pragma once

#include <cstdint>

namespace engine {

// The game's uniform random source; seedable so headless runs repeat exactly.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Seeds from the system's entropy: every installation draws its own sequence.
  static void InitFromEntropy();
  // Both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // Maximum excluded; returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // In [0, 1], both ends included.
  static float Value();
  static uint32_t NextUInt();

 private:
  static inline uint64_t s_state = 0x853c49e6748fea9bULL;
};

}  // namespace engine
