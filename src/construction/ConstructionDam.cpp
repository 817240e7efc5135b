/*
 * Takes a dam site's look from the shared StackDatas table, giving null when no table exists, and
 * describes no fields beyond the base site's.
 */
#include "src/construction/ConstructionDam.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/construction/StackDatas.h"

namespace Vantor {

void ConstructionDam::Describe(engine::ComponentFields<ConstructionDam>& f) { f.Include<Construction>(); }

const StackData* ConstructionDam::GetStackData(ItemType itemType) const {
  const StackDatas* table = StackDatas::Instance();
  return table ? table->GetData(itemType) : nullptr;
}

}  // namespace Vantor
