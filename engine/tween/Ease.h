#pragma once

namespace engine {

// The named easing curves. A tween without an ease uses OutQuad.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  // Back and forth between start and end; the parameter is the number of legs.
  Flash,
};

namespace Eases {

inline constexpr Ease DEFAULT = Ease::OutQuad;
// Overshoot of the Back eases, also the leg count of Flash unless a tween sets its own.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// Eased progress for t in [0, 1]. Back and Elastic leave [0, 1] on purpose.
// parameter: overshoot (Back), amplitude (Elastic) or leg count (Flash); period: Elastic only.
float Evaluate(Ease ease, float t, float parameter = DEFAULT_OVERSHOOT, float period = 0.0f);

}  // namespace Eases
}  // namespace engine
