/*
 * Plays the whole game headlessly on a test scene and judges it by both object state and rendered
 * pixels. SetUp clears the global state, builds an engine with its systems, loads the scene and
 * looks up the objects to watch. The test then injects touches and button clicks, runs frames of
 * 0.02 s, and calls Capture at chosen moments so that Share can measure colours in the last
 * picture. Its stages form one journey, each starting where the one before ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/GameSaver.h"
#include "src/core/VtBootstrapper.h"
#include "src/core/VtManager.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/IdleController.h"
#include "src/player/Player.h"
#include "src/player/PlayerDatas.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tests/spine/KitFixture.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// The test island as the game runs it, drawn offscreen: the beaver is driven through the
// joystick's input path and the HUD's power buttons, and each moment is saved as a picture.
class IslandTest : public ::testing::Test {
 protected:
  // The same id is used for the press, the move and the lift, so the input system sees them as one
  // finger.
  static constexpr int FINGER = 7;

  void SetUp() override {
    // The final 0 means an existing value of the variable is kept, so a driver chosen outside the
    // test still wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // These singletons and the saved data are static and outlive a fixture, so they are cleared
    // before the engine exists; otherwise a second test in the same process would start with
    // leftovers of the first.
    Vantor::VtBehaviour::ResetRegistry();
    Vantor::Quillon::VtManager::ResetInstance();
    Vantor::GameSaver::ResetInstance();
    Vantor::PlayerDatas::ResetInstance();
    Vantor::TemporaryInstantiate::ResetInstance();
    Vantor::GameSaver::data = {};
    e = std::make_unique<engine::Engine>();
    e->AddSystem(std::make_unique<engine::Resources>());
    e->AddSystem(std::make_unique<engine::KeyValueStoreSystem>(damworks_test::FreshDataDir()));
    e->AddSystem(std::make_unique<engine::InputSystem>());
    e->AddSystem(std::make_unique<engine::GestureSystem>());
    e->AddSystem(std::make_unique<engine::UiSystem>());
    e->AddSystem(std::make_unique<engine::TweenSystem>());
    e->AddSystem(std::make_unique<engine::PhysicsWorld>());
    e->AddSystem(std::make_unique<engine::NavMesh>());
    e->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.vsync = false;
    // The engine takes ownership of the system, and the returned pointer is kept so that Capture
    // can switch drawing on.
    render = e->AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::Window>(settings)));
    // Game time runs without drawing; Capture turns it on for a single frame.
    render->SetDrawing(false);
    // Component types are registered before the scene is loaded, since the reader needs them to
    // build the scene's objects.
    Vantor::RegisterGameComponents();
    ASSERT_TRUE(Vantor::Quillon::VtBootstrapper::ExecuteVtManager());
    ASSERT_TRUE(engine::SceneReader::LoadScene("Scenes/PlayerIsland"));
    // Gives the loaded objects half a second to start before they are looked up.
    Seconds(0.5f);
    engine::World& world = e->world();
    player = world.FindFirst<Vantor::Player>();
    game = world.FindFirst<Vantor::Game>();
    // Must stop here on null, because the next lines dereference player. A fatal failure in SetUp
    // skips the test body, yet TearDown still runs, which works because e was created earlier.
    ASSERT_TRUE(player && game);
    character = player->Character();
    beaver = character->transform();
    body = character->GetComponent<engine::Rigidbody>();
    swim = character->GetComponent<Vantor::SwimBehaviour>();
  }
  void TearDown() override {
    // Lifts a finger that is still down, since input state is static and could carry over into
    // another test.
    Input::ReleaseAll();
    e->Quit();
  }

  void Seconds(float s) { e->RunForGameSeconds(s, 0.02f); }
  // A drag held from the lower middle of the screen, as a thumb steers.
  void Hold(Vector2 direction) {
    const Vector2 start{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
    Input::InjectTouch(FINGER, TouchPhase::Began, start);
    // One frame between press and move lets the press be handled first, with its own position as
    // the start of the drag. The move below takes effect in the frames the caller runs next, and
    // the finger stays down until Release.
    e->Frame(0.02f);
    Input::InjectTouch(FINGER, TouchPhase::Moved, start + direction * (engine::Screen::Height() * 0.08f));
  }
  void Release() { Input::InjectTouch(FINGER, TouchPhase::Ended, {0.0f, 0.0f}); }

  // Draws one frame, saves it for the record and keeps its pixels.
  void Capture(const std::string& name) {
    // Capturing also moves the game on by one frame of 0.02 s.
    render->SetDrawing(true);
    e->Frame(0.02f);
    render->SetDrawing(false);
    ASSERT_TRUE(render->ReadPixels(pixels, width, height));
    const std::string path = "/tmp/damworks-player-" + name + ".png";
    ASSERT_TRUE(engine::Screenshot::WritePng(path, pixels, width, height)) << path;
  }
  // Share of the picture in a colour family, by a test on each pixel's bytes.
  template <class F>
  float Share(F&& test) const {
    // Needs a successful Capture first: with no pixels the result would be zero divided by zero.
    int hits = 0;
    // A pixel takes four bytes and the test sees the first three; the fourth is skipped.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) hits += test(pixels[i], pixels[i + 1], pixels[i + 2]) ? 1 : 0;
    return static_cast<float>(hits) / static_cast<float>(pixels.size() / 4);
  }
  // Grass and Water cannot overlap, as one needs blue below 120 and the other above 170. Grass and
  // Fur can: (190, 150, 60) passes both, so their shares may add up to more than the picture.
  static bool Grass(int r, int g, int b) { return g > 140 && r < 200 && b < 120; }
  static bool Water(int r, int g, int b) { return b > 170 && g > 120 && r < 120; }
  // Red has to lead green by more than 25, so (150, 100, 70) counts as fur, while a grey such as
  // (150, 150, 150) does not.
  static bool Fur(int r, int g, int b) { return r > 100 && r > g + 25 && g > b; }

  // Owns the systems and the world; the raw pointers below refer into it and must not be used once
  // the engine has quit.
  std::unique_ptr<engine::Engine> e;
  engine::RenderSystem* render = nullptr;
  Vantor::Player* player = nullptr;
  Vantor::Game* game = nullptr;
  Vantor::Character* character = nullptr;
  engine::Transform* beaver = nullptr;
  engine::Rigidbody* body = nullptr;
  Vantor::SwimBehaviour* swim = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(IslandTest, WalksSwimsFliesAndQuakes) {
  ASSERT_EQ(game->state(), Vantor::Game::States::Playing);
  const float startZ = beaver->position().z;

  Hold({0.0f, 1.0f});  // up the screen: away from the camera, towards the river
  Seconds(0.6f);
  Capture("walk");
  // Three units in roughly 0.6 s, so a beaver that barely moves or heads the wrong way fails here.
  EXPECT_GT(beaver->position().z, startZ + 3.0f);
  EXPECT_TRUE(character->GetComponentInChildren<engine::Animator>()->GetBool("Walk"));
  EXPECT_GT(Share(Grass), 0.3f);
  EXPECT_GT(Share(Fur), 0.003f);  // the beaver is in the picture

  // The finger is still down from the Hold above, so the beaver walks on into the river. It is let
  // go for a second before the capture, which shows that it swims while at rest too.
  Seconds(1.2f);
  Release();
  Seconds(1.0f);
  Capture("swim");
  EXPECT_TRUE(swim->IsSwimming());
  EXPECT_EQ(player->Character()->GetComponent<Vantor::SwimBehaviour>()->IsSwimming(), true);
  EXPECT_GT(Share(Water), 0.15f);

  Hold({0.0f, 1.0f});  // on to the far bank
  Seconds(1.5f);
  Release();
  Seconds(0.5f);
  EXPECT_FALSE(swim->IsSwimming());

  // The powers are unlocked before their HUD buttons are pressed.
  for (Vantor::PowerType p : {Vantor::PowerType::Fly, Vantor::PowerType::Rage, Vantor::PowerType::Quake}) {
    player->UnlockPower(p);
  }
  Vantor::MenuGame* hud = game->menuGame;
  // Measured on the far bank just before take-off, so the climb is compared with the ground the
  // beaver left.
  const float ground = beaver->position().y;
  hud->bFly->onClick().Invoke();
  Seconds(0.7f);
  Capture("fly");
  EXPECT_GT(beaver->position().y, ground + 1.5f);
  EXPECT_TRUE(character->isFlying());
  // Long enough for the flight to end and the beaver to come down before the quake begins.
  Seconds(4.0f);

  hud->bRage->onClick().Invoke();
  hud->bQuake->onClick().Invoke();
  Vantor::IdleController* controller = character->controller();
  bool dived = false;
  // quaking() is false before the dive as well as after the landing, so dived remembers that it
  // was once true; without it the loop would stop at once. The limit of 200 frames, 4 s, keeps a
  // dive that never comes from hanging the test.
  for (int i = 0; i < 200 && !(dived && !controller->quaking()); ++i) {
    e->Frame(0.02f);
    dived = dived || controller->quaking();
  }
  EXPECT_TRUE(dived);
  EXPECT_FALSE(controller->quaking());  // landed: the shock wave went off
  Seconds(0.1f);
  Capture("quake");
  EXPECT_GT(Share(Fur), 0.003f);
}
