/*
 * Makes a site that answers every item type with its own described stack, ignoring the kind asked
 * for, and that switches itself on in Start.
 */
#include "src/construction/ConstructionFree.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Sprite.h"

namespace Vantor {

void ConstructionFree::Describe(engine::ComponentFields<ConstructionFree>& f) {
  f.Include<Construction>().Field("_stack", &ConstructionFree::_stack);
}

const StackData* ConstructionFree::GetStackData(ItemType /*itemType*/) const { return &_stack; }

void ConstructionFree::Start() { SetConstruction(false); }

}  // namespace Vantor
