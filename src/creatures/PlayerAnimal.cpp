/*
 * Registers the fields inherited from Animal and adds none of its own.
 */
#include "src/creatures/PlayerAnimal.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void PlayerAnimal::Describe(engine::ComponentFields<PlayerAnimal>& f) { f.Include<Animal>(); }

}  // namespace Vantor
