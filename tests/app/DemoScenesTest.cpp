// The demo scenes as the executable boots them (--render-demo, --ui-demo): generated scenes that
// run on the engine alone, without the game's root manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "src/core/VtManager.h"
#include "src/player/JoystickWalker.h"

namespace {

using engine::Vector3;

struct DemoRun {
  // drawn: offscreen, for a picture; otherwise headless.
  DemoRun(const char* scene, bool drawn) {
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("damworks-demo-" + std::to_string(::getpid()))).string();
    options.headless = !drawn;
    if (drawn) options.screenshot = "offscreen";
    options.scene = scene;
  }
  ~DemoRun() { std::filesystem::remove_all(options.dataDir); }
  damworks::AppOptions options;
};

float GroundBelow(Vector3 at) {
  engine::RaycastHit hit;
  EXPECT_TRUE(engine::Physics::Raycast(at + Vector3{0, 50, 0}, Vector3::Down(), hit, 100.0f));
  return hit.point.y;
}

}  // namespace

TEST(DemoScenes, BothBootWithoutTheGamesRootManager) {
  for (const char* scene : {damworks::GameRun::UI_DEMO_SCENE, damworks::GameRun::RENDER_DEMO_SCENE}) {
    SCOPED_TRACE(scene);
    DemoRun demo(scene, false);
    damworks::GameRun run(demo.options);
    ASSERT_TRUE(run.Boot());
    run.engine().StepFrames(5);
    EXPECT_NE(run.engine().world().FindFirst<engine::Camera>(), nullptr);
    EXPECT_EQ(run.engine().world().FindFirst<Vantor::Quillon::VtManager>(), nullptr);
  }
}

// A drag on the screen walks the beaver the drag's way over the terrain, its dust playing and
// the camera keeping its offset; letting go stops it and its dust. The picture mid-walk is
// written beside the tests (render-demo-walk.png), for a look.
TEST(DemoScenes, ADragWalksTheRenderDemosBeaverOverTheGround) {
  engine::Input::ReleaseAll();
  DemoRun demo(damworks::GameRun::RENDER_DEMO_SCENE, true);
  damworks::GameRun run(demo.options);
  ASSERT_TRUE(run.Boot());
  engine::Engine& engine = run.engine();
  engine.StepFrames(5);
  auto* walker = engine.world().FindFirst<Vantor::JoystickWalker>();
  ASSERT_NE(walker, nullptr);
  engine::Transform* beaver = walker->transform();
  auto* dust = walker->_dust.Get();
  ASSERT_NE(dust, nullptr);
  const Vector3 start = beaver->position();
  EXPECT_NEAR(start.y, GroundBelow(start) + walker->_lift, 0.05f);
  EXPECT_FALSE(dust->IsEmitting());

  // Thumb down, then right by the joystick's full reach, held for a second.
  const engine::Vector2 down{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
  const engine::Vector2 right = down + engine::Vector2{engine::Screen::Width() * 0.3f, 0.0f};
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, down);
  engine.Frame(0.02f);
  engine::Input::InjectTouch(0, engine::TouchPhase::Moved, right);
  engine.Frame(0.02f);
  for (int i = 0; i < 50; ++i) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Stationary, right);
    engine.Frame(0.02f);
  }
  const Vector3 walked = beaver->position();
  EXPECT_GT(walked.x - start.x, 0.8f * walker->_speed);  // about a second at full speed
  EXPECT_NEAR(walked.z, start.z, 0.5f);
  EXPECT_NEAR(walked.y, std::max(GroundBelow(walked), walker->_lowest) + walker->_lift, 0.05f);
  EXPECT_TRUE(dust->IsEmitting());
  const Vector3 offset = walker->_follower->position() - walked;
  EXPECT_LT(Vector3::Distance(offset, walker->_followOffset), 0.01f);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(engine::RenderSystem::Current()->ReadPixels(rgba, width, height));
  engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/render-demo-walk.png", rgba, width, height);

  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, right);
  engine.StepFrames(10);
  EXPECT_LT(Vector3::Distance(beaver->position(), walked), 0.3f);
  EXPECT_FALSE(dust->IsEmitting());
}
