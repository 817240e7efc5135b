#pragma once

namespace scenegen {

struct Kit;

// "Scenes/BuildIsland": the first map's plan as a scene of its own, with no chain of maps, the
// player's beaver and the house that follows it; the economy's tests play it.
void WriteBuildIsland(Kit& kit);
// "Scenes/PlayerIsland": an island of the first map's look where the beaver walks, swims, flies
// and quakes, with a grotto and crates in the river.
void WritePlayerIsland(Kit& kit);

}  // namespace scenegen
