#include "Music.h"

#include <cmath>

namespace soundgen {

namespace {

constexpr float BEAT = 0.5f;  // 120 beats per minute
// Tune (8 bars), its answer an octave up on bells (8), a breather of chords (2), the tune to
// close (2), and round again.
constexpr int BARS = 20;
constexpr float LENGTH = BARS * 4 * BEAT;

float Note(float semitonesFromA4) { return Semitones(440.0f, semitonesFromA4); }

template <class F>
Signal Render(float seconds, F&& f) {
  Signal s = Silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) s[i] = f(static_cast<float>(i) / RATE);
  return s;
}

Signal Pluck(float hz, float seconds, float duty) {
  Phase p;
  Lowpass lp;
  return Render(seconds,
                [&](float t) { return lp.Step(p.Square(hz, duty), 4500.0f) * Envelope(t, 0.004f, seconds / 3); });
}

// A round bass with a little edge, so a small speaker still hints at it through its harmonics.
Signal BassNote(float hz, float seconds) {
  Phase p, edge;
  Lowpass lp;
  return Render(seconds, [&](float t) {
    return (p.Triangle(hz) + 0.35f * lp.Step(edge.Saw(hz), 1400.0f)) * Envelope(t, 0.01f, seconds / 2);
  });
}

// A marimba bar: its fundamental with the bright partials at 4 and 10 times it that make it
// carry, the higher ones dying first.
Signal Marimba(float hz, float seconds) {
  Phase c, m, p4, p10;
  return Render(seconds, [&](float t) {
    const float mod = m.Sine(hz * 4.0f) * 0.8f * Envelope(t, 0.001f, 0.03f);
    const float body = Phase::Sin(c.Step(hz) + mod / (2.0f * PI)) * Envelope(t, 0.003f, seconds / 4);
    const float bright = 0.45f * p4.Sine(hz * 4.0f) * Envelope(t, 0.002f, seconds / 8) +
                         0.2f * p10.Sine(hz * 9.87f) * Envelope(t, 0.001f, seconds / 16);
    return body + bright;
  });
}

// A small FM bell for the answer, high enough to sit in the 1-3 kHz range.
Signal Bell(float hz, float seconds) {
  Phase c, m;
  return Render(seconds, [&](float t) {
    const float index = 2.0f * Envelope(t, 0.001f, seconds / 4);
    return Phase::Sin(c.Step(hz) + m.Sine(hz * 3.5f) * index / (2.0f * PI)) * Envelope(t, 0.002f, seconds / 3);
  });
}

Signal Kick() {
  Phase p;
  return Render(0.25f,
                [&](float t) { return p.Sine(50.0f + 100.0f * std::exp(-t * 35.0f)) * Envelope(t, 0.002f, 0.08f); });
}

Signal Hat(uint32_t seed) {
  Noise n(seed);
  Highpass hp;
  return Render(0.05f, [&](float t) { return hp.Step(n.Next(), 7000.0f) * Envelope(t, 0.001f, 0.012f); });
}

Signal Clap(uint32_t seed) {
  Noise n(seed);
  Bandpass bp;
  return Render(0.15f, [&](float t) { return bp.Step(n.Next(), 1500.0f, 1.0f) * Envelope(t, 0.002f, 0.04f); });
}

Signal MeadowLoop() {
  // C, G, Am, F: roots and triads in semitones from A4.
  const float roots[] = {-9, -14, -12, -16};
  const float triads[][3] = {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-16, -12, -9}};
  // A pentatonic tune over the four chords (semitones from A4; 99 is a rest), one bar per row.
  const float tune[4][8] = {{3, 99, 7, 10, 12, 10, 7, 99},
                            {5, 99, 10, 7, 5, 2, 99, 99},
                            {3, 5, 7, 99, 12, 15, 12, 10},
                            {8, 99, 7, 5, 3, 99, 0, 99}};
  // The tail of the last bar rings on into the first, so the track loops without a seam.
  Signal s = Silence(LENGTH + 1.0f);
  Noise n(7);
  for (int bar = 0; bar < BARS; ++bar) {
    const int chord = bar % 4;
    const bool answer = bar >= 8 && bar < 16;
    const bool breather = bar >= 16 && bar < 18;
    const float start = static_cast<float>(bar) * 4.0f * BEAT;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float at = start + static_cast<float>(eighth) * BEAT / 2.0f;
      const float bass = roots[chord] - 24.0f + (eighth % 2 == 1 ? 7.0f : 0.0f);
      MixInto(s, BassNote(Note(bass), BEAT / 2.0f), breather ? 0.18f : 0.28f, at);
      if (!breather) MixInto(s, Hat(static_cast<uint32_t>(bar * 8 + eighth)), eighth % 2 == 0 ? 0.10f : 0.16f, at);
      const float pitch = tune[chord][eighth];
      if (answer) {
        // The answer: the tune an octave up on bells, the marimba walking the chord below.
        if (pitch != 99) MixInto(s, Bell(Note(pitch + 12.0f), 0.6f), 0.22f, at);
        if (eighth % 2 == 0) MixInto(s, Marimba(Note(triads[chord][n.Below(3)] + 12.0f), 0.4f), 0.22f, at);
      } else if (breather) {
        if (eighth % 4 == 0) {
          for (float st : triads[chord]) MixInto(s, Marimba(Note(st + 12.0f), 0.9f), 0.14f, at);
        }
      } else if (pitch != 99) {
        MixInto(s, Marimba(Note(pitch), 0.5f), 0.35f, at);
        // Closing bars double the tune with a bell on the beat.
        if (bar >= 18 && eighth % 2 == 0) MixInto(s, Bell(Note(pitch + 12.0f), 0.5f), 0.15f, at);
      }
    }
    for (int beat = 0; beat < 4; ++beat) {
      const float at = start + static_cast<float>(beat) * BEAT;
      if (beat % 2 == 0 && !breather) MixInto(s, Kick(), 0.3f, at);
      if (beat % 2 == 1) {
        if (!breather) MixInto(s, Clap(static_cast<uint32_t>(1000 + bar * 4 + beat)), 0.25f, at);
        for (float st : triads[chord]) MixInto(s, Pluck(Note(st), 0.25f, 0.3f), 0.12f, at);
      }
    }
  }
  const size_t loop = static_cast<size_t>(Samples(LENGTH));
  for (size_t i = loop; i < s.size(); ++i) s[i - loop] += s[i];
  s.resize(loop);
  Normalize(s, 0.8f);
  return s;
}

}  // namespace

std::vector<Recipe> MusicRecipes() { return {{"Meadow", MeadowLoop, Category::Music, true}}; }

}  // namespace soundgen
