// scenegen: writes the game's templates and scenes into an assets folder.
//   scenegen [ASSETS_DIR]
#include <cstdio>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/runtime/Engine.h"
#include "src/GameComponents.h"
#include "tools/scenegen/AnimalPrefabs.h"
#include "tools/scenegen/EconomyPrefabs.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/MapTemplates.h"
#include "tools/scenegen/PlayerPrefabs.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/StartScene.h"
#include "tools/scenegen/UiBuilder.h"

int main(int argc, char** argv) {
  const std::string assets = argc > 1 ? argv[1] : engine::Resources::DefaultRoot();
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::Resources>(assets));
  // Each system makes its components and asset loaders known to scene files; none draws,
  // plays or simulates here.
  engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
  engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine.AddSystem(std::make_unique<engine::UiSystem>());
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine.AddSystem(std::make_unique<engine::NavMesh>());
  Vantor::RegisterGameComponents();

  scenegen::SceneOutput output(assets);
  std::printf("scenegen: writing into %s\n", assets.c_str());
  scenegen::UiBuilder ui(output);
  scenegen::WriteKitScenes(output, ui);
  scenegen::WriteEconomyPrefabs(output, ui);
  scenegen::WritePlayerScenes(output, ui);
  scenegen::WriteBuildIsland(output, ui);
  scenegen::WriteAnimalPrefabs(output, ui);
  scenegen::WriteMapTemplates(output);
  scenegen::WriteStartScene(output, ui);
  std::printf("scenegen: %d files written, %d failed\n", output.written(), output.failures());
  return output.failures() == 0 ? 0 : 1;
}
