#include "tools/scenegen/kit/Island.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

GameObject* BuildIsland(Kit& kit, GameObject& root, const MapPlan& plan, Instances& instances) {
  const BiomeLook& look = plan.look;
  auto paint = [&](const char* part, engine::Color colour) { return kit.paints.Make("Maps/" + look.folder + "/" + part, colour); };
  const auto ground = paint("Ground", look.ground);
  const auto beach = paint("Beach", look.beach);
  const auto sea = paint("Sea", look.sea);
  const auto hill = paint("Hill", look.hill);
  GameObject* land = Node(&root, "Land");
  const float h = plan.halfSize;
  const float south = plan.riverZ - RIVER_WIDTH * 0.5f;
  const float north = plan.riverZ + RIVER_WIDTH * 0.5f;
  // One sea tile per map: the chain's tiles meet without overlapping.
  // Sea and beach, like the ground, cast no shadow.
  for (GameObject* flat : {Part(land, "Sea", "Plane", sea, {0, -1.5f, 0}, {14, 1, plan.nextMapOffset.z / 10.0f}),
                           // The beach's top stays under the river's surface, so the water shows over it.
                           Part(land, "Beach", "Cylinder", beach, {0, -1.6f, 0}, {2 * h * 1.3f, 1.0f, 2 * h * 1.3f})}) {
    flat->GetComponent<engine::MeshRenderer>()->SetShadowCasting(engine::ShadowCasting::Off);
  }
  Ground(land, "SouthBank", ground, {0, -1.0f, 0.5f * (south - h)}, {2 * h, 2.0f, south + h});
  Ground(land, "NorthBank", ground, {0, -1.0f, 0.5f * (north + h)}, {2 * h, 2.0f, h - north});
  Ground(land, "RiverBed", paint("RiverBed", look.sea * 0.6f + look.beach * 0.4f), {0, RIVER_BED - 0.5f, plan.riverZ},
         {2 * h, 1.0f, RIVER_WIDTH}, "Rock");
  if (auto river = Template("Prefabs/RiverPiece")) {
    Place(instances, river, land, {0, -0.35f, plan.riverZ})->transform()->SetLocalScale({2 * h / 80.0f, 1, 1});
  }
  // The ford back to the map before: a sandbar across the strait.
  if (plan.chainIndex > 0) {
    const float gap = plan.nextMapOffset.z - 2 * h;
    Ground(land, "Sandbar", beach, {0, -0.5f, -h - 0.5f * gap}, {FORD_WIDTH, 1.0f, gap + 2.0f});
    for (float sx : {-1.0f, 1.0f}) {
      Node(land, "SandbarEdge", {sx * (FORD_WIDTH * 0.5f + 0.5f), 1.5f, -h - 0.5f * gap})
          ->AddComponent<engine::BoxCollider>()
          ->SetSize({1.0f, 3.0f, gap + 2.0f});
    }
  }
  // Invisible walls along the shore keep the beaver on the island; the fords pass between them.
  GameObject* shore = Node(land, "Shore");
  auto wall = [&](Vector3 centre, Vector3 size) { Node(shore, "Shore", centre)->AddComponent<engine::BoxCollider>()->SetSize(size); };
  const float side = 0.5f * (h + FORD_WIDTH * 0.5f);
  for (float sz : {-1.0f, 1.0f}) {
    for (float sx : {-1.0f, 1.0f}) wall({sx * side, 1.5f, sz * (h + 0.5f)}, {h - FORD_WIDTH * 0.5f, 3.0f, 1.0f});
    wall({sz * (h + 0.5f), 1.5f, 0}, {1.0f, 3.0f, 2 * h + 2.0f});
  }
  // Where no ford leads on, the gap is closed too.
  if (plan.chainIndex == 0) wall({0, 1.5f, -h - 0.5f}, {FORD_WIDTH, 3.0f, 1.0f});
  // Hills on the corners, out of the way.
  Dice dice(plan.seed + 17u);
  const bool cone = look.hillMesh == "Cone";
  for (int i = 0; i < 4; ++i) {
    const float sx = i % 2 == 0 ? -1.0f : 1.0f;
    const float sz = i < 2 ? -1.0f : 1.0f;
    const float size = dice.Range(7.0f, 11.0f);
    Part(land, "Hill" + std::to_string(i), look.hillMesh, hill,
         {sx * (h - size * 0.4f), cone ? 0.0f : -size * 0.2f, sz * (h - size * 0.4f)}, {size, size * (cone ? 0.9f : 0.5f), size});
  }
  return land;
}

}  // namespace scenegen
