#pragma once

#include <vector>

#include "src/resources/ResourceData.h"

namespace scenegen {

struct Kit;

// Breakables of every kind (data/breakables.json), their pickup tokens, the counters on the
// beaver's back, build sites of both builder kinds, the dam walls, the lodge (data/economy.json),
// the house, the unlock offer and the table of looks. They need nothing else, so they come first.
void WriteEconomyPrefabs(Kit& kit);

// The carried stack's table: every kind's counter and flying token, once WriteEconomyPrefabs
// has written them. The player's beaver names it.
std::vector<Vantor::ResourceData> BackpackTable();

}  // namespace scenegen
