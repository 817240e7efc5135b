#pragma once

#include "engine/scene/Ref.h"
#include "src/core/ItemType.h"
#include "src/resources/ResourceData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Vantor {

// One kind carried by the inventory: its count and its counter model on the beaver's back.
class Resource {
 public:
  Resource(ItemType type, engine::GameObject* instance, ResourceData data);

  ItemType _BlockType() const { return _blockType; }
  void SetBlockType(ItemType type) { _blockType = type; }
  int Resources() const { return _resources; }
  void SetResources(int count) { _resources = count; }
  const ResourceData& _ResourceData() const { return _resourceData; }
  void SetResourceData(ResourceData data) { _resourceData = std::move(data); }
  engine::GameObject* instance() const { return _instance.Get(); }

  void AddResource();
  // Never below 0; at 0 the counter hides but keeps its slot.
  void RemoveResource();
  void SetResource(int count);
  void Enable(bool enable);
  void UpdateText();

 private:
  engine::Ref<engine::GameObject> _instance;
  engine::Ref<engine::Text> _text;
  ItemType _blockType;
  int _resources = 0;
  ResourceData _resourceData;
};

}  // namespace Vantor
