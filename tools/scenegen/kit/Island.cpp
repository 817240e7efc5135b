#include "tools/scenegen/kit/Island.h"

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Terrain.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

GameObject* BuildIsland(Kit& kit, GameObject& root, const MapPlan& plan, const Terrain& terrain,
                        const std::string& meshFolder, Instances& instances) {
  const BiomeLook& look = plan.look;
  GameObject* land = Node(&root, "Land");
  const float h = plan.halfSize;
  // One sea tile per map: the chain's tiles meet without overlapping. Like the ground, it casts
  // no shadow.
  Part(land, "Sea", "Plane", kit.paints.Make("Maps/" + look.folder + "/Sea", look.sea, Surface::Water),
       {0, SEA_LEVEL, 0}, {14, 1, plan.nextMapOffset.z / 10.0f})
      ->GetComponent<engine::MeshRenderer>()
      ->SetShadowCasting(engine::ShadowCasting::Off);
  // The ground as drawn is the ground walked on; its colours come with its corners.
  const auto terrainPaint = kit.paints.Make("Maps/Terrain", engine::Color::White(), Surface::Ground);
  const Terrain::Meshes meshes = terrain.BuildMeshes();
  for (const bool walked : {true, false}) {
    auto mesh =
        kit.out.Mesh(meshFolder + (walked ? "/Ground" : "/SeaFloor"), walked ? *meshes.ground : *meshes.seaFloor);
    if (!mesh) continue;
    GameObject* part = Node(land, walked ? "Ground" : "SeaFloor");
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(terrainPaint);
    renderer->SetShadowCasting(engine::ShadowCasting::Off);
    if (!walked) continue;
    part->SetTag("Grass");
    part->SetLayer(engine::LayerMask::NameToLayer("Ground"));  // footsteps look for the ground here
    auto* collider = part->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(mesh);
    // Soil holds what lands on it: a piece stays put on a hill's slope, not on a river's bank.
    collider->SetFriction(kit.content.terrain.grip);
  }
  if (auto river = Template("Prefabs/RiverPiece")) {
    Place(instances, river, land, {0, -0.35f, plan.riverZ})->transform()->SetLocalScale({2 * h / 80.0f, 1, 1});
  }
  // The ford back to the map before: the drawn sandbar is shared with that map's ground, so an
  // even floor under the whole strait keeps it walkable whichever map is loaded.
  if (plan.chainIndex > 0) {
    const float gap = plan.nextMapOffset.z - 2 * h;
    GameObject* sandbar = Node(land, "Sandbar", {0, kit.content.terrain.fordHeight - 0.5f, -h - 0.5f * gap});
    sandbar->SetTag("Grass");
    sandbar->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    sandbar->AddComponent<engine::BoxCollider>()->SetSize({FORD_WIDTH, 1.0f, gap + 2.0f});
    for (float sx : {-1.0f, 1.0f}) {
      Node(land, "SandbarEdge", {sx * (FORD_WIDTH * 0.5f + 0.5f), 1.5f, -h - 0.5f * gap})
          ->AddComponent<engine::BoxCollider>()
          ->SetSize({1.0f, 3.0f, gap + 2.0f});
    }
  }
  // Invisible walls along the shore keep the beaver on the island; the fords pass between them.
  GameObject* shore = Node(land, "Shore");
  auto wall = [&](Vector3 centre, Vector3 size) {
    Node(shore, "Shore", centre)->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  const float side = 0.5f * (h + FORD_WIDTH * 0.5f);
  for (float sz : {-1.0f, 1.0f}) {
    for (float sx : {-1.0f, 1.0f}) wall({sx * side, 1.5f, sz * (h + 0.5f)}, {h - FORD_WIDTH * 0.5f, 3.0f, 1.0f});
    wall({sz * (h + 0.5f), 1.5f, 0}, {1.0f, 3.0f, 2 * h + 2.0f});
  }
  // Where no ford leads on, the gap is closed too.
  if (plan.chainIndex == 0) wall({0, 1.5f, -h - 0.5f}, {FORD_WIDTH, 3.0f, 1.0f});
  return land;
}

}  // namespace scenegen
