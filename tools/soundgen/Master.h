#pragma once

#include "Synth.h"

namespace soundgen {

// How loud a clip should sound, by what it is. The game's call volumes then only mix.
enum class Category { Impact, Footstep, Interface, Animal, Ambience, Music };

// The last step of every clip: DC removed; for one-shots a click-free start and a fade to a
// silent end; loudness brought to its category's target with peaks held under the ceiling.
// Loops keep their ends as they are, so they still join without a seam.
Signal Master(Signal s, Category category, bool loop = false);

// Loudness target of a category, in dBFS (see analysis::Loudness), and the peak ceiling.
constexpr float TargetLoudness(Category category) {
  switch (category) {
    case Category::Impact: return -14.0f;
    case Category::Footstep: return -18.0f;
    case Category::Interface: return -16.0f;
    case Category::Animal: return -16.0f;
    case Category::Ambience: return -20.0f;
    case Category::Music: return -19.0f;
  }
  return -16.0f;
}
inline constexpr float CEILING = 0.89f;  // -1 dBFS

}  // namespace soundgen
