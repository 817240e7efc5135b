#include "tools/scenegen/kit/River.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "src/creatures/River.h"
#include "src/creatures/RiverFlow.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"

namespace scenegen {

using engine::GameObject;

GameObject* BuildRiverPiece(Kit& kit, engine::Scene& scene, engine::Vector3 size) {
  GameObject* river = GameObject::CreateIn(scene, "RiverPiece");
  river->AddComponent<Vantor::River>();
  GameObject* surface = Node(river, "Surface");
  surface->SetTag("Water");
  surface->SetLayer(engine::LayerMask::NameToLayer("Water"));
  auto* trigger = surface->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetCenter({0.0f, -0.05f, 0.0f});
  trigger->SetSize({size.x, 0.1f, size.z});
  GameObject* water = Part(river, "Water", "Plane", kit.paints("RiverWater"), {}, {size.x / 10.0f, 1.0f, size.z / 10.0f});
  water->AddComponent<Vantor::RiverFlow>()->_is_rising = true;
  return river;
}

}  // namespace scenegen
