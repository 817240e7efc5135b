#pragma once

#include <cstdint>

namespace Vantor {

// Powers; Gift, Ice and Love only change the beaver's look. Empty: nothing equipped.
enum class PowerType : int32_t { Fly = 0, Rage = 1, Quake = 2, Gift = 3, Ice = 4, Love = 5, Empty = 6 };

}  // namespace Vantor
