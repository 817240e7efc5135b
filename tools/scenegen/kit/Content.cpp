/*
 * Reads the JSON data files, checks them and turns them into the Content that the generator works
 * from. ReadContent runs ReadAll, which has a Reader parse each file into plain records, then
 * converts names and colours and copies the result over. The order of the files matters: biomes
 * look up breakables, decorations look up biomes, and the stock of each map needs breakables, the
 * lodge and the stock rule. The first fault ends the reading, and the Reader keeps its message
 * together with the file's name.
 */
#include "tools/scenegen/kit/Content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/services/Json.h"

namespace scenegen {

using Vantor::ItemType;

namespace {

// The files' shapes, member for member.
struct NeedRecord {
  std::string kind;
  int amount = 0;
  // f is handed each key with the member it fills, so this list ties the file to the struct. A
  // member left out of it keeps its default. The other records work in the same way.
  template <class F>
  void JsonFields(F& f) {
    f("kind", kind);
    f("amount", amount);
  }
};
// The optional members may be absent from a map; ReadAll then uses MapPlan's own half size, no
// grottos and 0 attention sources. In steps, the outer list holds the steps and each inner list
// the sites of one step.
struct MapRecord {
  uint32_t seed = 0;
  float riverZ = 0;
  int lodges = 0;
  bool riverPads = false;
  std::vector<std::vector<NeedRecord>> steps;
  std::optional<float> halfSize;
  std::optional<bool> grottos;
  std::optional<int> attentionSources;
  template <class F>
  void JsonFields(F& f) {
    f("seed", seed);
    f("riverZ", riverZ);
    f("lodges", lodges);
    f("riverPads", riverPads);
    f("steps", steps);
    f("halfSize", halfSize);
    f("grottos", grottos);
    f("attentionSources", attentionSources);
  }
};
struct MapsFile {
  std::vector<MapRecord> maps;
  template <class F>
  void JsonFields(F& f) {
    f("maps", maps);
  }
};
// Colours stay text until Reader::Colour has checked them. firstChainIndex is not copied into the
// BiomeLook; ReadAll takes it from here again when it numbers the maps.
struct BiomeRecord {
  std::string folder;
  int firstChainIndex = 0;
  std::string ground, beach, sea, hill;
  std::vector<std::string> trees;
  std::string hillMesh;
  bool lavaWalls = false;
  template <class F>
  void JsonFields(F& f) {
    f("folder", folder);
    f("firstChainIndex", firstChainIndex);
    f("ground", ground);
    f("beach", beach);
    f("sea", sea);
    f("hill", hill);
    f("trees", trees);
    f("hillMesh", hillMesh);
    f("lavaWalls", lavaWalls);
  }
};
struct BiomesFile {
  std::vector<BiomeRecord> biomes;
  template <class F>
  void JsonFields(F& f) {
    f("biomes", biomes);
  }
};
// size is optional so that Reader::Decor can tell an absent size from a size of 0.
struct DecorPieceRecord {
  std::string shape, paint, colour;
  std::optional<float> size;
  template <class F>
  void JsonFields(F& f) {
    f("shape", shape);
    f("paint", paint);
    f("colour", colour);
    f("size", size);
  }
};
struct DecorBiomeRecord {
  std::string folder;
  std::vector<DecorPieceRecord> pieces;
  template <class F>
  void JsonFields(F& f) {
    f("folder", folder);
    f("pieces", pieces);
  }
};
struct DecorationFile {
  std::string stem;
  std::vector<DecorBiomeRecord> biomes;
  template <class F>
  void JsonFields(F& f) {
    f("stem", stem);
    f("biomes", biomes);
  }
};
// collider is a list of any length as far as parsing goes; ReadAll insists on three numbers.
struct BreakableRecord {
  std::string name, kind, collapse;
  float health = 0;
  int pickups = 0;
  float regrow = 0;
  std::vector<float> collider;
  template <class F>
  void JsonFields(F& f) {
    f("name", name);
    f("kind", kind);
    f("health", health);
    f("pickups", pickups);
    f("regrow", regrow);
    f("collider", collider);
    f("collapse", collapse);
  }
};
struct BreakablesFile {
  std::vector<BreakableRecord> breakables;
  template <class F>
  void JsonFields(F& f) {
    f("breakables", breakables);
  }
};
struct LodgeRecord {
  std::string name, kind;
  int amount = 0;
  template <class F>
  void JsonFields(F& f) {
    f("name", name);
    f("kind", kind);
    f("amount", amount);
  }
};
struct StockRecord {
  float margin = 0, regrowths = 0;
  int spare = 0, least = 0, most = 0;
  template <class F>
  void JsonFields(F& f) {
    f("margin", margin);
    f("regrowths", regrowths);
    f("spare", spare);
    f("least", least);
    f("most", most);
  }
};
struct EconomyFile {
  std::vector<LodgeRecord> lodge;
  StockRecord stock;
  template <class F>
  void JsonFields(F& f) {
    f("lodge", lodge);
    f("stock", stock);
  }
};
// The keys are paths and the values colours. Which of the two maps a path is in decides whether
// its paint is flat.
struct PaintsFile {
  std::map<std::string, std::string> flat, smooth;
  template <class F>
  void JsonFields(F& f) {
    f("flat", flat);
    f("smooth", smooth);
  }
};

// Grouped as in the file; ReadAll checks the ranges and flattens the groups into one terrain
// record.
struct TerrainFile {
  struct River {
    float bed = 0, bedHalfWidth = 0, bankTop = 0;
    template <class F>
    void JsonFields(F& f) {
      f("bed", bed);
      f("bedHalfWidth", bedHalfWidth);
      f("bankTop", bankTop);
    }
  };
  struct Shore {
    float beachWidth = 0, edgeHeight = 0, beachOut = 0, seaFloor = 0, shelf = 0, wobble = 0, wobbleLength = 0;
    template <class F>
    void JsonFields(F& f) {
      f("beachWidth", beachWidth);
      f("edgeHeight", edgeHeight);
      f("beachOut", beachOut);
      f("seaFloor", seaFloor);
      f("shelf", shelf);
      f("wobble", wobble);
      f("wobbleLength", wobbleLength);
    }
  };
  struct Ford {
    float height = 0, blend = 0;
    template <class F>
    void JsonFields(F& f) {
      f("height", height);
      f("blend", blend);
    }
  };
  // height and radius are pairs of least and most. Their length is not fixed by the type, so it
  // has to be checked before they are indexed.
  struct Hills {
    int count = 0;
    std::vector<float> height, radius;
    float margin = 0, steepest = 0;
    template <class F>
    void JsonFields(F& f) {
      f("count", count);
      f("height", height);
      f("radius", radius);
      f("margin", margin);
      f("steepest", steepest);
    }
  };
  struct Rises {
    float height = 0, length = 0, margin = 0;
    template <class F>
    void JsonFields(F& f) {
      f("height", height);
      f("length", length);
      f("margin", margin);
    }
  };
  struct Colour {
    float jitter = 0, hillHeight = 0;
    template <class F>
    void JsonFields(F& f) {
      f("jitter", jitter);
      f("hillHeight", hillHeight);
    }
  };
  float cellSize = 0;
  River river;
  Shore shore;
  Ford ford;
  Hills hills;
  Rises rises;
  float facets = 0, grip = 0;
  Colour colour;
  template <class F>
  void JsonFields(F& f) {
    f("cellSize", cellSize);
    f("river", river);
    f("shore", shore);
    f("ford", ford);
    f("hills", hills);
    f("rises", rises);
    f("facets", facets);
    f("grip", grip);
    f("colour", colour);
  }
};

// Reads one file strictly; errors name it.
class Reader {
 public:
  explicit Reader(std::string dir) : _dir(std::move(dir)) {}

