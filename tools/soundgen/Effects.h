#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Master.h"
#include "Synth.h"

namespace soundgen {

struct Recipe {
  std::string name;
  std::function<Signal()> make;
  Category category;
  bool loop = false;
};

// Every effect the game plays by name.
std::vector<Recipe> EffectRecipes();

}  // namespace soundgen
