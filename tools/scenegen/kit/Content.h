#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "src/core/ItemType.h"
#include "src/resources/Collapse.h"

namespace scenegen {

// The game's content as the files under tools/scenegen/data/ give it. Every file is read strictly:
// an unknown or missing member, a kind or colour that does not parse, fails the run with the file
// and the member's path.

struct SiteNeed {
  Vantor::ItemType kind;
  int amount;
};

// One kind of small decoration a biome scatters: a shape built in a paint of that colour.
enum class DecorShape { Tuft, Flowers, Mound, Spikes, Cactus, Rubble };
struct DecorPiece {
  DecorShape shape;
  std::string paint;  // the material Maps/Decor/<paint>
  engine::Color colour;
  float size;  // a mound's width, the spikes' height; 0 for the other shapes
};

// What a biome looks like: its palette, the trees that give its wood and its decoration.
struct BiomeLook {
  std::string folder;  // "Default", "Forest", ...
  engine::Color ground, beach, sea, hill;
  std::vector<std::string> trees;  // breakable templates of Wood, placed in turn
  std::string hillMesh;            // the hills' shape: "Cone" peaked, otherwise rounded
  bool lavaWalls = false;
  std::vector<DecorPiece> decoration;  // picked in turn
};

// One row of the breakables table: a template of that name breaks for its kind.
struct BreakableKind {
  std::string name;
  Vantor::ItemType kind;
  float health;
  int pickups;
  float regrow;
  engine::Vector3 collider;
  Vantor::CollapseStyle collapse;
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
  bool grottos = false;    // a grotto on each side of the north bank
  // Straight along +z: a map placed after its neighbour and one placed before read different
  // templates' offsets, so every template uses the same spacing.
  engine::Vector3 nextMapOffset{0, 0, 110};
  // Breakable template name and how many.
  std::vector<std::pair<std::string, int>> breakables;
  // How many sources of the first step's kind, nearest the dam's respawn point, call for attention.
  int attentionSources = 0;
};

// How many breakables a map gets: enough of each kind that the dam and the lodges need at most
// `regrowths` regrowths, with a margin and a few spare, within [least, most].
struct StockRule {
  float margin, regrowths;
  int spare, least, most;
};

struct LodgeSite {
  std::string name;
  SiteNeed need;
};

// How the ground of every map is shaped and painted (data/terrain.json); heights are in metres
// against the land's level at y = 0, distances from the feature named.
struct TerrainRule {
  float cellSize;
  float riverBed, bedHalfWidth, bankTop;  // bed and bank edge from the river's middle
  float beachWidth, edgeHeight, beachOut, seaFloor, shelf, wobble, wobbleLength;  // from the island's edge, in and out
  float fordHeight, fordBlend;
  int hills;
  float hillHeight[2], hillRadius[2], hillMargin;  // hills keep margin from level places
  float hillSteepest;                              // rise per metre of run at a hill's steepest, for walking
  float riseHeight, riseLength, riseMargin;        // gentle swells everywhere but on level places
  float facets;                                    // a small lift per corner, so the facets catch the light
  float grip;                                      // the ground's friction
  float colourJitter, hillColourHeight;            // hill colour in full at this height
};

struct PaintEntry {
  engine::Color colour;
  bool flat;  // faceted; the beaver's and the river's paints are smooth
};

struct Content {
  std::vector<BiomeLook> biomes;
  std::vector<BreakableKind> breakables;
  std::vector<LodgeSite> lodge;  // built one after the other
  StockRule stock{};
  std::vector<MapPlan> maps;                 // the default maps, then each biome's, in chain order
  std::map<std::string, PaintEntry> paints;  // by material path under Materials/
  engine::Color decorStem;                   // the flowers' stems, in every biome
  TerrainRule terrain{};

  // The breakable a kind comes from on a map of this look; the n-th wood alternates the trees.
  const BreakableKind* Source(Vantor::ItemType kind, const BiomeLook& look, int n) const;
  const BreakableKind* Breakable(const std::string& name) const;
  const MapPlan* Map(const std::string& folder, int number) const;
};

// Reads every file of dataDir; false with a message naming the file and member.
bool ReadContent(const std::string& dataDir, Content& content, std::string& error);

}  // namespace scenegen
