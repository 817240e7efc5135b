#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name. Masks are bit sets over them.
class LayerMask {
 public:
  static constexpr uint32_t EVERYTHING = 0xFFFFFFFFu;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
