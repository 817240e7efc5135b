/*
 * Synthesizes the game's sound effects as sample buffers, using the oscillators, noise, filters
 * and envelopes from Synth. A typical effect passes Render a lambda that computes one sample from
 * the time t, while the generators it captures by reference carry their state from sample to
 * sample. Layers are added with MixInto, and Finish then sets the peak level. Seeds are fixed
 * numbers, so variants differ from one another by seed or by parameters. EffectRecipes pairs names
 * with callables, and nothing is synthesized until a recipe's make is called.
 */
#include "Effects.h"

#include <cmath>

namespace soundgen {

namespace {

// Runs f(t) for every sample of a clip of `seconds`.
template <class F>
Signal Render(float seconds, F&& f) {
  // f must be called exactly once per sample and in order, because the lambdas advance phases,
  // noise and filter memory on each call. A clip of 0.3 s runs it 6615 times.
  Signal s = Silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) s[i] = f(static_cast<float>(i) / RATE);
  return s;
}

// Scales in both directions, so quiet mixes are raised as well as loud ones lowered. Run it after
// the last MixInto, since adding a layer changes the peak.
Signal Finish(Signal s, float peak = 0.9f) {
  Normalize(s, peak);
  return s;
}

// A bubble: a sine whose pitch rises quickly as it decays.
Signal Bubble(float hz, float seconds) {
  // The pitch climbs from hz to four times hz over the clip. With a decay of a quarter of the
  // length, the level is down to about 2% at the end, so the cut is barely audible. The result is
  // left unnormalized because callers mix it in with their own gain.
  Phase p;
  return Render(seconds, [&](float t) { return p.Sine(hz * (1.0f + 3.0f * t / seconds)) * Envelope(t, 0.003f, seconds / 4); });
}

// Noise through a closing filter: the cutoff drops from 6300 Hz at the start to about 545 Hz at
// 0.8 s, so the bright impact turns into a dull wash.
Signal Splash() {
  Noise n(11);
  Lowpass lp;
  Signal s = Render(0.8f, [&](float t) {
    const float cutoff = 6000.0f * std::exp(-t * 4.0f) + 300.0f;
    return lp.Step(n.Next(), cutoff) * Envelope(t, 0.01f, 0.18f);
  });
  // Bubbles start at 0.08 s and then every 0.07 s up to 0.50 s. The longest lasts 0.09 s, so they
  // all end inside the 0.8 s clip and MixInto does not lengthen it.
  for (int i = 0; i < 7; ++i) MixInto(s, Bubble(n.Uniform(400, 900), n.Uniform(0.04f, 0.09f)), 0.25f, 0.08f + 0.07f * i);
  return Finish(s);
}

// The pitch slides exponentially from one frequency towards the other, closing 63% of the gap in
// 1/60 s. For 700 to 320 Hz it is near 460 Hz after 17 ms.
Signal Pop(float from, float to, float seconds) {
  Phase p;
  return Finish(Render(seconds, [&](float t) {
    const float hz = to + (from - to) * std::exp(-t * 60.0f);
    return p.Sine(hz) * Envelope(t, 0.002f, seconds / 4);
  }));
}

// A bell-like FM note.
Signal Bell(float hz, float seconds, float brightness) {
  // The modulator runs at twice the carrier's pitch, which adds odd harmonics. Its depth decays
  // along with the loudness, so the strike is bright and the tail close to a plain sine. The depth
  // is in radians, while Phase::Sin expects cycles, hence the division by 2 PI.
  Phase carrier, modulator;
  return Render(seconds, [&](float t) {
    const float index = brightness * Envelope(t, 0.002f, seconds / 3);
    const float m = modulator.Sine(hz * 2.0f) * index;
    return Phase::Sin(carrier.Step(hz) + m / (2.0f * PI)) * Envelope(t, 0.004f, seconds / 3);
  });
}

// Starts from an empty signal and lets MixInto grow it, so notes longer than step overlap. Four
// notes with a 0.12 s step and 0.5 s length give 0.86 s. An empty list gives an empty signal.
Signal Notes(const std::vector<float>& semitonesFromA4, float step, float noteLength, float brightness) {
  Signal s;
  for (size_t i = 0; i < semitonesFromA4.size(); ++i) {
    MixInto(s, Bell(Semitones(440.0f, semitonesFromA4[i]), noteLength, brightness), 0.6f, step * static_cast<float>(i));
  }
  return Finish(s);
}

Signal SelectShop() {
  Signal s = Notes({14, 19}, 0.07f, 0.3f, 3.0f);  // B5, E6: a till ringing
  Noise n(5);
  Highpass hp;
  // The filtered noise starts with the second note at 0.07 s and ends with it at 0.37 s. Notes has
  // already normalized its result, so the gain of 0.3 is relative to a peak of 0.9.
  MixInto(s, Render(0.3f, [&](float t) { return hp.Step(n.Next(), 5000) * Envelope(t, 0.005f, 0.08f); }), 0.3f, 0.07f);
  return Finish(s);
}

Signal SelectMove() {
  Phase p;
  // Rises from 700 to 1200 Hz. The window's 10 ms ramps avoid clicks at both ends, and the lower
  // peak keeps this sound quieter than those at the default 0.9.
  return Finish(Render(0.07f, [&](float t) { return p.Sine(700.0f + 500.0f * t / 0.07f) * Window(t, 0.07f, 0.01f); }), 0.7f);
}

Signal Win() {
  // A major arpeggio up to the octave, then the chord held.
  Signal s = Notes({3, 7, 10, 15}, 0.12f, 0.5f, 1.5f);
  // The chord enters at 0.5 s, while the last arpeggio note (0.36 to 0.86 s) is still ringing, and
  // extends the clip to 1.5 s.
  for (float st : {3.0f, 7.0f, 10.0f, 15.0f}) MixInto(s, Bell(Semitones(440.0f, st), 1.0f, 1.0f), 0.3f, 0.5f);
  return Finish(s);
}

Signal FireWhoosh() {
  Noise n(23);
  Bandpass bp;
  Lowpass crackleGate;
  return Finish(Render(0.9f, [&](float t) {
    // The band sweeps from 300 Hz up to 2800 Hz at the midpoint and back down.
    const float centre = 300.0f + 2500.0f * std::sin(PI * t / 0.9f);
    // Noise is spread evenly over [-1, 1], so about 0.75% of samples pass the threshold, or
    // roughly 165 clicks a second. The low-pass below rounds them into crackles.
    const float crackle = n.Next() > 0.985f ? 1.0f : 0.0f;
    return bp.Step(n.Next(), centre, 1.2f) * Window(t, 0.9f, 0.3f) + 0.4f * crackleGate.Step(crackle, 3000.0f);
  }));
}

// A knock on wood: a short noise transient ringing through a few wooden resonances.
Signal WoodKnock(uint32_t seed, float body, float seconds, float thump) {
  Noise n(seed);
  Bandpass r1, r2;
  Phase low;
  return Finish(Render(seconds, [&](float t) {
    // A burst lasting a few milliseconds only excites the resonators. They go on ringing from
    // their own memory after it has faded, and a higher q rings longer.
    const float hit = n.Next() * Envelope(t, 0.001f, 0.008f);
    // The second resonance sits at a non-integer ratio so the knock does not sound like a musical
    // note: a body of 380 Hz gives a partner near 600 Hz.
    const float ring = r1.Step(hit, body, 12.0f) + 0.6f * r2.Step(hit, body * 1.58f, 10.0f);
    // The boom falls from 220 Hz towards 110 Hz, and thump sets its level against the ring: 1.2
    // for the heavy impact, 0.3 for the axe hits.
    const float boom = thump * low.Sine(110.0f * (1.0f + std::exp(-t * 30.0f))) * Envelope(t, 0.002f, 0.06f);
    return ring * Envelope(t, 0.001f, seconds / 3) + boom;
  }));
}

Signal Punch(uint32_t seed, float hz) {
  Noise n(seed);
  Lowpass lp;
  Phase p;
  return Finish(Render(0.18f, [&](float t) {
    // The thud drops from 2.5 times hz to hz, for example from 212 Hz to 85 Hz. The noise added
    // below decays in 20 ms against 50 ms here, so it colours only the contact.
    const float thud = p.Sine(hz * (1.0f + 1.5f * std::exp(-t * 40.0f))) * Envelope(t, 0.002f, 0.05f);
    return thud + 0.6f * lp.Step(n.Next(), 1500.0f) * Envelope(t, 0.001f, 0.02f);
  }));
}

// Footsteps: grains of filtered noise; the filter and the grain density give the surface.
Signal Footstep(uint32_t seed, float lowCut, float highCut, float grainRate, float seconds, float peak) {
  Noise n(seed);
  Highpass hp;
  Lowpass lp, gate;
  return Finish(Render(seconds, [&](float t) {
    // A grain opens when noise exceeds 1 - grainRate, which happens for half that fraction of
    // samples: 0.25 opens one sample in eight. The 0.15 floor keeps some sound between grains, and
    // the low-pass turns the on-off steps into a fluctuating level.
    const float grains = gate.Step(n.Next() > 1.0f - grainRate ? 1.0f : 0.15f, 400.0f);
    const float x = lp.Step(hp.Step(n.Next(), lowCut), highCut);
    return x * grains * Envelope(t, 0.008f, seconds / 3.5f);
  }), peak);
}

Signal SnowStep(uint32_t seed) {
  Signal s = Footstep(seed, 200.0f, 2500.0f, 0.02f, 0.16f, 0.8f);
  // Packed snow squeaks a little.
  Phase p;
  // A separate seed keeps the squeak's pitch independent of the noise sequence used for the step
  // itself.
  Noise n(seed + 100);
  const float hz = n.Uniform(900, 1300);
  MixInto(s, Render(0.08f, [&](float t) { return p.Saw(hz + 300.0f * t / 0.08f) * Window(t, 0.08f, 0.02f); }), 0.12f, 0.02f);
  return Finish(s, 0.8f);
}

Signal SwimStroke(uint32_t seed) {
  Noise n(seed);
  Lowpass lp;
  // The filter opens from 700 to about 1100 Hz during the stroke. The bubbles added next end by
  // 0.37 s, so the clip stays at 0.45 s.
  Signal s = Render(0.45f, [&](float t) { return lp.Step(n.Next(), 700.0f + 900.0f * t) * Window(t, 0.45f, 0.15f); });
  for (int i = 0; i < 3; ++i) MixInto(s, Bubble(n.Uniform(500, 1100), n.Uniform(0.03f, 0.06f)), 0.2f, 0.15f + 0.08f * i);
  return Finish(s);
}

Signal Wings() {
  Noise n(31);
  Lowpass lp;
  return Finish(Render(0.35f, [&](float t) {
    // Two beats: a strong one and its echo.
    const float beat = Envelope(t, 0.03f, 0.05f) + 0.5f * Envelope(t - 0.17f, 0.03f, 0.05f);
    // One control drives both loudness and brightness, so each beat opens the filter as it swells.
    // The echo's envelope gets a negative time before 0.17 s and returns 0 there.
    return lp.Step(n.Next(), 500.0f + 1500.0f * beat) * beat;
  }));
}

Signal River() {
  Noise n(41);
  Lowpass lp, slow;
  Bandpass babble;
  Signal s = Render(4.5f, [&](float t) {
    const float swell = 0.7f + 0.3f * std::sin(2.0f * PI * t / 1.5f);
    const float rush = lp.Step(n.Next(), 900.0f) * swell;
    // Noise smoothed at 3 Hz is very small, so it is multiplied by 40 to move the band noticeably
    // around 600 Hz. Bandpass clamps the centre frequency, which covers extreme swings.
    const float gurgle = babble.Step(n.Next(), 600.0f + 400.0f * slow.Step(n.Next(), 3.0f) * 40.0f, 6.0f);
    return rush + 0.5f * gurgle;
  });
  // The latest bubble starts before 4.3 s and lasts at most 0.08 s, so the length stays 4.5 s.
  for (int i = 0; i < 14; ++i) MixInto(s, Bubble(n.Uniform(350, 800), n.Uniform(0.03f, 0.08f)), 0.15f, n.Uniform(0.0f, 4.3f));
  // Looping overlaps the last 0.5 s with the start and leaves 4 s. It comes before Finish because
  // the crossfade can change the peak.
  MakeLoop(s, 0.5f);
  return Finish(s, 0.7f);
}

// A voice: a buzzing source through one or two formants, with a pitch contour.
struct Voice {
  // Pitch in Hz at the start of the call, before glide and vibrato.
  float hz;
  float glide;  // relative pitch change over the call
  // Centre frequencies in Hz of the two resonances; the second is mixed in at 0.6 of the first.
  float formant;
  float formant2;
  // Sharpness shared by both formants; higher values sound more nasal and ring longer.
  float q;
  float seconds;
  float rough;  // amplitude roughness
  uint32_t seed;
};

// A sawtooth plus a little filtered noise feeds both formant filters in parallel, and a window
// shapes the sum. The result is already normalized, so gains used when mixing calls are relative
// to a peak of 0.9.
Signal Call(const Voice& v) {
  Phase src, wobble;
  Bandpass f1, f2;
  Noise n(v.seed);
  Lowpass hiss;
  return Finish(Render(v.seconds, [&](float t) {
    const float u = t / v.seconds;
    // Glide is linear over the call: 300 Hz with -0.35 ends at 195 Hz. On top lies a 2% vibrato at
    // 5.5 Hz.
    const float hz = v.hz * (1.0f + v.glide * u) * (1.0f + 0.02f * wobble.Sine(5.5f));
    // The absolute sine pulses 54 times a second. With rough at 0.8 the level dips to 0.2, and
    // with 0 it stays constant.
    const float buzz = src.Saw(hz) * (1.0f - v.rough + v.rough * std::fabs(Phase::Sin(t * 27.0f)));
    const float breath = 0.15f * hiss.Step(n.Next(), 3000.0f);
    const float x = buzz + breath;
    return (f1.Step(x, v.formant, v.q) + 0.6f * f2.Step(x, v.formant2, v.q)) * Window(t, v.seconds, 0.03f);
  }));
}

Signal Duck(int i) {
  // Two quacks, nasal and bright.
  Noise n(50 + i);
  // Braced values are evaluated left to right, so reordering them changes which random draw feeds
  // which field.
  Voice quack{n.Uniform(260, 340), -0.35f, n.Uniform(900, 1200), n.Uniform(2200, 2600), 5.0f, 0.16f, 0.2f,
              static_cast<uint32_t>(60 + i)};
  Signal s = Call(quack);
  // The second quack reuses the same voice, slightly higher and shorter, so it sounds like the
  // same bird. It starts at 0.2 s, 40 ms after the first one ends.
  quack.hz *= 1.06f;
  quack.seconds = 0.12f;
  MixInto(s, Call(quack), 0.8f, 0.2f);
  return Finish(s);
}

Signal Crocodile(int i) {
  Noise n(70 + i);
  Signal growl = Call({n.Uniform(55, 75), -0.2f, n.Uniform(250, 350), 700.0f, 3.0f, 0.7f, 0.8f, static_cast<uint32_t>(80 + i)});
  Highpass hp;
  Signal hiss = Render(0.7f, [&](float t) { return hp.Step(n.Next(), 2500.0f) * Window(t, 0.7f, 0.2f); });
  // Both layers last 0.7 s, so the hiss covers the whole growl without lengthening it.
  MixInto(growl, hiss, 0.35f, 0.0f);
  return Finish(growl);
}

Signal Moose(int i) {
  Noise n(90 + i);
  return Call({n.Uniform(100, 125), -0.3f, n.Uniform(380, 460), n.Uniform(800, 950), 4.0f, n.Uniform(0.8f, 1.1f), 0.15f,
               static_cast<uint32_t>(100 + i)});
}

Signal Wildebeest(int i) {
  Noise n(110 + i);
  Signal grunt = Call({n.Uniform(130, 160), 0.15f, n.Uniform(500, 600), 1300.0f, 3.5f, 0.35f, 0.5f,
                       static_cast<uint32_t>(120 + i)});
  // A snort before the grunt.
  Bandpass bp;
  Signal snort = Render(0.12f, [&](float t) { return bp.Step(n.Next(), 1800.0f, 1.5f) * Envelope(t, 0.01f, 0.04f); });
  Signal s;
  MixInto(s, snort, 0.7f, 0.0f);
  // The grunt starts 20 ms before the snort ends, so the two run together; the clip lasts 0.45 s.
  MixInto(s, grunt, 1.0f, 0.1f);
  return Finish(s);
}

}  // namespace

