/*
 * Maps 32 layer numbers to names and back through one table shared by the whole process. Name
 * lookups scan that table, masks are built from those lookups, and renames write straight into it.
 * A rename therefore affects later lookups and masks, but not masks already computed.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
// The game's layers; footstep ground lies on 14.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Player";
    n[9] = "Construction";
    n[10] = "Pickup";
    n[11] = "Breakable";
    n[12] = "Animal";
    n[13] = "Terrain";
    n[14] = "Ground";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    // Unnamed slots hold empty strings; skipping them makes an empty query return -1 instead of
    // the first unnamed slot.
    if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer > 31) return empty;
  return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // Unknown names add no bit. With the initial names, Water and UI give 1 << 4 | 1 << 5 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer <= 31) Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
