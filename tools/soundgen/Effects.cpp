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
  Phase p;
  return Render(seconds,
                [&](float t) { return p.Sine(hz * (1.0f + 3.0f * t / seconds)) * Envelope(t, 0.003f, seconds / 4); });
}

Signal Splash() {
  Noise n(11);
  Lowpass lp;
  Signal s = Render(0.8f, [&](float t) {
    const float cutoff = 6000.0f * std::exp(-t * 4.0f) + 300.0f;
    return lp.Step(n.Next(), cutoff) * Envelope(t, 0.01f, 0.18f);
  });
  for (int i = 0; i < 7; ++i)
    MixInto(s, Bubble(n.Uniform(400, 900), n.Uniform(0.04f, 0.09f)), 0.25f, 0.08f + 0.07f * i);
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
  return Finish(Render(0.07f, [&](float t) { return p.Sine(700.0f + 500.0f * t / 0.07f) * Window(t, 0.07f, 0.01f); }),
                0.7f);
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

// An impact a phone speaker can carry: a sharp click, three ringing modes between 0.5 and
// 2.5 kHz that give the material, and the low thump kept under them. Each variant has its own
// tuning, ring and length, and may land as two contacts.
struct Hit {
  uint32_t seed;
  float body;  // lowest mode, Hz
  float ring;  // decay of the lowest mode, s; higher modes die sooner
  float seconds;
  float thumpHz;
  float thump;   // thump level under the modes
  float click;   // click level
  float second;  // delay of a second, softer contact (0: none)
};

// One contact: the click and the modes, struck at t = 0.
Signal Contact(const Hit& h, Noise& n, const float (&ratios)[3]) {
  constexpr float GAINS[] = {1.0f, 0.7f, 0.45f};
  Highpass clickFilter;
  return Render(h.seconds, [&](float t) {
    float modes = 0.0f;
    for (int k = 0; k < 3; ++k) {
      modes += GAINS[k] * std::sin(2.0f * PI * h.body * ratios[k] * t) * std::exp(-t * ratios[k] / h.ring);
    }
    const float click = clickFilter.Step(n.Next(), 2500.0f) * Envelope(t, 0.0003f, 0.003f);
    return modes * Envelope(t, 0.0005f, 1e6f) + h.click * click;
  });
}

Signal Impact(const Hit& h) {
  Noise n(h.seed);
  const float ratios[] = {1.0f, n.Uniform(1.45f, 1.75f), n.Uniform(2.3f, 2.8f)};
  Signal s = Contact(h, n, ratios);
  if (h.second > 0.0f) MixInto(s, Contact(h, n, ratios), 0.45f, h.second);
  Phase low;
  MixInto(s,
          Render(h.seconds,
                 [&](float t) {
                   return h.thump * low.Sine(h.thumpHz * (1.0f + std::exp(-t * 30.0f))) * Envelope(t, 0.002f, 0.04f);
                 }),
          1.0f, 0.0f);
  return Finish(s);
}

// How each numbered step lands: when the toe follows the heel, how hard, and how long it lasts.
struct Gait {
  float toeAt, toeLevel, length;
};
constexpr Gait GAITS[] = {{0.035f, 0.6f, 1.0f}, {0.08f, 0.85f, 1.25f}, {0.05f, 0.4f, 0.8f}, {0.1f, 0.7f, 1.1f}};

// Footsteps: a heel then a toe, each a grain of filtered noise; the filter and the grain
// density give the surface, the gait the variant.
Signal Footstep(int variant, uint32_t seed, float lowCut, float highCut, float grainRate, float seconds, float peak) {
  Noise n(seed);
  Highpass hp;
  Lowpass lp, gate;
  const Gait& g = GAITS[(variant - 1) % 4];
  const float length = seconds * g.length;
  return Finish(Render(length + g.toeAt,
                       [&](float t) {
                         const float grains = gate.Step(n.Next() > 1.0f - grainRate ? 1.0f : 0.15f, 400.0f);
                         const float x = lp.Step(hp.Step(n.Next(), lowCut), highCut);
                         const float steps = Envelope(t, 0.004f, length / 6.0f) +
                                             g.toeLevel * Envelope(t - g.toeAt, 0.004f, length / 5.0f);
                         return x * grains * steps;
                       }),
                peak);
}

Signal SnowStep(int variant, uint32_t seed) {
  Signal s = Footstep(variant, seed, 200.0f, 2500.0f, 0.02f, 0.16f, 0.8f);
  // Packed snow squeaks a little.
  Phase p;
  Noise n(seed + 100);
  const float hz = n.Uniform(900, 1300);
  MixInto(s, Render(0.08f, [&](float t) { return p.Saw(hz + 300.0f * t / 0.08f) * Window(t, 0.08f, 0.02f); }), 0.12f,
          0.02f);
  return Finish(s, 0.8f);
}

Signal SwimStroke(uint32_t seed) {
  Noise n(seed);
  Lowpass lp;
  const float length = n.Uniform(0.35f, 0.55f);
  Signal s = Render(length, [&](float t) { return lp.Step(n.Next(), 700.0f + 900.0f * t) * Window(t, length, 0.12f); });
  for (int i = 0; i < 3; ++i) {
    MixInto(s, Bubble(n.Uniform(500, 1100), n.Uniform(0.03f, 0.06f)), 0.2f, n.Uniform(0.05f, length - 0.08f));
  }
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
    const float gurgle = babble.Step(n.Next(), 600.0f + 400.0f * slow.Step(n.Next(), 3.0f) * 40.0f, 6.0f);
    return rush + 0.5f * gurgle;
  });
  for (int i = 0; i < 14; ++i)
    MixInto(s, Bubble(n.Uniform(350, 800), n.Uniform(0.03f, 0.08f)), 0.15f, n.Uniform(0.0f, 4.3f));
  MakeLoop(s, 0.5f);
  return Finish(s, 0.7f);
}

