/*
 * Fills a map's banks with small ornaments built from primitive shapes. Each row of the biome's
 * look becomes a closure holding its paint and, where it has one, its size; the scatter then has
 * the closures called in turn, one for each spot it finds. Two seeds derived from the map's own
 * drive the result, one for where pieces land and one for how each is shaped.
 */
#include "tools/scenegen/Decoration.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int PIECES = 70;
constexpr float PIECE_SCALE = 2.2f;  // pieces are modelled at a beaver's paw; the camera sees them from afar

using Piece = std::function<void(GameObject& at, Dice& dice)>;

using Material = std::shared_ptr<engine::Material>;

// The paint is captured by value because the closure runs after this call has returned. Blades
// stand 2.1 radians apart, about 120 degrees, so three close a ring.
Piece Tuft(Material grass) {
  return [grass](GameObject& at, Dice& dice) {
    for (int i = 0; i < 3; ++i) {
      const float a = 2.1f * static_cast<float>(i);
      Part(&at, "Blade", "Cone", grass, {0.18f * std::cos(a), 0.2f, 0.18f * std::sin(a)},
           {0.16f, dice.Range(0.3f, 0.5f), 0.16f}, {dice.Range(-12.0f, 12.0f), 0, dice.Range(-12.0f, 12.0f)});
    }
  };
}

Piece Flowers(Material bloom, Material stem) {
  return [bloom, stem](GameObject& at, Dice& dice) {
    for (int i = 0; i < 3; ++i) {
      const Vector3 p{dice.Range(-0.4f, 0.4f), 0, dice.Range(-0.4f, 0.4f)};
      const float h = dice.Range(0.25f, 0.4f);
      // A cylinder is two units tall before scaling, so h * 0.5 serves as both centre and scale: h
      // = 0.4 runs from 0 to 0.4, where the bloom sits.
      Part(&at, "Stem", "Cylinder", stem, p + Vector3{0, h * 0.5f, 0}, {0.04f, h * 0.5f, 0.04f});
      Part(&at, "Bloom", "Sphere", bloom, p + Vector3{0, h, 0}, {0.16f, 0.12f, 0.16f});
    }
  };
}

Piece Mound(Material m, float size) {
  return [m, size](GameObject& at, Dice& dice) {
    const float s = size * dice.Range(0.7f, 1.3f);
    // Centred at ground level, so the lower half of the sphere is buried and only a low hump
    // shows.
    Part(&at, "Mound", "Sphere", m, {0, 0, 0}, {s * 1.6f, s * 0.45f, s});
  };
}

Piece Spikes(Material m, float height) {
  return [m, height](GameObject& at, Dice& dice) {
    for (int i = 0; i < 3; ++i) {
      const float h = height * dice.Range(0.5f, 1.0f);
      Part(&at, "Spike", "Cone", m, {dice.Range(-0.3f, 0.3f), h * 0.5f, dice.Range(-0.3f, 0.3f)},
           {0.25f, h * 0.5f, 0.25f}, {dice.Range(-15.0f, 15.0f), 0, dice.Range(-15.0f, 15.0f)});
    }
  };
}

Piece Cactus(Material cactus) {
  return [cactus](GameObject& at, Dice& dice) {
    const float h = dice.Range(0.9f, 1.5f);
    Part(&at, "Trunk", "Capsule", cactus, {0, h * 0.5f, 0}, {0.3f, h * 0.5f, 0.3f});
    Part(&at, "Arm", "Capsule", cactus, {0.25f, h * 0.55f, 0}, {0.18f, 0.25f, 0.18f}, {0, 0, -35});
  };
}

Piece Rubble(Material rock) {
  return [rock](GameObject& at, Dice& dice) {
    for (int i = 0; i < 3; ++i) {
      const float s = dice.Range(0.2f, 0.45f);
      // Lifted by half its height of 0.8 s, a level box would rest on the ground; the tilt sinks
      // some corners into it.
      Part(&at, "Rock", "Box", rock, {dice.Range(-0.4f, 0.4f), s * 0.4f, dice.Range(-0.4f, 0.4f)}, {s, s * 0.8f, s},
           {dice.Range(0, 40), dice.Range(0, 90), dice.Range(0, 40)});
    }
  };
}

// The pieces of a biome as its row of data/decoration.json names them, picked in turn.
std::vector<Piece> PiecesOf(Kit& kit, const BiomeLook& look) {
  auto paint = [&](const std::string& name, Color colour) { return kit.paints.Make("Maps/Decor/" + name, colour); };
  std::vector<Piece> pieces;
  for (const DecorPiece& d : look.decoration) {
    const Material m = paint(d.paint, d.colour);
    switch (d.shape) {
      case DecorShape::Tuft: pieces.push_back(Tuft(m)); break;
      // Only the blooms take the row's paint; stems share one colour across biomes.
      case DecorShape::Flowers: pieces.push_back(Flowers(m, paint("Stem", kit.content.decorStem))); break;
      case DecorShape::Mound: pieces.push_back(Mound(m, d.size)); break;
      case DecorShape::Spikes: pieces.push_back(Spikes(m, d.size)); break;
      case DecorShape::Cactus: pieces.push_back(Cactus(m)); break;
      case DecorShape::Rubble: pieces.push_back(Rubble(m)); break;
    }
  }
  return pieces;
}

}  // namespace

void AddDecoration(Kit& kit, GameObject& mapRoot, const MapPlan& plan) {
  const std::vector<Piece> pieces = PiecesOf(kit, plan.look);
  GameObject* decor = Node(&mapRoot, "Decoration");
  const float h = plan.halfSize - 3.0f;
  // Distances are taken from the river's middle line, which runs along x at riverZ. Five units
  // past the water's edge, x = 10 is refused and x = 30 is allowed; from 12 units out, x no longer
  // matters.
  auto allowed = [&](Vector3 at) {
    const float fromRiver = std::fabs(at.z - plan.riverZ);
    if (fromRiver < RIVER_WIDTH * 0.5f + 1.5f) return false;                      // the river and its banks
    return !(fromRiver < RIVER_WIDTH * 0.5f + 12.0f && std::fabs(at.x) < 22.0f);  // the dam's sites
  };
  // Shapes draw from their own dice, so a piece that rolls more often does not move the spots of
  // the pieces after it.
  Dice dice(plan.seed + 101u);
  Scatter scatter(plan.seed + 53u, h, 4.0f);
  scatter.Place(PIECES, allowed, [&](Vector3 at, float yaw, int i) {
    GameObject* piece = Node(decor, "Piece" + std::to_string(i), at);
    piece->transform()->SetLocalEulerAngles({0, yaw, 0});
    piece->transform()->SetLocalScale(Vector3::One() * PIECE_SCALE);
    // Needs at least one piece in the look. With three, spots 0, 3 and 6 get the first.
    pieces[static_cast<size_t>(i) % pieces.size()](*piece, dice);
  });
}

}  // namespace scenegen