  template <class T>
  bool Read(const std::string& file, T& out) {
    // Remembered before the file is opened, so that Fail names it even when it cannot be read. It
    // stays until the next Read, so check a file's values before reading another.
    _file = file;
    std::ifstream in(_dir + "/" + file, std::ios::binary);
    if (!in) return Fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!engine::Json::ReadStrict(text.str(), out, error)) return Fail(error);
    return true;
  }
  // Names are matched exactly, including case, and the index in the table is the enum's value. On
  // failure out is left as it was.
  bool Kind(const std::string& name, const std::string& path, ItemType& out) {
    for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
      if (name == Vantor::ITEM_TYPE_NAMES[k]) {
        out = static_cast<ItemType>(k);
        return true;
      }
    }
    return Fail(path + ": \"" + name + "\" is not a resource kind");
  }
  // "#RRGGBB" or "#RRGGBBAA".
  bool Colour(const std::string& text, const std::string& path, engine::Color& out) {
    // The length is tested first, so text[0] is not read from an empty string. The digits are
    // tested before std::stoi, which would throw on a pair without a hex digit.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
    if (!shaped) return Fail(path + ": \"" + text + "\" is not a colour #RRGGBB");
    auto byte = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
    // "#4CAF50" gives 76, 175, 80 and, with no fourth pair, full opacity; "#4CAF5080" has an alpha
    // of 128.
    out = engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
    return true;
  }
  // Works like Kind, on the collapse styles.
  bool Collapse(const std::string& name, const std::string& path, Vantor::CollapseStyle& out) {
    for (int k = 0; k < Vantor::COLLAPSE_STYLE_COUNT; ++k) {
      if (name == Vantor::COLLAPSE_STYLE_NAMES[k]) {
        out = static_cast<Vantor::CollapseStyle>(k);
        return true;
      }
    }
    return Fail(path + ": \"" + name + "\" is not Vanish, Fall or Crumble");
  }
  // A shape's name, and its size: mounds and spikes need one, the others take none.
  bool Decor(const std::string& name, std::optional<float> size, const std::string& path, DecorShape& out) {
    static constexpr std::pair<const char*, DecorShape> SHAPES[] = {
        {"Tuft", DecorShape::Tuft},     {"Flowers", DecorShape::Flowers}, {"Mound", DecorShape::Mound},
        {"Spikes", DecorShape::Spikes}, {"Cactus", DecorShape::Cactus},   {"Rubble", DecorShape::Rubble}};
    const auto shape =
        std::find_if(std::begin(SHAPES), std::end(SHAPES), [&](const auto& s) { return name == s.first; });
    if (shape == std::end(SHAPES)) {
      return Fail(path + ".shape: \"" + name + "\" is not Tuft, Flowers, Mound, Spikes, Cactus or Rubble");
    }
    out = shape->second;
    // A size where none belongs is an error too, so a number without effect cannot linger in the
    // file. What counts is whether a size is present, not its value.
    const bool sized = out == DecorShape::Mound || out == DecorShape::Spikes;
    if (sized && !size) return Fail(path + ".size: a " + name + " needs a size");
    if (!sized && size) return Fail(path + ".size: a " + name + " takes no size");
    return true;
  }
  // Returns false in every case, so that a check can report and leave in one statement. A later
  // failure would replace the message, which is why callers return at once.
  bool Fail(const std::string& what) {
    _error = "data/" + _file + ": " + what;
    return false;
  }
  const std::string& error() const { return _error; }

