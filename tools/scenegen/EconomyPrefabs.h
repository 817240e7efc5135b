#pragma once

#include <vector>

#include "src/resources/ResourceData.h"

namespace scenegen {

class SceneOutput;
class UiBuilder;

// Breakables of every kind, their pickup tokens, the counters on the beaver's back, build sites
// of both builder kinds, the dam walls, the lodge, the house, the unlock offer and the table of
// looks. They need nothing else, so they can come first.
void WriteEconomyPrefabs(SceneOutput& output, const UiBuilder& ui);

// The test island "Scenes/BuildIsland": a river, a three-step dam, a lodge and enough to break,
// with the player's beaver; after WriteEconomyPrefabs and the player's templates.
void WriteBuildIsland(SceneOutput& output, const UiBuilder& ui);

// The carried stack's table: every kind's counter and flying token, once WriteEconomyPrefabs
// has written them. The player's beaver names it.
std::vector<Vantor::ResourceData> BackpackTable();

}  // namespace scenegen
