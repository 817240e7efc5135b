#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class DamController;
class LevelLoader;
class MultiConstruction;

// One island of the chain: its place in it, its dam and lodges, where its neighbours attach, and
// its part of the save record while it is the map being built.
class Map : public VtBehaviour {
 public:
  int currentLevelIndex = 0;
  engine::Ref<DamController> _dam;
  // This map's position relative to the map after it / before it (read from the map being placed).
  engine::Vector3 previousMapOffset;
  engine::Vector3 nextMapOffset;

  static void Describe(engine::ComponentFields<Map>& f);

  const std::vector<engine::Ref<MultiConstruction>>& constructions() const { return _constructions; }
  // For the generator of map templates.
  void SetConstructions(std::vector<engine::Ref<MultiConstruction>> constructions) {
    _constructions = std::move(constructions);
  }
  void setIndex(int index) { currentLevelIndex = index; }

  // Shows the map as its place in the chain asks: current (restored from the save record when it
  // holds this map), finished (behind), or untouched (ahead).
  void LoadData();
  void ConnectSave();
  void DeconnectSave();

 protected:
  void OnDestroy() override;

 private:
  void SaveData();
  void RestoreOrStart();

  std::vector<engine::Ref<MultiConstruction>> _constructions;
  engine::Event<>::Id _saveSubscription = 0;
};

}  // namespace Vantor
