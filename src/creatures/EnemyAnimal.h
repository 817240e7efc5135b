#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "src/creatures/Animal.h"

namespace Vantor {

class MinimapUiElement;

// A hostile creature: picks the first non-enemy creature it sees, chases and strikes it until it
// dies, and calls out now and then. It leaves alone a victim that swims, has left the walkable
// surface or is held still by the game (the dam's show, a transfer), so it never blocks progress.
class EnemyAnimal : public Animal {
 public:
  enum class TypeAnimal : int32_t { Duck = 0, Crocodile = 1, Moose = 2, Wildebeest = 3 };
  static constexpr float CALL_VOLUME = 0.5f;
  static constexpr float CALL_HEARING_DISTANCE = 40.0f;
  static constexpr float FIRST_CALL_DELAY = 5.0f;

  static void Describe(engine::ComponentFields<EnemyAnimal>& f);
  // The call's name without its digit; unknown kinds call as a duck.
  static const char* CallName(TypeAnimal animal);

  void StartBehaviour() override;
  void UpdateBehaviour() override;
  void Die() override;

  bool isAngry() const { return _isAngry; }

  // Scene values. The world-map mark is an object of its own, shown while the creature lives;
  // it may be empty.
  engine::Ref<engine::ParticleSystem> _fxAngry;
  TypeAnimal _animal = TypeAnimal::Duck;
  engine::Ref<MinimapUiElement> _minimapUiElement;

 protected:
  void Update() override;

 private:
  // A creature it may pick, or keep, as its enemy.
  bool IsPrey(const Animal& other) const;
  void Call();
  void EnableMark(bool enable);

  bool _isAngry = false;
  float _timeSound = 0.0f;
  float _delay = FIRST_CALL_DELAY;
};

}  // namespace Vantor
