#pragma once

#include "engine/scene/Ref.h"
#include "src/creatures/Animal.h"

namespace Vantor {

class Breakable;

// A companion beaver: greets the player with hearts, then fights enemies near it, chops
// breakables near it while the player is around, follows the player, and heals a hurt player
// standing close by.
class BeaverAnimal : public Animal {
 public:
  static constexpr float GREETING_SECONDS = 3.0f;
  static constexpr float HEAL_SQUARED_RANGE = 20.0f;
  static constexpr float BEAM_TURN_RATE = 3.5f;
  static constexpr float BEAM_MOVE_RATE = 2.0f;
  static constexpr float BEAM_REACH = 1.4f;

  static void Describe(engine::ComponentFields<BeaverAnimal>& f);

  void StartBehaviour() override;
  void UpdateBehaviour() override;
  void FindBreakable();
  // Walking to a breakable near it while the player is about and no enemy is.
  bool IsGathering() const;

  Breakable* currentBreakable() const;
  bool startFollowPlayer() const { return _startFollowPlayer; }

  // Scene values.
  engine::Ref<engine::ParticleSystem> _fxHeart;
  engine::Ref<engine::ParticleSystem> currentParticle;  // the healing beam
  bool isHealing = false;

 protected:
  void Update() override;

 private:
  void Act();
  void HealPlayer();
  void AimBeam(engine::Vector3 player);

  engine::Ref<Breakable> _currentBreakable;
  bool _startFollowPlayer = false;
};

}  // namespace Vantor
