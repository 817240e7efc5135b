#pragma once

#include <cstdint>

namespace Vantor {

// Resource kinds; the values are stored in the save record.
enum class ItemType : int32_t {
  Wood = 0,
  Stone = 1,
  Gold = 2,
  Ruby = 3,
  Saphir = 4,
  Emerald = 5,
  Diamond = 6,
  Rose = 7
};

inline constexpr int ITEM_TYPE_COUNT = 8;

// The kinds' names, as scene files, sprites and logs spell them.
inline constexpr const char* ITEM_TYPE_NAMES[ITEM_TYPE_COUNT] = {"Wood",   "Stone",   "Gold",    "Ruby",
                                                                 "Saphir", "Emerald", "Diamond", "Rose"};
constexpr const char* ItemTypeName(ItemType kind) { return ITEM_TYPE_NAMES[static_cast<int>(kind)]; }

}  // namespace Vantor
