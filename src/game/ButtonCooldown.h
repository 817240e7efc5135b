#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/VtBehaviour.h"

namespace Vantor {

// A button that, once clicked, stays unclickable for a cooldown while its fill images rise from
// 0 to 1 and its dim images stay at two thirds of their alpha.
class ButtonCooldown : public VtBehaviour {
 public:
  float _cooldown = 5.0f;
  std::vector<engine::Ref<engine::Image>> _imagesFill;
  std::vector<engine::Ref<engine::Image>> _imagesTransparent;

  static void Describe(engine::ComponentFields<ButtonCooldown>& f);

  // Bound to the button's click in the scene.
  void OnClickCooldown();
  bool coolingDown() const { return _coolingDown; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ScaleAlpha(float factor);

  engine::Ref<engine::Button> _button;
  float _time = 0.0f;
  bool _coolingDown = false;
};

}  // namespace Vantor
