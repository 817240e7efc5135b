// scenegen: writes the game's templates and scenes into an assets folder from the content under
// tools/scenegen/data/.
//   scenegen [ASSETS_DIR [DATA_DIR]]
#include <cstdio>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSceneTypes.h"
#include "engine/nav/NavSceneTypes.h"
#include "engine/physics/PhysicsSceneTypes.h"
#include "engine/render/RenderSceneTypes.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSceneTypes.h"
#include "src/GameComponents.h"
#include "tools/scenegen/AnimalPrefabs.h"
#include "tools/scenegen/EconomyPrefabs.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/MapTemplates.h"
#include "tools/scenegen/PlayerPrefabs.h"
#include "tools/scenegen/RenderDemoScene.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/ShopZones.h"
#include "tools/scenegen/StartScene.h"
#include "tools/scenegen/TestIslands.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/UiDemoScene.h"
#include "tools/scenegen/WorldMapUi.h"
#include "tools/scenegen/kit/Kit.h"

int main(int argc, char** argv) {
  // The arguments are read by position, so a data folder can only be given after an assets folder.
  const std::string assets = argc > 1 ? argv[1] : engine::Resources::DefaultRoot();
  const std::string data = argc > 2 ? argv[2] : SCENEGEN_DATA_DIR;
  scenegen::Content content;
  std::string error;
  // Content is read before the engine and the output exist, so a run with unreadable content ends
  // here with exit code 1 and no template or scene written.
  if (!scenegen::ReadContent(data, content, error)) {
    std::fprintf(stderr, "scenegen: %s\n", error.c_str());
    return 1;
  }
  engine::Engine engine;
  // The loader is rooted in the same folder that SceneOutput writes into, which lets a later step
  // load a template or material written by an earlier one.
  engine.AddSystem(std::make_unique<engine::Resources>(assets));
  // Components and asset loaders known to scene files; nothing draws, plays or simulates here.
  engine::RegisterAudioSceneTypes();
  engine::RegisterRenderSceneTypes();
  engine::RegisterUiSceneTypes();
  engine::RegisterPhysicsSceneTypes();
  engine::RegisterNavSceneTypes();
  Vantor::RegisterGameComponents();

  scenegen::SceneOutput output(assets);
  std::printf("scenegen: writing into %s\n", assets.c_str());
  scenegen::UiBuilder ui(output);
  // The kit refers to output, ui and content, and Paints keeps a reference to the paint table
  // inside content, so all of them must outlive the kit.
  scenegen::Kit kit{output, ui, content, scenegen::Paints(output, content.paints)};
  // Templates before the scenes that place them.
  scenegen::WriteMapMarkers(kit);
  scenegen::WriteKitScenes(output, ui);
  scenegen::WriteEconomyPrefabs(kit);
  scenegen::WritePlayerPrefabs(kit);
  scenegen::WriteShopZonePrefabs(kit);
  scenegen::WriteAnimalPrefabs(kit);
  scenegen::WriteMapTemplates(kit);
  scenegen::WriteBuildIsland(kit);
  scenegen::WritePlayerIsland(kit);
  scenegen::WriteStartScene(kit);
  scenegen::WriteUiDemoScene(kit);
  scenegen::WriteRenderDemoScene(kit);
  // Must follow the last builder: a paint counts as used only once a builder has asked for it, so
  // an earlier call would report paints still to come.
  kit.paints.ReportUnused();
  std::printf("scenegen: %d files written, %d failed\n", output.written(), output.failures());
  // The writers' failures do not stop the run; they are counted and turned into the exit code
  // here.
  return output.failures() == 0 ? 0 : 1;
}
