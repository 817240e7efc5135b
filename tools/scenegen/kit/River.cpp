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
  GameObject* water = Part(river, "Water", "Plane", kit.paints("RiverWater", Surface::Water), {},
                           {size.x / 10.0f, 1.0f, size.z / 10.0f});
  water->AddComponent<Vantor::RiverFlow>()->_is_rising = true;
  // Under the flowing picture, so the swim surface rises with it when the dam levels up.
  GameObject* surface = Node(water, "Surface");
  surface->SetTag("Water");
  surface->SetLayer(engine::LayerMask::NameToLayer("Water"));
  auto* trigger = surface->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetCenter({0.0f, -0.05f, 0.0f});
  trigger->SetSize({10.0f, 0.1f, 10.0f});  // the plane's own extent, scaled with it
  return river;
}

}  // namespace scenegen
