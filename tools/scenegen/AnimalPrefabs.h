#pragma once

namespace scenegen {

class SceneOutput;
class UiBuilder;

// The creatures under Prefabs/Animals (the enemies Duck, Moose, Crocodile and Wildebeest, the
// friends Rabbit and Otter, the companion beaver), their effects, and "Scenes/AnimalIsland"
// where all of them meet the beaver. Needs the beaver and the breakables written first.
void WriteAnimalPrefabs(SceneOutput& output, const UiBuilder& ui);

}  // namespace scenegen
