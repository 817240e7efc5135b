/*
 * Steps one static 64-bit state through PCG32 and derives every float and integer draw from it, so
 * a draw of either kind shifts all later ones.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

void Random::InitState(uint64_t seed) {
  // Starting from zero makes the result depend on the seed alone, not on earlier draws; the last
  // step mixes the seed in.
  s_state = 0;
  NextUInt();
  s_state += seed + 0x853c49e6748fea9bULL;
  NextUInt();
}

void Random::InitFromEntropy() {
  std::random_device entropy;
  InitState((static_cast<uint64_t>(entropy()) << 32) | entropy());
}

// PCG32 (XSH RR).
uint32_t Random::NextUInt() {
  const uint64_t old = s_state;
  s_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::Value() {
  // 2^24 + 1 evenly spaced values so that both 0 and 1 come out.
  const uint32_t r = NextUInt() % 16777217u;
  return static_cast<float>(r) / 16777216.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the difference can overflow int: -2147483648 to 2147483647 spans
  // 4294967295, which still fits uint32_t.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

}  // namespace engine
