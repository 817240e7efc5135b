#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtSingleton.h"

namespace engine {
class Button;
}

namespace Vantor {

class Construction;

// The world panel above a build site that offers to finish it at once for a rewarded video.
// One panel serves every site; a second request while it shows is ignored.
class UnlockCanvas : public VtSingleton<UnlockCanvas> {
 public:
  static constexpr float Y_OFFSET = 3.0f;
  static constexpr float SHOWN_SCALE = 0.01f;
  static constexpr float TWEEN_SECONDS = 0.5f;

  void DisplayUnlock(Construction& construct, engine::Vector3 zonePoint);
  void HideUnclock();
  bool IsDisplayed() const { return _isDisplayed; }
  engine::Button* unlockButton() const { return _unlock.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Button> _unlock;
  bool _isDisplayed = false;
};

}  // namespace Vantor
