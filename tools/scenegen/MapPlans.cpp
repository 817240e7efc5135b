/*
 * Works out the plan of every map: its look, building steps, river, lodges and breakables.
 * AllMapPlans pairs each look with seven step lists, and Plan derives the remaining values from
 * the map's number, chain index and look. Breakables then sizes the resource fields from the
 * finished steps and lodges. No random numbers are drawn, so each run gives the same plans.
 */
#include "tools/scenegen/MapPlans.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace scenegen {

using engine::Color;
using Vantor::ItemType;

namespace {

// The first entry must stay the default look, because AllMapPlans gives it the default steps and
// the rest biome steps. Folder names also select the kinds in BiomeKinds.
const std::vector<BiomeLook>& Looks() {
  static const std::vector<BiomeLook> looks = {
      {"Default", Color::FromBytes(124, 190, 70), Color::FromBytes(236, 214, 160), Color::FromBytes(41, 128, 185),
       Color::FromBytes(96, 160, 60), "Oak", "Pine", "Sphere"},
      {"Forest", Color::FromBytes(76, 160, 64), Color::FromBytes(214, 200, 150), Color::FromBytes(38, 120, 170),
       Color::FromBytes(46, 125, 50), "Pine", "Oak", "Cone"},
      {"Desert", Color::FromBytes(226, 184, 106), Color::FromBytes(244, 222, 170), Color::FromBytes(26, 160, 190),
       Color::FromBytes(214, 160, 80), "Palm", "Palm", "Sphere"},
      {"Ice", Color::FromBytes(220, 236, 248), Color::FromBytes(180, 210, 235), Color::FromBytes(60, 110, 170),
       Color::FromBytes(160, 200, 235), "SnowyPine", "SnowyPine", "Cone"},
      {"Volcano", Color::FromBytes(120, 64, 52), Color::FromBytes(70, 58, 56), Color::FromBytes(150, 50, 30),
       Color::FromBytes(80, 40, 36), "Pine", "Palm", "Cone"},
  };
  return looks;
}

// The template each kind is broken from, and how many pieces one gives.
std::string Source(ItemType kind, const BiomeLook& look, int n) {
  // Only wood uses n: even picks the first tree, odd the second.
  switch (kind) {
    case ItemType::Wood: return n % 2 == 0 ? look.tree : look.secondTree;
    case ItemType::Stone: return "Rock";
    case ItemType::Gold: return "GoldOre";
    case ItemType::Rose: return "RoseBush";
    case ItemType::Ruby: return "RubyCrystal";
    case ItemType::Saphir: return "SaphirCrystal";
    case ItemType::Emerald: return "EmeraldCrystal";
    case ItemType::Diamond: return "DiamondCrystal";
  }
  return "Rock";
}
int PiecesPer(ItemType kind) { return kind == ItemType::Wood || kind == ItemType::Stone ? 3 : 2; }

// Rounds to the nearest whole number but never below 1: 15 at 1.25 is 18.75 and gives 19.
int Scaled(int amount, float factor) { return std::max(1, static_cast<int>(std::lround(amount * factor))); }

// Takes n from 0 to 6; beyond that the lookup of the precious kind would leave its array.
std::vector<std::vector<SiteNeed>> DefaultSteps(int n) {
  using I = ItemType;
  switch (n) {
    case 0: return {{{I::Wood, 10}}, {{I::Wood, 15}, {I::Stone, 10}}, {{I::Wood, 20}, {I::Stone, 15}}};
    case 1: return {{{I::Wood, 15}}, {{I::Wood, 20}, {I::Stone, 12}}, {{I::Stone, 15}, {I::Gold, 10}}};
    case 2:
      return {{{I::Wood, 20}}, {{I::Stone, 15}, {I::Gold, 10}}, {{I::Wood, 25}, {I::Rose, 8}},
              {{I::Stone, 20}, {I::Gold, 12}, {I::Rose, 10}}};
    default: break;
  }
  // Maps 3 to 6 bring in one precious kind each and ask a quarter more every map.
  const I brought[] = {I::Ruby, I::Saphir, I::Emerald, I::Diamond};
  const I fresh = brought[n - 3];
  // Map 3 gets 1.25 and map 6 about 2.44, so 20 wood becomes 25 and then 49.
  const float f = std::pow(1.25f, static_cast<float>(n - 2));
  return {{{I::Wood, Scaled(20, f)}},
          {{I::Stone, Scaled(15, f)}, {I::Gold, Scaled(10, f)}},
          {{I::Rose, Scaled(10, f)}, {fresh, Scaled(8, f)}},
          {{I::Wood, Scaled(20, f)}, {I::Stone, Scaled(15, f)}, {fresh, Scaled(8, f)}}};
}

// Order matters: BiomeSteps asks for the first kind most and brings in the last one latest. Any
// folder not named here gets the final list.
std::vector<ItemType> BiomeKinds(const std::string& folder) {
  using I = ItemType;
  if (folder == "Forest") return {I::Wood, I::Stone, I::Rose, I::Emerald};
  if (folder == "Desert") return {I::Stone, I::Gold, I::Ruby, I::Rose};
  if (folder == "Ice") return {I::Stone, I::Saphir, I::Diamond, I::Wood};
  return {I::Stone, I::Ruby, I::Gold, I::Emerald};
}

// Four or five steps from the biome's kinds, about a tenth more per chain index.
std::vector<std::vector<SiteNeed>> BiomeSteps(const std::string& folder, int n) {
  const std::vector<ItemType> k = BiomeKinds(folder);
  // Starts at double the base amounts: 20 becomes 40 at n = 0 and 71 at n = 6.
  const float f = 2.0f * std::pow(1.1f, static_cast<float>(n));
  std::vector<std::vector<SiteNeed>> steps = {{{k[0], Scaled(20, f)}},
                                              {{k[0], Scaled(20, f)}, {k[1], Scaled(12, f)}},
                                              {{k[1], Scaled(12, f)}, {k[2], Scaled(8, f)}},
                                              {{k[0], Scaled(20, f)}, {k[2], Scaled(8, f)}, {k[3], Scaled(8, f)}}};
  if (n >= 4) steps.push_back({{k[1], Scaled(15, f)}, {k[3], Scaled(10, f)}, {k[2], Scaled(10, f)}});
  return steps;
}

// Enough of each kind that the dam and the lodge need at most about two regrowths.
std::vector<std::pair<std::string, int>> Breakables(const MapPlan& plan) {
  // Sorted by kind, which keeps the output order stable. The lodge adds wood and stone even where
  // the biome's steps ask for none, so Desert and Volcano get trees too.
  std::map<ItemType, int> total;
  for (const auto& step : plan.steps) {
    for (const SiteNeed& need : step) total[need.kind] += need.amount;
  }
  // The lodge: a floor and a roof of wood, stone walls.
  total[ItemType::Wood] += 14 * plan.lodges;
  total[ItemType::Stone] += 6 * plan.lodges;
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [kind, amount] : total) {
    // Half the need plus a tenth, and three spare. The first map needs 45 wood for its steps and
    // 14 for the lodge: 1.1 * 59 / 3 / 2 is 10.8, rounded up to 11, plus 3 makes 14.
    const int count = std::clamp(static_cast<int>(std::ceil(1.1f * amount / PiecesPer(kind) / 2.0f)) + 3, 6, 60);
    if (kind == ItemType::Wood) {
      // An odd count gives the extra one to the first tree: 15 splits into 8 and 7.
      out.emplace_back(Source(kind, plan.look, 0), (count + 1) / 2);
      out.emplace_back(Source(kind, plan.look, 1), count / 2);
    } else {
      out.emplace_back(Source(kind, plan.look, 0), count);
    }
  }
  return out;
}