// Names become file names, so they must be unique within this list or a later effect overwrites an
// earlier one.
std::vector<Recipe> EffectRecipes() {
  std::vector<Recipe> r = {
      {"Splash", Splash},
      {"Pop3", [] { return Pop(700.0f, 320.0f, 0.09f); }},
      {"Pop4", [] { return Pop(1300.0f, 520.0f, 0.07f); }},
      {"SelectOk", [] { return Notes({3, 10}, 0.08f, 0.3f, 2.0f); }},  // C5, G5
      {"SelectShop", SelectShop},
      {"SelectMove", SelectMove},
      {"Win", Win},
      {"FireWhoosh", FireWhoosh},
      {"ImpactWood", [] { return WoodKnock(3, 380.0f, 0.45f, 1.2f); }},
      {"Axe1", [] { return WoodKnock(7, 820.0f, 0.2f, 0.3f); }},
      {"Axe2", [] { return WoodKnock(8, 1040.0f, 0.18f, 0.3f); }},
      {"Wings", Wings},
      {"River", River},
  };
  const float punchPitch[] = {85.0f, 100.0f, 72.0f};
  for (int i = 1; i <= 3; ++i) {
    // The lambdas run after this function has returned, so they capture copies. Capturing i or
    // punchPitch by reference would leave them dangling.
    r.push_back({"Punch" + std::to_string(i), [=] { return Punch(static_cast<uint32_t>(200 + i), punchPitch[i - 1]); }});
    r.push_back({"Swim" + std::to_string(i), [=] { return SwimStroke(static_cast<uint32_t>(210 + i)); }});
  }
  for (int i = 1; i <= 4; ++i) {
    const auto seed = static_cast<uint32_t>(300 + i);
    // Grass rustles high and dense; sand crunches in the middle; snow is dull with a squeak.
    r.push_back({"Footstep_Grass" + std::to_string(i), [=] { return Footstep(seed, 1800.0f, 7000.0f, 0.08f, 0.13f, 0.8f); }});
    // Offsets of 10 and 20 keep the surfaces' seeds apart: grass uses 301 to 304, sand 311 to 314
    // and snow 321 to 324.
    r.push_back({"Footstep_Sand" + std::to_string(i), [=] { return Footstep(seed + 10, 600.0f, 2500.0f, 0.25f, 0.14f, 0.8f); }});
    r.push_back({"Footstep_Snow" + std::to_string(i), [=] { return SnowStep(seed + 20); }});
    r.push_back({"Duck" + std::to_string(i), [=] { return Duck(i); }});
    r.push_back({"Crocodile" + std::to_string(i), [=] { return Crocodile(i); }});
    r.push_back({"Moose" + std::to_string(i), [=] { return Moose(i); }});
    r.push_back({"Wildebeest" + std::to_string(i), [=] { return Wildebeest(i); }});
  }
  return r;
}

}  // namespace soundgen
