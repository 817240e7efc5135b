#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "src/core/PowerType.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class Character;

// The player's progress: applies the stored level to the beaver when the game starts and keeps
// the unlocked powers and the equipped one. Both survive a restart through the save record.
class Player : public VtBehaviour {
 public:
  static constexpr int POWER_TYPE_COUNT = 7;  // Empty included

  // The HUD's power buttons call Fly, Rage and Quake from scene data.
  static void Describe(engine::ComponentFields<Player>& f);

  Vantor::Character* Character() const;

  void LoadData();
  void SaveData();
  void Fly();
  void Rage();
  void Quake();
  void Win();
  bool HasUnlocked(PowerType power) const;
  bool HasEquiped(PowerType power) const { return _equipedPower == power; }
  bool HasUnlockedAllPowers() const { return static_cast<int>(_unlockedPowers.size()) == POWER_TYPE_COUNT; }
  void UnlockPower(PowerType power);
  void EquipPower(PowerType power);
  PowerType equipedPower() const { return _equipedPower; }
  const std::vector<PowerType>& unlockedPowers() const { return _unlockedPowers; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitCharacter();
  bool IsExtraLook(PowerType power) const;

  engine::Ref<Vantor::Character> _character;
  std::vector<PowerType> _unlockedPowers;  // a set, kept in unlock order
  PowerType _equipedPower = PowerType::Empty;
  // Until the saved powers are read back, a save (the resume at launch) must not replace them.
  bool _loaded = false;
};

}  // namespace Vantor