MapPlan Plan(const BiomeLook& look, int number, int chainIndex, std::vector<std::vector<SiteNeed>> steps) {
  MapPlan plan;
  plan.look = look;
  plan.number = number;
  plan.chainIndex = chainIndex;
  plan.seed = 1000u + static_cast<uint32_t>(chainIndex) * 7919u + static_cast<uint32_t>(look.folder.size()) * 31u;
  // Stays between 3 and 9: chain index 1 gives 8, index 2 gives 6. Seven indices in a row give
  // seven different places.
  plan.riverZ = 6.0f + static_cast<float>((chainIndex * 5) % 7) - 3.0f;
  plan.steps = std::move(steps);
  // Numbers 2 and 5 get two lodges.
  plan.lodges = number % 3 == 2 ? 2 : 1;
  plan.riverPads = number % 2 == 1;
  // Comes after steps, look and lodges are set, since Breakables reads all three.
  plan.breakables = Breakables(plan);
  // A new player's first island shows where the first wood grows.
  plan.attentionSources = chainIndex == 0 ? 3 : 0;
  return plan;
}

}  // namespace

// Gives 35 plans, the default seven first. Every biome uses chain indices 7 to 13, so an index
// alone doesn't identify a biome's map.
std::vector<MapPlan> AllMapPlans() {
  std::vector<MapPlan> plans;
  const auto& looks = Looks();
  for (int n = 0; n < 7; ++n) plans.push_back(Plan(looks[0], n, n, DefaultSteps(n)));
  for (size_t b = 1; b < looks.size(); ++b) {
    for (int n = 0; n < 7; ++n) plans.push_back(Plan(looks[b], n, 7 + n, BiomeSteps(looks[b].folder, n)));
  }
  return plans;
}

}  // namespace scenegen
