#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

GameObject* AddShape(const std::shared_ptr<Mesh>& mesh, Color color, Vector3 at, Vector3 scale = Vector3::One()) {
  GameObject* go = GameObject::Create("shape");
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(color));
  return go;
}

Camera* AddCamera(Vector3 at, Vector3 lookAt) {
  GameObject* go = GameObject::Create("camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition(at);
  go->transform()->LookAt(lookAt);
  return go->AddComponent<Camera>();
}

// By default a sun coming from the right (+x), a little from above and behind the camera.
void AddSun(Vector3 direction = {-1.0f, -0.6f, 0.35f}) {
  GameObject* sun = GameObject::Create("sun");
  sun->transform()->SetForward(direction);
  sun->AddComponent<Light>();
}

// Adds overlay quads during the frame, as the interface does.
class OverlayPainter : public Component {
 public:
  std::function<void(ScreenOverlay&)> paint;

 protected:
  void LateUpdate() override { paint(RenderSystem::Current()->Overlay()); }
};

class ScreenshotTest : public RenderFixture {};

// The demo scene on desktop GL and on OpenGL ES 3.0 (what phones have), from the same shaders.
class DemoSceneTest : public RenderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Gl, DemoSceneTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGlEs" : "DesktopGl"; });

TEST_P(DemoSceneTest, IsLitFromTheSunAndPlacedWhereTheCameraSeesIt) {
  ASSERT_EQ(render->window()->gles(), GetParam());
  AddSun();
  AddShape(Mesh::Plane(), Color::FromBytes(110, 190, 90), {0, 0, 0}, {3, 1, 3});
  // A cube turned 45 degrees shows the camera one face towards the sun and one away from it.
  GameObject* cube = AddShape(Mesh::Box(), Color::FromBytes(230, 200, 150), {-2.0f, 1.0f, 0.0f}, {2, 2, 2});
  cube->transform()->SetEulerAngles({0, 45, 0});
  Camera* camera = AddCamera({0, 4, -12}, {0, 1, 0});

  Capture();
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     (GetParam() ? "damworks-demo-scene-gles.png" : "damworks-demo-scene.png");
  ASSERT_TRUE(Screenshot::Save(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  // Not one colour: sky, grass and cube all show.
  std::set<uint32_t> colors;
  for (size_t i = 0; i < pixels.size(); i += 4 * 97) {
    colors.insert(uint32_t{pixels[i]} << 16 | uint32_t{pixels[i + 1]} << 8 | pixels[i + 2]);
  }
  EXPECT_GT(colors.size(), 20u);

  // The face turned towards the sun (its outward normal (+1, 0, -1)) is brighter than the other.
  const float h = std::sqrt(0.5f);
  const Vector3 lit = camera->WorldToScreenPoint(Vector3{-2.0f + h * 0.95f, 1.0f, -h * 0.95f});
  const Vector3 shaded = camera->WorldToScreenPoint(Vector3{-2.0f - h * 0.95f, 1.0f, -h * 0.95f});
  const float litBrightness = Brightness(Mathf::RoundToInt(lit.x), Mathf::RoundToInt(lit.y));
  const float shadedBrightness = Brightness(Mathf::RoundToInt(shaded.x), Mathf::RoundToInt(shaded.y));
  EXPECT_GT(litBrightness, shadedBrightness + 0.1f) << "lit " << litBrightness << " shaded " << shadedBrightness;

  // The cube stands left of centre, so its colour fills the left half and not the right.
  auto cubeLike = [&](int x, int y) {
    const Color c = Pixel(x, y);
    return c.r > c.g + 0.03f && c.g > c.b + 0.03f && c.r > 0.25f;  // warm sand, not grass or sky
  };
  int left = 0, right = 0;
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2) {
      if (cubeLike(x, y)) (x < width / 2 ? left : right) += 1;
    }
  }
  EXPECT_GT(left, 200);
  EXPECT_LT(right, left / 10);
}

TEST_F(ScreenshotTest, ShadowsOnlyObjectIsInvisibleButDarkensTheGround) {
  AddSun({-0.3f, -1.0f, 0.2f});
  AddShape(Mesh::Plane(), Color::White(), {0, 0, 0}, {3, 1, 3});
  Camera* camera = AddCamera({0, 12, -6}, {0, 0, 0});
  // A red slab between sun and ground, drawn only into the shadow map.
  GameObject* slab = AddShape(Mesh::Box(), Color::Red(), {0, 3, 0}, {4, 0.2f, 4});
  slab->GetComponent<MeshRenderer>()->SetShadowCasting(ShadowCasting::ShadowsOnly);

  Capture();
  int red = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) red += pixels[i] > 150 && pixels[i + 1] < 80 ? 1 : 0;
  EXPECT_EQ(red, 0);
  ASSERT_TRUE(Screenshot::Save((std::filesystem::temp_directory_path() / "damworks-shadows-only.png").string()));
  // The sun throws the slab's shadow 0.9 units towards -x and 0.6 towards +z; open ground is lit.
  const Vector3 shadowed = camera->WorldToScreenPoint({-0.9f, 0, 0.6f});
  const Vector3 open = camera->WorldToScreenPoint({3.5f, 0, -2.0f});
  EXPECT_LT(Brightness(Mathf::RoundToInt(shadowed.x), Mathf::RoundToInt(shadowed.y)) + 0.1f,
            Brightness(Mathf::RoundToInt(open.x), Mathf::RoundToInt(open.y)));
}

