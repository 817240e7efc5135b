#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
class Transform;
}

namespace Vantor {

class DamController;
class TargetIndicator;

// Keeps the HUD arrow on the current map's dam, showing the resource its current step still
// needs (the first unfinished site's), until the dam is done; after a finished site, step or map
// it aims again.
class Tutorial : public VtBehaviour {
 public:
  static constexpr float NEXT_LEVEL_DELAY = 2.0f;
  // From this saved level on, the arrow hides within 10 units instead of 5.
  static constexpr int FAR_LEVEL = 4;
  static constexpr float FAR_MIN_DISTANCE = 10.0f;

  void ShowIndicator();
  void ShowNextIndicator();
  // The current dam, or null when it is finished; sets the arrow's icon for its step.
  engine::Transform* GetDamTarget();
  void RefreshIcon(const DamController& dam);

 protected:
  void Start() override;

 private:
  TargetIndicator* Indicator() const;
  // Aims again when a site of this dam is finished, and when a step is, once its show is over.
  void Follow(DamController& dam);

  engine::Ref<DamController> _followedDam;
};

}  // namespace Vantor
