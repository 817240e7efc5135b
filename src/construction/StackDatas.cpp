/*
 * Exposes the record list as a scene field and finds a kind by scanning it in order, so a repeated
 * kind is never reached.
 */
#include "src/construction/StackDatas.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Sprite.h"

namespace Vantor {

void StackDatas::Describe(engine::ComponentFields<StackDatas>& f) { f.Field("_datas", &StackDatas::_datas); }

const StackData* StackDatas::GetData(ItemType itemType) const {
  for (const StackData& d : _datas) {
    if (d.itemType == itemType) return &d;
  }
  return nullptr;
}

}  // namespace Vantor
