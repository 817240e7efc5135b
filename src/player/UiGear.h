#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Vantor {

// A gear lever: neutral and positions 1 to 6, the lever moving between slots through the
// neutral row, and a speed read-out. It reports the chosen position.
class UiGear : public VtBehaviour {
 public:
  static constexpr float SPEED = 0.1f;

  engine::Event<int32_t> onChange;

  void OnClick(engine::Button& button);
  void SetLeverPosition(int n);
  void Reset();
  void SetKmh(int kmh);

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _iLever;
  engine::Ref<engine::Image> _iKms;
  engine::Ref<engine::Text> _tKms;
  engine::Ref<engine::Button> _b0;
  engine::Ref<engine::GameObject> _gPositions;
};

}  // namespace Vantor
