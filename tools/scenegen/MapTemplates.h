#pragma once

namespace scenegen {

class SceneOutput;

// The geyser of the level transfer, then every map template (Maps/Default/Map0-6 and Map0-6 of
// each biome) from its plan. Needs the economy's and the player's templates written first.
void WriteMapTemplates(SceneOutput& output);

}  // namespace scenegen
