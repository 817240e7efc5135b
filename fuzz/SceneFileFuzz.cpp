// Scene and template files as the resource loader reads them, with every component of the
// engine and the game known to the reader. A file is read or refused with a message; nothing
// else may happen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"

namespace {

engine::Engine& Game() {
  static engine::Engine* e = [] {
    auto* made = new engine::Engine();  // lives for the whole run
    made->AddSystem(std::make_unique<engine::Resources>());
    made->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
    made->AddSystem(std::make_unique<engine::RenderSystem>());
    made->AddSystem(std::make_unique<engine::UiSystem>());
    made->AddSystem(std::make_unique<engine::PhysicsWorld>());
    made->AddSystem(std::make_unique<engine::NavMesh>());
    Vantor::RegisterGameComponents();
    return made;
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game();
  std::string error;
  const std::shared_ptr<engine::Prefab> prefab =
      engine::SceneReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz/Input", error);
  if (!prefab && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
