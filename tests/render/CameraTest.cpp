/*
 * Checks the camera's conversions between screen and world, its rays, its visibility test, the
 * choice of the main camera and the cull distances per layer. Make places a new camera by position
 * and Euler angles, and most expected values follow from plain trigonometry on the default screen.
 * A screen point is in pixels, with its z as the depth along the view axis.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Headless: conversions use the Screen size.
class CameraTest : public ::testing::Test {
 protected:
  // Sets the size for each test, as the literals depend on it: 312 and 672 are the screen's
  // centre, 1344 is its top edge.
  void SetUp() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }
  Camera* Make(Vector3 at, Vector3 eulerDegrees) {
    GameObject* go = GameObject::Create("camera");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(eulerDegrees);
    return go->AddComponent<Camera>();
  }
  // As a member it is constructed before SetUp and before any camera is made.
  Engine engine;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  for (bool orthographic : {false, true}) {
    Camera* camera = Make({3, 10, -7}, {45, 20, 0});
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(25.0f);
    // A corner, the centre and an arbitrary pixel at another depth; the depth must come back as
    // well.
    for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{312, 672, 10}, Vector3{600, 1300, 55.5f}}) {
      const Vector3 world = camera->ScreenToWorldPoint(screen);
      ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f);
    }
  }
}

TEST_F(CameraTest, ScreenCentreLiesOnTheViewAxisAndCornersSpanTheFieldOfView) {
  Camera* camera = Make({0, 0, 0}, {0, 0, 0});
  ExpectNear(camera->ScreenToWorldPoint({312, 672, 10}), {0, 0, 10});
  // Vertical field of view 60: the top edge at depth 10 is 10 * tan(30) up.
  EXPECT_NEAR(camera->ScreenToWorldPoint({312, 1344, 10}).y, 5.7735f, 1e-3f);
  // A point to the right lands right of centre, one above lands above.
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 312.0f);
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 5}).y, 672.0f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera* camera = Make({0, 80, 0}, {90, 0, 0});  // looking straight down
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(60.0f);
  // With the camera pitched down by 90 degrees, up on the screen is +z in the world. The top edge
  // is therefore 60 along z, and a depth of 80 from a height of 80 ends at y = 0.
  ExpectNear(camera->ScreenToWorldPoint({312, 1344, 80}), {0, 0, 60});
  // 30 is half of the 60 above the centre, so the pixel is 672 + 672 / 2 = 1008.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 30}), {312, 1008, 80});
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPointThroughThePixel) {
  Camera* camera = Make({0, 5, 0}, {30, 0, 0});
  const Ray ray = camera->ScreenPointToRay(Vector2{100, 900});
  const Vector3 far = camera->ScreenToWorldPoint({100, 900, 40});
  // The near plane's 0.3 is measured along the view axis, not along the slanted ray, hence the
  // projection onto forward.
  EXPECT_NEAR(Vector3::Dot(ray.origin - camera->transform()->position(), camera->transform()->forward()), 0.3f, 1e-4f);
  ExpectNear(ray.direction, (far - camera->transform()->position()).Normalized());
}

TEST_F(CameraTest, SeesSphereFollowsTheCameraAndItsProjection) {
  Camera* camera = Make({0, 0, 0}, {0, 0, 0});
  const Vector3 ahead{0, 0, 20}, aside{8, 0, 20};
  EXPECT_TRUE(camera->SeesSphere(ahead, 0.5f));
  EXPECT_FALSE(camera->SeesSphere({0, 0, -20}, 0.5f));  // behind
  // At depth 20 the view reaches 20 * tan(30) * 624 / 1344, about 5.4, to the side. A sphere at x
  // = 8 with radius 0.5 is outside it, one with radius 5 reaches in.
  EXPECT_FALSE(camera->SeesSphere(aside, 0.5f));
  EXPECT_TRUE(camera->SeesSphere(aside, 5.0f));  // a big one reaches into view
  // The answers follow a turn, a wider lens and a far plane brought in.
  camera->transform()->SetEulerAngles({0, 180, 0});
  EXPECT_FALSE(camera->SeesSphere(ahead, 0.5f));
  EXPECT_TRUE(camera->SeesSphere({0, 0, -20}, 0.5f));
  camera->transform()->SetEulerAngles({0, 0, 0});
  camera->SetFieldOfView(120.0f);
  // At 120 degrees the side reach grows to about 16, past the sphere's 8.
  EXPECT_TRUE(camera->SeesSphere(aside, 0.5f));
  camera->SetFarClipPlane(10.0f);
  EXPECT_FALSE(camera->SeesSphere(ahead, 0.5f));
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  Camera* first = Make({}, {});
  EXPECT_EQ(Camera::Main(), first);
  Camera* tagged = Make({}, {});
  tagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  // A disabled camera is passed over even when it has the tag, so the choice falls back to the
  // untagged one.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, LayerCullDistanceZeroMeansTheFarPlane) {
  Camera* camera = Make({}, {});
  camera->SetFarClipPlane(300.0f);
  // Starts with all 32 entries at 0, so only layer 14 gets a limit of its own and layer 0 falls
  // back to the far plane's 300.
  std::array<float, 32> distances{};
  distances[14] = 60.0f;
  camera->SetLayerCullDistances(distances);
  EXPECT_EQ(camera->CullDistance(14), 60.0f);
  EXPECT_EQ(camera->CullDistance(0), 300.0f);
}

}  // namespace
}  // namespace engine::test
