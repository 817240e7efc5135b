/*
 * Implements the sample-level tools that the effects and music are built from. Noise, Phase and
 * the filters keep state and produce one value per call, so each sound needs its own instances,
 * stepped once per sample. Envelope and Window are pure functions of time that shape loudness. The
 * remaining functions work on whole signals: mixing, setting the peak and making loops.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int Samples(float seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

Signal Silence(float seconds) { return Signal(static_cast<size_t>(Samples(seconds)), 0.0f); }

float Noise::Next() {
  // xorshift32
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // Maps the 32-bit state onto [-1, 1]; float rounding lets the top end reach exactly 1. A zero
  // state would stay zero for good, which is why the constructor adds 1 and seed 0 still works.
  return static_cast<float>(_state) / 2147483648.0f - 1.0f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

// Uniform can return its upper bound, so the min keeps the result at n - 1 or less. n must be at
// least 1.
int Noise::Below(int n) { return std::min(n - 1, static_cast<int>(Uniform(0.0f, static_cast<float>(n)))); }

float Phase::Step(float hz) {
  // Accumulating the phase, rather than computing it from time, keeps the wave continuous when hz
  // changes between samples.
  _phase += hz / RATE;
  _phase -= std::floor(_phase);
  return _phase;
}

float Phase::Triangle(float hz) {
  const float p = Step(hz);
  return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float Phase::Sin(float phase01) { return std::sin(2.0f * PI * phase01); }

float Lowpass::Step(float x, float cutoffHz) {
  // The clamp keeps the cutoff below half the sample rate, so a stays between 0 and 1 and the
  // output moves towards the input without overshooting.
  const float a = 1.0f - std::exp(-2.0f * PI * std::clamp(cutoffHz, 1.0f, RATE * 0.49f) / RATE);
  _y += a * (x - _y);
  return _y;
}

float Highpass::Step(float x, float cutoffHz) { return x - _low.Step(x, cutoffHz); }

float Bandpass::Step(float x, float centreHz, float q) {
  const float w = 2.0f * PI * std::clamp(centreHz, 20.0f, RATE * 0.45f) / RATE;
  const float alpha = std::sin(w) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  // The previous input has no weight in this formula, but _x1 is still stored because it becomes
  // _x2 on the next call. The history must shift only after y is computed, and q must be above
  // zero.
  const float y = (alpha * x - alpha * _x2 + 2.0f * std::cos(w) * _y1 - (1.0f - alpha) * _y2) / a0;
  _x2 = _x1;
  _x1 = x;
  _y2 = _y1;
  _y1 = y;
  return y;
}

float Envelope(float t, float attack, float decay) {
  // Returning 0 for negative times lets callers delay an envelope by passing t minus an offset.
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Window(float t, float length, float edge) {
  if (t < 0.0f || t > length) return 0.0f;
  // With length 0.9 and edge 0.3 the level is full from 0.3 to 0.6 s. If the length is under two
  // edges, the ramps cross before reaching 1.
  const float in = std::min(1.0f, t / edge);
  const float out = std::min(1.0f, (length - t) / edge);
  return std::min(in, out);
}

float Semitones(float hz, float semitones) { return hz * std::pow(2.0f, semitones / 12.0f); }

void MixInto(Signal& into, const Signal& s, float gain, float atSeconds) {
  const size_t at = static_cast<size_t>(Samples(atSeconds));
  // Grows the target instead of cutting off the added sound. atSeconds must not be negative, as
  // the start index is unsigned.
  if (into.size() < at + s.size()) into.resize(at + s.size(), 0.0f);
  for (size_t i = 0; i < s.size(); ++i) into[at + i] += gain * s[i];
}

void Normalize(Signal& s, float peak) {
  float max = 0.0f;
  for (float x : s) max = std::max(max, std::fabs(x));
  // Silence and empty signals have no peak to scale from; returning here avoids dividing by zero.
  if (max <= 0.0f) return;
  const float k = peak / max;
  for (float& x : s) x *= k;
}

void MakeLoop(Signal& s, float seconds) {
  // Capping the fade at half the clip keeps the two blended regions from overlapping.
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(Samples(seconds)));
  const size_t tail = s.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    // The first output sample is s[tail], the one that originally followed the new last sample, so
    // the wrap is continuous. For 4.5 s with a 0.5 s fade, tail is 88200 and 4 s remain.
    s[i] = s[i] * k + s[tail + i] * (1.0f - k);
  }
  s.resize(tail);
}

}  // namespace soundgen