// A voice: a buzzing source through two formants. The pitch rises and falls over the call
// (`glide` sets where it ends, `arch` how far it climbs in the middle) and the formants move
// (`open`: the mouth opening and closing), as a real call does.
struct Voice {
  float hz;
  float glide;  // relative pitch change over the call
  float formant;
  float formant2;
  float q;
  float seconds;
  float rough;  // amplitude roughness
  uint32_t seed;
  float arch = 0.15f;
  float open = 0.3f;
};

Signal Call(const Voice& v) {
  Phase src, wobble;
  Bandpass f1, f2;
  Noise n(v.seed);
  Lowpass hiss;
  const float vibrato = n.Uniform(4.5f, 7.0f);
  return Finish(Render(v.seconds, [&](float t) {
    const float u = t / v.seconds;
    const float contour = 1.0f + v.glide * u + v.arch * std::sin(PI * u);
    const float hz = v.hz * contour * (1.0f + 0.02f * wobble.Sine(vibrato));
    const float mouth = 1.0f + v.open * std::sin(PI * std::min(1.0f, u * 1.3f));
    const float buzz = src.Saw(hz) * (1.0f - v.rough + v.rough * std::fabs(Phase::Sin(t * 27.0f)));
    const float breath = 0.15f * hiss.Step(n.Next(), 3000.0f);
    const float x = buzz + breath;
    // Loud in the middle of the call, softer at its ends.
    const float swell = Window(t, v.seconds, 0.03f) * (0.6f + 0.4f * std::sin(PI * u));
    return (f1.Step(x, v.formant * mouth, v.q) + 0.6f * f2.Step(x, v.formant2 * mouth, v.q)) * swell;
  }));
}

Signal Duck(int i) {
  // Two quacks, nasal and bright.
  Noise n(50 + i);
  Voice quack{
      n.Uniform(260, 340),    -0.35f, n.Uniform(900, 1200),          n.Uniform(2200, 2600), 5.0f,
      n.Uniform(0.12f, 0.2f), 0.2f,   static_cast<uint32_t>(60 + i), n.Uniform(0.1f, 0.3f), n.Uniform(0.2f, 0.5f)};
  Signal s = Call(quack);
  const float gap = quack.seconds + n.Uniform(0.02f, 0.1f);
  quack.hz *= n.Uniform(1.0f, 1.12f);
  quack.seconds = n.Uniform(0.08f, 0.15f);
  MixInto(s, Call(quack), n.Uniform(0.6f, 0.9f), gap);
  return Finish(s);
}

Signal Crocodile(int i) {
  Noise n(70 + i);
  const float seconds = n.Uniform(0.5f, 0.85f);
  Signal growl = Call({n.Uniform(55, 75), -0.2f, n.Uniform(250, 350), 700.0f, 3.0f, seconds, 0.8f,
                       static_cast<uint32_t>(80 + i), n.Uniform(0.05f, 0.25f), n.Uniform(0.3f, 0.6f)});
  Highpass hp;
  const float hissAt = n.Uniform(0.0f, 0.3f), hissLength = n.Uniform(0.3f, 0.6f);
  Signal hiss = Render(hissLength, [&](float t) { return hp.Step(n.Next(), 2500.0f) * Window(t, hissLength, 0.1f); });
  MixInto(growl, hiss, 0.35f, hissAt);
  return Finish(growl);
}

