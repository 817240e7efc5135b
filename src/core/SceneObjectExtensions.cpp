/*
 * Finds objects by name below a given object and sets the layer of a whole subtree. Both finders
 * leave the starting object itself out of the search and end in Missing when nothing matches.
 */
#include "src/core/SceneObjectExtensions.h"

#include "engine/core/Log.h"

namespace Vantor::Quillon {

namespace {
engine::GameObject* SearchDescendants(const engine::GameObject& that, const std::string& n) {
  for (engine::Transform* child : that.transform()->children()) {
    // A child's whole subtree is searched before its next sibling, so a match under the first
    // child wins over a second child of the same name.
    if (child->gameObject()->name() == n) return child->gameObject();
    if (engine::GameObject* found = SearchDescendants(*child->gameObject(), n)) return found;
  }
  return nullptr;
}

engine::GameObject* Missing(const engine::GameObject& that, const std::string& n, bool assert) {
  // The flag only decides whether the miss is logged; callers get null either way.
  if (assert) engine::Log::Error("game", that.name() + " do not have object " + n);
  return nullptr;
}
}  // namespace

engine::GameObject* VtSceneObjectExtensions::FindChildByNameRec(const engine::GameObject& that, const std::string& n,
                                                                bool assert) {
  // Reporting stays outside the recursion, so a miss is logged once and not for every subtree
  // without a match.
  if (engine::GameObject* found = SearchDescendants(that, n)) return found;
  return Missing(that, n, assert);
}

engine::GameObject* VtSceneObjectExtensions::FindChildByName(const engine::GameObject& that, const std::string& n,
                                                             bool assert) {
  for (engine::Transform* child : that.transform()->children()) {
    if (child->gameObject()->name() == n) return child->gameObject();
  }
  return Missing(that, n, assert);
}

void VtSceneObjectExtensions::SetLayerRec(engine::GameObject& that, int layer) {
  that.SetLayer(layer);
  for (engine::Transform* child : that.transform()->children()) SetLayerRec(*child->gameObject(), layer);
}

}  // namespace Vantor::Quillon
