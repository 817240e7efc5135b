#pragma once

#include <vector>

#include "Effects.h"

namespace soundgen {

// The music tracks, each a seamless loop.
std::vector<Recipe> MusicRecipes();

}  // namespace soundgen