 private:
  std::string _dir, _file, _error;
};

// Enough of each kind that the dam and the lodges need at most the rule's regrowths.
std::vector<std::pair<std::string, int>> Stock(const Content& content, const MapPlan& plan) {
  // The map is ordered by kind, so the same plan gives the same list in the same order on each
  // run.
  std::map<ItemType, int> total;
  for (const auto& step : plan.steps) {
    for (const SiteNeed& need : step) total[need.kind] += need.amount;
  }
  // Added once for each lodge on the map. With no lodges the kind is still entered, with a total
  // of 0, and so still gets the spare or least count below.
  for (const LodgeSite& site : content.lodge) total[site.need.kind] += site.need.amount * plan.lodges;
  const StockRule& rule = content.stock;
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [kind, amount] : total) {
    // Used without a null test: ReadAll has already made sure that each kind has a source and that
    // each biome's trees are breakables of Wood.
    const BreakableKind* source = content.Source(kind, plan.look, 0);
    // For example, a margin of 1.5, a need of 40, 5 pickups and 2 regrowths give 60 / 5 / 2 = 6,
    // and a spare of 1 makes 7. The margin is a float, so nothing is cut off before the rounding
    // up. The limits apply last and so win over the spare.
    const int count =
        std::clamp(static_cast<int>(std::ceil(rule.margin * amount / source->pickups / rule.regrowths)) + rule.spare,
                   rule.least, rule.most);
    // Wood is shared between the biome's first two trees, with the odd one going to the first: 7
    // becomes 4 and 3. A biome with a single tree gets two entries of the same name.
    if (kind == ItemType::Wood) {
      out.emplace_back(source->name, (count + 1) / 2);
      out.emplace_back(content.Source(kind, plan.look, 1)->name, count / 2);
    } else {
      out.emplace_back(source->name, count);
    }
  }
  return out;
}

}  // namespace