TEST_F(ScreenshotTest, ShadowFollowsAMovedCasterAndHoldsWhileNothingMoves) {
  AddSun({-0.3f, -1.0f, 0.2f});
  AddShape(Mesh::Plane(), Color::White(), {0, 0, 0}, {3, 1, 3});
  Camera* camera = AddCamera({0, 12, -6}, {0, 0, 0});
  GameObject* slab = AddShape(Mesh::Box(), Color::Red(), {-2.0f, 3, 0}, {1.4f, 0.2f, 1.4f});
  slab->GetComponent<MeshRenderer>()->SetShadowCasting(ShadowCasting::ShadowsOnly);
  // Its shadow lies 0.9 units towards -x and 0.6 towards +z of it.
  auto brightnessAt = [&](Vector3 p) {
    const Vector3 s = camera->WorldToScreenPoint(p);
    return Brightness(Mathf::RoundToInt(s.x), Mathf::RoundToInt(s.y));
  };
  const Vector3 left{-2.9f, 0, 0.6f}, right{1.1f, 0, 0.6f};

  Capture();
  const float shadowed = brightnessAt(left);
  EXPECT_LT(shadowed + 0.1f, brightnessAt(right));
  // Nothing moved: the shadow map of the last frame is kept and still shows the shadow.
  Capture();
  EXPECT_NEAR(brightnessAt(left), shadowed, 0.02f);
  // Moved: the shadow goes with it.
  slab->transform()->SetPosition({2.0f, 3, 0});
  Capture();
  EXPECT_LT(brightnessAt(right) + 0.1f, brightnessAt(left));
}

