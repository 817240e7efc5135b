/*
 * Loads the root manager prefab from the resources, instantiates it and marks the new object to
 * survive scene loads; without a usable prefab it logs an error, creates nothing and returns
 * false.
 */
#include "src/core/VtBootstrapper.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace Vantor::Quillon {

bool VtBootstrapper::ExecuteVtManager() {
  std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(TEMPLATE);
  if (!prefab || !prefab->Root()) {
    engine::Log::Error("kit", std::string("[Quillon] the root manager template \"") + TEMPLATE + "\" is missing");
    return false;
  }
  engine::GameObject* root = engine::Instantiate(*prefab->Root());
  engine::DontDestroyOnLoad(root);
  return true;
}

}  // namespace Vantor::Quillon