// Returns the first match, or null. The pointer is into the vector, so it holds until breakables
// is added to.
const BreakableKind* Content::Breakable(const std::string& name) const {
  for (const BreakableKind& b : breakables) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

// Wood depends on the biome: n picks one of its trees and wraps round, so with two trees n = 3 is
// the second. The list must not be empty, as its size is the divisor. Other kinds ignore look and
// n and give the first breakable of that kind in file order.
const BreakableKind* Content::Source(ItemType kind, const BiomeLook& look, int n) const {
  if (kind == ItemType::Wood) return Breakable(look.trees[static_cast<size_t>(n) % look.trees.size()]);
  for (const BreakableKind& b : breakables) {
    if (b.kind == kind) return &b;
  }
  return nullptr;
}

// number is the map's place in its own biome's file, counted from 0, and not its chainIndex.
const MapPlan* Content::Map(const std::string& folder, int number) const {
  for (const MapPlan& plan : maps) {
    if (plan.look.folder == folder && plan.number == number) return &plan;
  }
  return nullptr;
}

namespace {

bool ReadAll(Reader& reader, Content& content) {
  BreakablesFile breakables;
  if (!reader.Read("breakables.json", breakables)) return false;
  for (size_t i = 0; i < breakables.breakables.size(); ++i) {
    const BreakableRecord& r = breakables.breakables[i];
    const std::string path = "$.breakables[" + std::to_string(i) + "]";
    // Wood and Vanish are placeholders; the next two checks replace them or end the reading.
    BreakableKind b{r.name, ItemType::Wood, r.health, r.pickups, r.regrow, {}, Vantor::CollapseStyle::Vanish};
    if (!reader.Kind(r.kind, path + ".kind", b.kind)) return false;
    if (!reader.Collapse(r.collapse, path + ".collapse", b.collapse)) return false;
    if (r.collider.size() != 3) return reader.Fail(path + ".collider: expected [x, y, z]");
    b.collider = {r.collider[0], r.collider[1], r.collider[2]};
    content.breakables.push_back(b);
  }
  // Stock relies on this check when it uses a source without testing it. Wood is left out because
  // its source comes from a biome's trees, and the empty look passed here has none.
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    if (k != static_cast<int>(ItemType::Wood) && !content.Source(static_cast<ItemType>(k), {}, 0)) {
      return reader.Fail(std::string("no breakable gives ") + Vantor::ITEM_TYPE_NAMES[k]);
    }
  }

  EconomyFile economy;
  if (!reader.Read("economy.json", economy)) return false;
  for (size_t i = 0; i < economy.lodge.size(); ++i) {
    const LodgeRecord& r = economy.lodge[i];
    LodgeSite site{r.name, {ItemType::Wood, r.amount}};
    if (!reader.Kind(r.kind, "$.lodge[" + std::to_string(i) + "].kind", site.need.kind)) return false;
    content.lodge.push_back(site);
  }
  const StockRecord& s = economy.stock;
  // Filled by position, so the order has to follow the members of StockRule.
  content.stock = {s.margin, s.regrowths, s.spare, s.least, s.most};

  PaintsFile paints;
  if (!reader.Read("paints.json", paints)) return false;
  // Flat paints go in first. A path listed in both maps ends up smooth, with the smooth colour,
  // because both write to the same entry.
  for (const bool flat : {true, false}) {
    for (const auto& [path, colour] : flat ? paints.flat : paints.smooth) {
      PaintEntry& entry = content.paints[path];
      entry.flat = flat;
      if (!reader.Colour(colour, (flat ? "$.flat." : "$.smooth.") + path, entry.colour)) return false;
    }
  }

  TerrainFile terrain;
  if (!reader.Read("terrain.json", terrain)) return false;
  {
    // All the ranges are checked before anything is copied, so a bad file leaves content.terrain
    // untouched.
    const TerrainFile& t = terrain;
    if (t.cellSize < 0.5f || t.cellSize > 10.0f) return reader.Fail("$.cellSize: expected 0.5 to 10 metres");
    // The two size tests come first; they keep the indexing after them inside the lists. Equal
    // values for least and most are accepted.
    if (t.hills.height.size() != 2 || t.hills.radius.size() != 2 || t.hills.height[0] > t.hills.height[1] ||
        t.hills.radius[0] > t.hills.radius[1] || t.hills.radius[0] <= 0.0f) {
      return reader.Fail("$.hills: height and radius are [least, most] with a radius above 0");
    }
    if (t.hills.count < 0 || t.hills.count > 64) return reader.Fail("$.hills.count: expected 0 to 64");
    if (t.hills.steepest <= 0.0f || t.hills.steepest > 0.7f)
      return reader.Fail("$.hills.steepest: expected a rise per metre above 0, at most 0.7");
    // Equal widths fail as well, since the bank needs some width to rise over. The bed has to be
    // below 0, the level of the land.
    if (!(t.river.bedHalfWidth < t.river.bankTop) || t.river.bed >= 0.0f) {
      return reader.Fail("$.river: the bed lies below the land and the banks begin beyond it");
    }
    if (t.shore.beachOut < 0.0f || t.shore.beachOut > 4.0f)
      return reader.Fail("$.shore.beachOut: expected 0 to 4 metres");
    if (t.grip < 0.0f || t.grip > 2.0f) return reader.Fail("$.grip: expected a friction from 0 to 2");
    if (t.shore.beachWidth <= 0.0f || t.shore.shelf <= 0.0f || t.shore.wobbleLength <= 0.0f || t.rises.length <= 0.0f) {
      return reader.Fail("$: beach width, shelf and lengths must be above 0");
    }
    // Filled by position from a long row of floats, where two swapped values would still compile.
    // Keep the order in step with the terrain type's members.
    content.terrain = {t.cellSize,
                       t.river.bed,
                       t.river.bedHalfWidth,
                       t.river.bankTop,
                       t.shore.beachWidth,
                       t.shore.edgeHeight,
                       t.shore.beachOut,
                       t.shore.seaFloor,
                       t.shore.shelf,
                       t.shore.wobble,
                       t.shore.wobbleLength,
                       t.ford.height,
                       t.ford.blend,
                       t.hills.count,
                       {t.hills.height[0], t.hills.height[1]},
                       {t.hills.radius[0], t.hills.radius[1]},
                       t.hills.margin,
                       t.hills.steepest,
                       t.rises.height,
                       t.rises.length,
                       t.rises.margin,
                       t.facets,
                       t.grip,
                       t.colour.jitter,
                       t.colour.hillHeight};
  }

  BiomesFile biomes;
  if (!reader.Read("biomes.json", biomes)) return false;
  for (size_t i = 0; i < biomes.biomes.size(); ++i) {
    const BiomeRecord& r = biomes.biomes[i];
    const std::string path = "$.biomes[" + std::to_string(i) + "].";
    // The colours are filled in just below. The last, empty member is the decoration, which comes
    // from its own file later.
    BiomeLook look{r.folder, {}, {}, {}, {}, r.trees, r.hillMesh, r.lavaWalls, {}};
    if (!reader.Colour(r.ground, path + "ground", look.ground) || !reader.Colour(r.beach, path + "beach", look.beach) ||
        !reader.Colour(r.sea, path + "sea", look.sea) || !reader.Colour(r.hill, path + "hill", look.hill)) {
      return false;
    }
    // Content::Source divides by the number of trees, so an empty list must not get through.
    if (look.trees.empty()) return reader.Fail(path + "trees: needs at least one tree");
    for (const std::string& tree : look.trees) {
      const BreakableKind* b = content.Breakable(tree);
      if (!b || b->kind != ItemType::Wood)
        return reader.Fail(path + "trees: \"" + tree + "\" is not a breakable of Wood");
    }
    content.biomes.push_back(look);
  }

  DecorationFile decoration;
  if (!reader.Read("decoration.json", decoration)) return false;
  if (!reader.Colour(decoration.stem, "$.stem", content.decorStem)) return false;
  for (size_t i = 0; i < decoration.biomes.size(); ++i) {
    const DecorBiomeRecord& r = decoration.biomes[i];
    const std::string path = "$.biomes[" + std::to_string(i) + "]";
    // A changeable iterator into content.biomes: the pieces go straight into the biome. It stays
    // valid because no biome is added in this loop.
    const auto look = std::find_if(content.biomes.begin(), content.biomes.end(),
                                   [&](const BiomeLook& b) { return b.folder == r.folder; });
    if (look == content.biomes.end()) return reader.Fail(path + ".folder: \"" + r.folder + "\" is not a biome");
    // A decoration that is already there means a second entry for this folder. The test works
    // because an entry without pieces is refused just below.
    if (!look->decoration.empty()) return reader.Fail(path + ".folder: \"" + r.folder + "\" is decorated twice");
    if (r.pieces.empty()) return reader.Fail(path + ".pieces: needs at least one piece");
    for (size_t k = 0; k < r.pieces.size(); ++k) {
      const DecorPieceRecord& p = r.pieces[k];
      const std::string at = path + ".pieces[" + std::to_string(k) + "]";
      // Tuft and a size of 0 stand in until Decor has checked the shape; a shape that takes no
      // size keeps the 0.
      DecorPiece piece{DecorShape::Tuft, p.paint, {}, p.size.value_or(0.0f)};
      if (!reader.Decor(p.shape, p.size, at, piece.shape) || !reader.Colour(p.colour, at + ".colour", piece.colour)) {
        return false;
      }
      look->decoration.push_back(piece);
    }
  }
  // Catches biomes that the file does not mention. It has to run before the maps are read, because
  // each plan takes its own copy of the biome's look.
  for (const BiomeLook& look : content.biomes) {
    if (look.decoration.empty()) return reader.Fail("\"" + look.folder + "\" has no decoration");
  }

  // One index serves both lists: the loop over biomes.json added one look per record, in order, or
  // gave up.
  for (size_t b = 0; b < content.biomes.size(); ++b) {
    const BiomeLook& look = content.biomes[b];
    MapsFile maps;
    const std::string file = "maps/" + look.folder + ".json";
    if (!reader.Read(file, maps)) return false;
    for (size_t n = 0; n < maps.maps.size(); ++n) {
      const MapRecord& r = maps.maps[n];
      MapPlan plan;
      plan.look = look;
      plan.number = static_cast<int>(n);
      // The biome's maps follow one another from its first index: with a firstChainIndex of 5, the
      // third map (n = 2) is number 7 in the chain.
      plan.chainIndex = biomes.biomes[b].firstChainIndex + static_cast<int>(n);
      plan.seed = r.seed;
      plan.riverZ = r.riverZ;
      // When the file gives no half size, the plan keeps the default it was made with.
      plan.halfSize = r.halfSize.value_or(plan.halfSize);
      plan.lodges = r.lodges;
      plan.riverPads = r.riverPads;
      plan.grottos = r.grottos.value_or(false);
      plan.attentionSources = r.attentionSources.value_or(0);
      for (size_t k = 0; k < r.steps.size(); ++k) {
        // A map may have no steps at all, but a step that is listed needs at least one site.
        if (r.steps[k].empty())
          return reader.Fail("$.maps[" + std::to_string(n) + "].steps[" + std::to_string(k) + "]: a step needs a site");
        auto& step = plan.steps.emplace_back();
        for (size_t i = 0; i < r.steps[k].size(); ++i) {
          SiteNeed need{ItemType::Wood, r.steps[k][i].amount};
          const std::string path =
              "$.maps[" + std::to_string(n) + "].steps[" + std::to_string(k) + "][" + std::to_string(i) + "]";
          if (!reader.Kind(r.steps[k][i].kind, path + ".kind", need.kind)) return false;
          if (need.amount < 1) return reader.Fail(path + ".amount: must be at least 1");
          step.push_back(need);
        }
      }
      // Comes after the steps and lodges are in the plan, as Stock adds up both, and before the
      // plan is moved away.
      plan.breakables = Stock(content, plan);
      content.maps.push_back(std::move(plan));
    }
  }
  return true;
}

}  // namespace

// error is written only on failure. Entries are appended to content and not cleared first, so pass
// in a fresh one; after a failure it holds whatever was read up to that point and should not be
// used.
bool ReadContent(const std::string& dataDir, Content& content, std::string& error) {
  Reader reader(dataDir);
  if (ReadAll(reader, content)) return true;
  error = reader.error();
  return false;
}

}  // namespace scenegen
