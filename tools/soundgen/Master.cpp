#include "Master.h"

#include <algorithm>
#include <cmath>

#include "Analysis.h"

namespace soundgen {

namespace {

void RemoveDc(Signal& s, bool loop) {
  if (!loop) {
    // A gentle high-pass takes out slow drift as well as the offset.
    Highpass hp;
    for (float& x : s) x = hp.Step(x, 20.0f);
  }
  const float mean = static_cast<float>(analysis::Mean(s));
  for (float& x : s) x -= mean;
}

void Edges(Signal& s) {
  const size_t in = std::min(s.size() / 4, static_cast<size_t>(Samples(0.002f)));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  // A raised-cosine fade over the last 20 ms, then 5 ms of silence.
  const size_t out = std::min(s.size() / 3, static_cast<size_t>(Samples(0.02f)));
  for (size_t i = 0; i < out; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(out);
    s[s.size() - out + i] *= 0.5f + 0.5f * std::cos(PI * u);
  }
  s.resize(s.size() + static_cast<size_t>(Samples(0.005f)), 0.0f);
}

// Peaks above the knee bend smoothly towards the ceiling instead of clipping.
void Limit(Signal& s) {
  constexpr float KNEE = 0.6f * CEILING;
  for (float& x : s) {
    const float a = std::fabs(x);
    if (a <= KNEE) continue;
    const float over = (a - KNEE) / (CEILING - KNEE);
    x = std::copysign(KNEE + (CEILING - KNEE) * std::tanh(over), x);
  }
}

}  // namespace

Signal Master(Signal s, Category category, bool loop) {
  if (s.empty()) return s;
  RemoveDc(s, loop);
  if (!loop) Edges(s);
  const float target = TargetLoudness(category);
  // Limiting takes off a little loudness; a few rounds settle within a fraction of a dB.
  for (int round = 0; round < 4; ++round) {
    const float gain = std::pow(10.0f, (target - analysis::Loudness(s, RATE)) / 20.0f);
    for (float& x : s) x *= gain;
    Limit(s);
  }
  return s;
}

}  // namespace soundgen
