#pragma once

namespace scenegen {

struct Kit;

// The creatures under Prefabs/Animals (the enemies Duck, Moose, Crocodile and Wildebeest, the
// friends Rabbit and Otter, the companion beaver) and their effects.
void WriteAnimalPrefabs(Kit& kit);

}  // namespace scenegen