TEST_F(ScreenshotTest, PictureRenderedOnceStaysAfterItsCameraIsSwitchedOff) {
  // The map camera sees only a green backdrop and draws once into its picture.
  GameObject* mapRig = GameObject::Create("map rig");
  Camera* mapCamera = mapRig->AddComponent<Camera>();
  mapCamera->SetOrthographic(true);
  mapCamera->SetClearFlags(CameraClear::SolidColor);
  mapCamera->SetBackgroundColor(Color::Green());
  mapCamera->SetCullingMask(0);
  auto picture = std::make_shared<RenderTexture>(64, 64);
  mapCamera->SetTargetTexture(picture);
  mapRig->SetActive(false);
  mapCamera->Render();

  Camera* screen = AddCamera({0, 0, -10}, {0, 0, 0});
  screen->SetClearFlags(CameraClear::SolidColor);
  screen->SetBackgroundColor(Color::Blue());
  engine.Frame(0.02f);
  EXPECT_EQ(picture->renderCount(), 1);

  // Frames later the picture still shows green, clipped to the left half of the screen.
  GameObject::Create("hud")->AddComponent<OverlayPainter>()->paint = [&](ScreenOverlay& overlay) {
    overlay.PushClip({0, 0}, {WIDTH / 2.0f, static_cast<float>(HEIGHT)});
    overlay.AddQuad({0, 0}, {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, {0, 0}, {1, 1}, Color::White(),
                    picture.get());
    overlay.PopClip();
  };
  for (int i = 0; i < 3; ++i) Capture();
  EXPECT_EQ(picture->renderCount(), 1);
  const Color inside = Pixel(WIDTH / 4, HEIGHT / 2), outside = Pixel(3 * WIDTH / 4, HEIGHT / 2);
  EXPECT_GT(inside.g, 0.9f);
  EXPECT_LT(inside.b, 0.1f);
  EXPECT_GT(outside.b, 0.9f);
  EXPECT_LT(outside.g, 0.1f);
}

// A picture from a file is read when first drawn and then held once, by the driver; asked for
// again, its pixels are read back from the file, and a changed picture is sent up again.
TEST_F(ScreenshotTest, PictureFromAFileGivesUpItsPixelsOnceUploadedAndReadsThemAgain) {
  const std::string file = (std::filesystem::path(::testing::TempDir()) / "two-colours.png").string();
  // Left half red, right half green (2 x 1 pixels).
  ASSERT_TRUE(Screenshot::WritePng(file, {255, 0, 0, 255, 0, 255, 0, 255}, 2, 1));
  const std::shared_ptr<Texture> picture = Texture::Load(file);
  ASSERT_TRUE(picture);
  picture->SetFilter(TextureFilter::Point);
  EXPECT_FALSE(picture->readable());
  EXPECT_EQ(picture->cpuBytes(), 0u);

  Camera* screen = AddCamera({0, 0, -10}, {0, 0, 0});
  screen->SetClearFlags(CameraClear::SolidColor);
  screen->SetBackgroundColor(Color::Blue());
  GameObject::Create("hud")->AddComponent<OverlayPainter>()->paint = [&](ScreenOverlay& overlay) {
    overlay.AddQuad({0, 0}, {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, {0, 0}, {1, 1}, Color::White(),
                    picture.get());
  };
  Capture();
  EXPECT_EQ(picture->cpuBytes(), 0u);
  EXPECT_GT(Pixel(WIDTH / 4, HEIGHT / 2).r, 0.9f);
  EXPECT_GT(Pixel(3 * WIDTH / 4, HEIGHT / 2).g, 0.9f);

  // Read again from the file, then changed: the screen shows the change, and the changed pixels
  // stay on the CPU, since the file no longer holds them.
  EXPECT_EQ(picture->GetPixel(1, 0), Color::Green());
  picture->SetPixel(1, 0, Color::White());
  picture->Apply();
  Capture();
  EXPECT_TRUE(picture->readable());
  EXPECT_EQ(picture->cpuBytes(), 8u);
  EXPECT_GT(Pixel(WIDTH / 4, HEIGHT / 2).r, 0.9f);
  EXPECT_LT(Pixel(WIDTH / 4, HEIGHT / 2).g, 0.1f);
  EXPECT_GT(Pixel(3 * WIDTH / 4, HEIGHT / 2).b, 0.9f);
  EXPECT_GT(Pixel(3 * WIDTH / 4, HEIGHT / 2).r, 0.9f);
}

TEST_F(ScreenshotTest, ParticlesShowWhereTheyAreEmitted) {
  Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
  camera->SetClearFlags(CameraClear::SolidColor);
  camera->SetBackgroundColor(Color::Black());
  GameObject* fx = GameObject::Create("sparks");
  fx->transform()->SetPosition({2, 0, 0});  // right of centre
  ParticleSystem* sparks = fx->AddComponent<ParticleSystem>();
  sparks->startColor = Color::Yellow();
  sparks->startSpeed = 0.0f;
  sparks->radius = 0.5f;
  sparks->startSize = 0.6f;
  sparks->rateOverTime = 0.0f;
  sparks->Emit(40);

  Capture();
  int left = 0, right = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Pixel(x, y).r > 0.3f) (x < width / 2 ? left : right) += 1;
    }
  }
  EXPECT_GT(right, 100);
  EXPECT_EQ(left, 0);
  EXPECT_GE(render->stats().particles, 40);
}

}  // namespace
}  // namespace engine::test
