#pragma once

#include <cstdint>

namespace Vantor {

// Resource kinds; the values are stored in the save record.
enum class ItemType : int32_t { Wood = 0, Stone = 1, Gold = 2, Ruby = 3, Saphir = 4, Emerald = 5, Diamond = 6, Rose = 7 };

inline constexpr int ITEM_TYPE_COUNT = 8;

}  // namespace Vantor