Signal Moose(int i) {
  Noise n(90 + i);
  // A long bellow that climbs, then falls away.
  return Call({n.Uniform(100, 125), -0.3f, n.Uniform(380, 460), n.Uniform(800, 950), 4.0f, n.Uniform(0.6f, 1.1f), 0.15f,
               static_cast<uint32_t>(100 + i), n.Uniform(0.2f, 0.45f), n.Uniform(0.3f, 0.7f)});
}

Signal Wildebeest(int i) {
  Noise n(110 + i);
  Signal grunt = Call({n.Uniform(130, 160), 0.15f, n.Uniform(500, 600), 1300.0f, 3.5f, n.Uniform(0.25f, 0.45f), 0.5f,
                       static_cast<uint32_t>(120 + i), n.Uniform(0.05f, 0.2f), n.Uniform(0.2f, 0.5f)});
  // A snort before the grunt.
  Bandpass bp;
  Signal snort = Render(0.12f, [&](float t) { return bp.Step(n.Next(), 1800.0f, 1.5f) * Envelope(t, 0.01f, 0.04f); });
  Signal s;
  MixInto(s, snort, 0.7f, 0.0f);
  MixInto(s, grunt, 1.0f, 0.1f);
  return Finish(s);
}

}  // namespace

std::vector<Recipe> EffectRecipes() {
  using C = Category;
  std::vector<Recipe> r = {
      {"Splash", Splash, C::Impact},
      {"Pop3", [] { return Pop(700.0f, 320.0f, 0.09f); }, C::Interface},
      {"Pop4", [] { return Pop(1300.0f, 520.0f, 0.07f); }, C::Interface},
      {"SelectOk",
       [] {
         return Notes({3, 10}, 0.08f, 0.3f, 2.0f);
       },
       C::Interface},  // C5, G5
      {"SelectShop", SelectShop, C::Interface},
      {"SelectMove", SelectMove, C::Interface},
      {"Win", Win, C::Interface},
      {"FireWhoosh", FireWhoosh, C::Impact},
      // A log landing: a hollow knock with a second bounce.
      {"ImpactWood",
       [] {
         return Impact({3, 520.0f, 0.09f, 0.4f, 95.0f, 0.4f, 0.5f, 0.09f});
       },
       C::Impact},
      // The axe bites: bright wood, a strong click; the two chops differ in tuning and length.
      {"Axe1",
       [] {
         return Impact({7, 900.0f, 0.06f, 0.25f, 120.0f, 0.25f, 0.9f, 0.0f});
       },
       C::Impact},
      {"Axe2",
       [] {
         return Impact({8, 1150.0f, 0.025f, 0.2f, 140.0f, 0.2f, 1.1f, 0.045f});
       },
       C::Impact},
      {"Wings", Wings, C::Impact},
      {"River", River, C::Ambience, true},
  };
  // Punches: a dull body with a slap on top; each lands differently.
  const Hit punches[] = {{201, 620.0f, 0.025f, 0.16f, 85.0f, 0.25f, 0.7f, 0.0f},
                         {202, 760.0f, 0.02f, 0.24f, 100.0f, 0.3f, 0.5f, 0.06f},
                         {203, 540.0f, 0.04f, 0.3f, 72.0f, 0.3f, 0.9f, 0.12f}};
  for (int i = 1; i <= 3; ++i) {
    const Hit punch = punches[i - 1];
    r.push_back({"Punch" + std::to_string(i), [=] { return Impact(punch); }, C::Impact});
    r.push_back({"Swim" + std::to_string(i), [=] { return SwimStroke(static_cast<uint32_t>(210 + i)); }, C::Footstep});
  }
  for (int i = 1; i <= 4; ++i) {
    const auto seed = static_cast<uint32_t>(300 + i);
    // Grass rustles high and dense; sand crunches in the middle; snow is dull with a squeak.
    r.push_back({"Footstep_Grass" + std::to_string(i),
                 [=] { return Footstep(i, seed, 1800.0f, 7000.0f, 0.08f, 0.13f, 0.8f); }, C::Footstep});
    r.push_back({"Footstep_Sand" + std::to_string(i),
                 [=] { return Footstep(i, seed + 10, 600.0f, 2500.0f, 0.25f, 0.14f, 0.8f); }, C::Footstep});
    r.push_back({"Footstep_Snow" + std::to_string(i), [=] { return SnowStep(i, seed + 20); }, C::Footstep});
    r.push_back({"Duck" + std::to_string(i), [=] { return Duck(i); }, C::Animal});
    r.push_back({"Crocodile" + std::to_string(i), [=] { return Crocodile(i); }, C::Animal});
    r.push_back({"Moose" + std::to_string(i), [=] { return Moose(i); }, C::Animal});
    r.push_back({"Wildebeest" + std::to_string(i), [=] { return Wildebeest(i); }, C::Animal});
  }
  return r;
}

}  // namespace soundgen
