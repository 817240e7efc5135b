#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "src/core/ItemType.h"
#include "src/core/VtBehaviour.h"
#include "src/resources/Resource.h"
#include "src/resources/ResourceData.h"

namespace engine {
template <class C>
class ComponentFields;
class Collider;
class Transform;
}  // namespace engine

namespace Vantor {

class Construction;

// The beaver's carried stack: a magnet for collectable pickups, a count per kind shown as a
// column of counters on the back, and the source of the pieces delivered to build sites.
// There is no capacity limit.
class Inventory : public VtBehaviour {
 public:
  static constexpr float MAGNET_RADIUS = 3.5f;
  // A saved count beyond this is damage, not play (the cheat adds a thousand at a time).
  static constexpr int MAX_CARRIED = 1000000;
  static constexpr float GRAB_DURATION = 0.2f;
  static constexpr float DROP_DURATION = 0.2f;

  // Scene values.
  std::vector<ResourceData> _resources;
  engine::Ref<engine::Transform> _backpackPivot;

  static void Describe(engine::ComponentFields<Inventory>& f);

  Inventory() = default;
  // A copy starts with nothing carried.
  Inventory(const Inventory& other);

  void AttractInRadius(float radius);
  // 0 for a kind never carried.
  int GetResources(ItemType type) const;
  void GrabResource(ItemType type);
  // Sends one piece of the site's kind to an open site; nothing for a closed site or a kind not carried.
  void DropResource(Construction& construction);
  void SetResource(ItemType type, int count);
  void CreateResource(ItemType type);
  // Null when no entry of _resources has the kind.
  const ResourceData* GetResourceData(ItemType type) const;
  void GetAllResourcesCheatCode();
  void SaveData();
  // Restores the carried counts written by SaveData.
  void LoadData();

  // The kinds carried so far, in order of first arrival.
  const std::vector<Resource>& resourceDic() const { return _resourceDic; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Resource* Find(ItemType type);
  Resource& FindOrCreate(ItemType type);

  std::vector<Resource> _resourceDic;
  std::vector<engine::Collider*> _overlap;
};

}  // namespace Vantor
