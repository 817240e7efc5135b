#pragma once

#include <cstdint>
#include <vector>

// Small building blocks for synthesizing the game's sounds: oscillators, noise, filters, envelopes.
namespace soundgen {

inline constexpr int RATE = 22050;
inline constexpr float PI = 3.14159265358979f;

using Signal = std::vector<float>;

int Samples(float seconds);
Signal Silence(float seconds);

// A tiny deterministic generator, so the committed files only change when a recipe does.
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
  // White noise in [-1, 1].
  float Next();
  float Uniform(float lo, float hi);
  int Below(int n);

 private:
  uint32_t _state;
};

// A phase accumulator: feed it the frequency each sample.
class Phase {
 public:
  // Advances and returns the phase in [0, 1).
  float Step(float hz);
  float Sine(float hz) { return Sin(Step(hz)); }
  float Saw(float hz) { return 2.0f * Step(hz) - 1.0f; }
  float Square(float hz, float duty = 0.5f) { return Step(hz) < duty ? 1.0f : -1.0f; }
  float Triangle(float hz);
  static float Sin(float phase01);

 private:
  float _phase = 0.0f;
};

// One-pole smoothing filter; cutoff may change per sample.
class Lowpass {
 public:
  float Step(float x, float cutoffHz);

 private:
  float _y = 0.0f;
};

class Highpass {
 public:
  float Step(float x, float cutoffHz);

 private:
  Lowpass _low;
};

// Resonant band-pass (biquad, constant peak gain).
class Bandpass {
 public:
  float Step(float x, float centreHz, float q);

 private:
  float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Linear attack, then exponential decay with the given time constant.
float Envelope(float t, float attack, float decay);
// 0 → 1 → 0 over [0, length] with smooth edges of `edge` seconds.
float Window(float t, float length, float edge);
float Semitones(float hz, float semitones);

void MixInto(Signal& into, const Signal& s, float gain, float atSeconds);
void Normalize(Signal& s, float peak);
// Fades the last `seconds` into the first ones so the signal loops without a click.
void MakeLoop(Signal& s, float seconds);

}  // namespace soundgen
