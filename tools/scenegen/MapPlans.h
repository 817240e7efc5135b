#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "src/core/ItemType.h"

namespace scenegen {

// Every island's river and fords are this wide.
constexpr float RIVER_WIDTH = 10.0f;
constexpr float BRIDGE_WIDTH = 10.0f;

// What a biome looks like: its palette and the tree that gives its wood.
struct BiomeLook {
  std::string folder;  // "Default", "Forest", ...
  engine::Color ground, beach, sea, hill;
  std::string tree, secondTree;  // breakable templates of Wood
  std::string hillMesh;          // decoration on the island's rim
};

struct SiteNeed {
  Vantor::ItemType kind;
  int amount;
};

// Everything one map template is made from. The same plan always gives the same file.
struct MapPlan {
  BiomeLook look;
  int number = 0;      // MapN in its folder
  int chainIndex = 0;  // the first chain index that uses it
  uint32_t seed = 1;
  float halfSize = 44.0f;  // the island is a square of banks this far from its centre
  float riverZ = 8.0f;     // the river crosses the island along x here
  std::vector<std::vector<SiteNeed>> steps;
  int lodges = 1;
  bool riverPads = false;  // a pair of pads across the river
  // Straight along +z: a map placed after its neighbour and one placed before read different
  // templates' offsets, so every template uses the same spacing.
  engine::Vector3 nextMapOffset{0, 0, 110};
  // How many sources of the first step's kind, nearest the dam's respawn point, call for attention.
  int attentionSources = 0;
  // Breakable template name and how many.
  std::vector<std::pair<std::string, int>> breakables;
};

// The seven default maps, then seven for each of the four biomes.
std::vector<MapPlan> AllMapPlans();

}  // namespace scenegen
