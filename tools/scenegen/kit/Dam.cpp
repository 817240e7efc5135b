/*
 * Turns a plan's steps into a controller with a matching tree of construction sites, all placed
 * relative to the river's middle. Each planned step becomes a child node whose index is shared by
 * the controller's step and icon lists. Each need in it becomes one site, given its kind and
 * amount after placing. Wood and other kinds fill two separate rows parallel to the river.
 */
#include "tools/scenegen/kit/Dam.h"
#include "tools/scenegen/WorldMapUi.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Kit.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;
using Vantor::ItemType;

namespace {

constexpr float WALL_SPACING = 9.5f;  // a dam wall is 9 wide
constexpr float PILE_SPACING = 7.0f;

// Columns from the middle outwards: 0, -1, 1, -2, 2, ...
float Column(int i, float spacing) {
  // Odd i goes to the negative side, even i to the positive: with spacing 9.5, i = 0, 1, 2, 3
  // gives 0, -9.5, 9.5, -19.
  const int k = (i + 1) / 2;
  return spacing * static_cast<float>(i % 2 == 1 ? -k : k);
}

}  // namespace

// Both site templates are looked up before any node is made, so a null return leaves root
// untouched.
Vantor::DamController* BuildDam(Kit& kit, GameObject& root, const MapPlan& plan, Instances& instances) {
  const auto wallSite = Template("Prefabs/Economy/Sites/DamWall");
  const auto pileSite = Template("Prefabs/Economy/Sites/StonePile");
  if (!wallSite || !pileSite) return nullptr;
  GameObject* damObject = Node(&root, "Dam", {0, 0, plan.riverZ});
  auto* dam = damObject->AddComponent<Vantor::DamController>();
  AddMapMarker(*damObject, "Dam", Vantor::MenumapScript::EntityType::Static, 1.0f, OffTheFixedMap(plan));
  dam->_fxComplete = Template("Prefabs/Economy/Confetti");
  // The rig's camera keeps looking 45° down towards +z, so the point stands back and above the
  // middle of the dam.
  GameObject* view = Node(damObject, "DamView", {0, 16, -16});
  view->transform()->LookAt(damObject->transform()->position());
  dam->_damView = view->transform();
  dam->_respawn = Node(damObject, "Respawn", {0, 0.1f, -19})->transform();
  // The ring where the transfer starts; it shows once the dam has had its first delivery.
  dam->_tp = Pulsing(damObject, "TransferRing", "Cylinder", kit.paints("Maps/PadRing"), {0, 0.05f, -19}, {3, 0.05f, 3});

  // With a river 10 wide the walls stand at z = -7.2 and the piles at -13.7, both short of the
  // respawn point at -19.
  const float wallZone = -RIVER_WIDTH * 0.5f - 2.2f;
  const float pileZone = wallZone - 6.5f;
  // Counted across all steps, not per step, so a later step's sites take the next free columns
  // instead of landing on earlier ones.
  int walls = 0;
  int piles = 0;
  for (size_t k = 0; k < plan.steps.size(); ++k) {
    GameObject* step = Node(damObject, "Step" + std::to_string(k));
    dam->_steps.push_back(step->AddComponent<Vantor::Step>());
    // The first need picks the step's icon, so a step must list at least one.
    dam->_mainResourceIcon.push_back(engine::Resources::Load<engine::Sprite>(
        std::string("Sprites/Resources/") + Vantor::ItemTypeName(plan.steps[k][0].kind)));
    for (const SiteNeed& need : plan.steps[k]) {
      const bool wall = need.kind == ItemType::Wood;
      const Vector3 at = wall ? Vector3{Column(walls++, WALL_SPACING), 0, wallZone}
                              : Vector3{Column(piles++, PILE_SPACING), 0, pileZone};
      GameObject* site = Place(instances, wall ? wallSite : pileSite, step, at);
      site->SetName(std::string(Vantor::ItemTypeName(need.kind)) + "Site" + std::to_string(k));
      auto* construction = site->GetComponent<Vantor::Construction>();
      construction->_itemType = need.kind;
      construction->_requiredResources = need.amount;
    }
  }
  return dam;
}

}  // namespace scenegen
