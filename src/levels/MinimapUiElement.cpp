/*
 * Puts the object on a map panel when it is enabled and takes it off when it is disabled or
 * destroyed. The panel is looked up again on each call instead of being stored, and an element
 * marked as new destroys itself in Awake when the fixed map is in use.
 */
#include "src/levels/MinimapUiElement.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/game/Game.h"

namespace Vantor {

void MinimapUiElement::Describe(engine::ComponentFields<MinimapUiElement>& f) {
  f.Field("UIPrefab", &MinimapUiElement::UIPrefab)
      .Field("scalingUI", &MinimapUiElement::scalingUI)
      .Field("type", &MinimapUiElement::type)
      .Field("isNewAddedToMinimap", &MinimapUiElement::isNewAddedToMinimap);
}

MenumapScript* MinimapUiElement::Panel() const {
  Game* g = game();
  if (!g) return nullptr;
  return g->ABminimapEntire() ? g->menumapScriptAB.Get() : g->menumapScript.Get();
}

bool MinimapUiElement::NotOnThisMap() const {
  Game* g = game();
  // False while there is no game, so Awake destroys nothing before the map variant can be read.
  return isNewAddedToMinimap && g && !g->ABminimapEntire();
}

void MinimapUiElement::Awake() {
  VtBehaviour::Awake();
  if (NotOnThisMap()) engine::Destroy(this);
}

void MinimapUiElement::OnEnable() {
  MenumapScript* panel = NotOnThisMap() ? nullptr : Panel();
  if (panel && UIPrefab && UIPrefab->Root()) panel->addEntity(*transform(), *UIPrefab->Root(), type, scalingUI);
}

void MinimapUiElement::OnDisable() {
  if (MenumapScript* panel = Panel()) panel->RemoveFromCrafts(type, *transform());
}

void MinimapUiElement::OnDestroy() {
  VtBehaviour::OnDestroy();
  if (MenumapScript* panel = Panel()) panel->RemoveFromCrafts(type, *transform());
}

}  // namespace Vantor
