/*
 * Builds small scenes without a window and checks which renderers a FramePlan keeps and how it
 * groups and orders them. SetUp puts a camera in the scene; a test then adds renderers through
 * Add, calls Build with that camera and reads the batch lists. Changes to the scene come before
 * Build, as the lists are its result. Positions assume a camera looking along +z, so a larger z is
 * farther away. Build's second argument is true in the tests that read shadowCasters().
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

// The CPU half of drawing runs headless: what a camera would draw, grouped into batches.
class FramePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("camera");
    camera = go->AddComponent<Camera>();
  }
  // The default box is the one shared Mesh::Box() object, so things added without a mesh can share
  // a batch. The renderer is returned so that a test can go on to scale, disable or hide its
  // object.
  MeshRenderer* Add(Vector3 at, const std::shared_ptr<Material>& material, int layer = 0,
                    const std::shared_ptr<Mesh>& mesh = Mesh::Box()) {
    GameObject* go = GameObject::Create("thing");
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    return go->AddComponent<MeshRenderer>(mesh, material);
  }
  int Instances(const std::vector<FramePlan::Batch>& batches) {
    int n = 0;
    for (const auto& b : batches) n += static_cast<int>(b.instanceCount);
    return n;
  }

  Engine engine;
  Camera* camera = nullptr;
  FramePlan plan;
  std::shared_ptr<Material> stone = std::make_shared<Material>(Color::Gray());
};

TEST_F(FramePlanTest, SharedMeshAndMaterialMakeOneInstancedBatch) {
  auto wood = std::make_shared<Material>(Color::FromBytes(140, 90, 40));
  // x runs from -5 to 4 and z, by integer division, from 20 to 29. Odd i takes stone and even i
  // wood, 50 boxes each; the sphere below shares stone but not the mesh, which makes the third
  // batch.
  for (int i = 0; i < 100; ++i) Add({static_cast<float>(i % 10) - 5, 0, 20.0f + i / 10}, i % 2 ? stone : wood);
  Add({0, 0, 20}, stone, 0, Mesh::Sphere());
  plan.Build(*camera, false);
  EXPECT_EQ(plan.opaque().size(), 3u);
  EXPECT_EQ(Instances(plan.opaque()), 101);
  EXPECT_EQ(plan.instances().size(), 101u * 16u);
}

// Drawn near first, so the depth test spares the pixels behind; the wide ground comes after what
// stands on it even though its centre is nearer, and instanced batches stay whole.
TEST_F(FramePlanTest, OpaqueBatchesGoNearFirstWithTheGroundLast) {
  auto grass = std::make_shared<Material>(Color::Green());
  auto wood = std::make_shared<Material>(Color::FromBytes(140, 90, 40));
  Add({0, -2, 12}, grass)->transform()->SetLocalScale({80, 1, 80});
  Add({0, 0, 30}, stone);
  Add({1, 0, 8}, wood);
  // Shares a batch with the wood at 8 although the stone at 30 lies between them, so near-first
  // order holds between batches, not between single objects.
  Add({-1, 0, 40}, wood);
  plan.Build(*camera, false);
  ASSERT_EQ(plan.opaque().size(), 3u);
  EXPECT_EQ(plan.opaque()[0].material, wood.get());
  EXPECT_EQ(plan.opaque()[0].instanceCount, 2u);
  EXPECT_EQ(plan.opaque()[1].material, stone.get());
  EXPECT_EQ(plan.opaque()[2].material, grass.get());
}

TEST_F(FramePlanTest, CullsBehindTheCameraOutsideTheMaskAndBeyondTheLayerDistance) {
  Add({0, 0, 10}, stone);      // seen
  Add({0, 0, -10}, stone);     // behind
  Add({0, 0, 10}, stone, 3);   // layer masked out
  Add({0, 0, 59}, stone, 14);  // within its layer's 60
  Add({0, 0, 61}, stone, 14);  // beyond it
  Add({0, 0, 500}, stone, 0);  // other layers reach the far plane
  camera->SetCullingMask(~(1u << 3));
  // A layer left at zero gets no limit of its own: the thing at 500 on layer 0 still counts,
  // beside those at 10 and 59.
  std::array<float, 32> distances{};
  distances[14] = 60.0f;
  camera->SetLayerCullDistances(distances);
  plan.Build(*camera, false);
  EXPECT_EQ(plan.visibleRenderers(), 3);
}

TEST_F(FramePlanTest, ShadowsOnlyCastsButIsNotDrawnAndTransparentSortsFarToNear) {
  MeshRenderer* ceiling = Add({0, 0, 10}, stone);
  ceiling->SetShadowCasting(ShadowCasting::ShadowsOnly);
  auto glass = std::make_shared<Material>(Color::White().WithAlpha(0.5f));
  glass->SetTransparent(true);
  Add({0, 0, 5}, glass);
  // Both panes use the same glass, so the sphere mesh is what identifies the far one in the list.
  Add({0, 0, 30}, glass, 0, Mesh::Sphere());
  plan.Build(*camera, true);
  EXPECT_TRUE(plan.opaque().empty());
  EXPECT_EQ(Instances(plan.shadowCasters()), 1);
  ASSERT_EQ(plan.transparent().size(), 2u);
  EXPECT_EQ(plan.transparent()[0].mesh, Mesh::Sphere().get());  // the far one first
}

TEST_F(FramePlanTest, SmallOnScreenDrawsTheStandInAndShadowsAlwaysUseIt) {
  Add({0, 0, 5}, stone, 0, Mesh::Sphere());    // near: the full sphere
  Add({0, 0, 150}, stone, 0, Mesh::Sphere());  // far: a few pixels across
  plan.Build(*camera, true);
  ASSERT_EQ(plan.opaque().size(), 2u);
  int full = 0, coarse = 0;
  // Counts batches, not instances: the spheres share mesh and material, but the far one is drawn
  // with another mesh and so needs its own batch.
  for (const auto& b : plan.opaque()) (b.mesh == Mesh::Sphere().get() ? full : coarse) += 1;
  EXPECT_EQ(full, 1);
  EXPECT_EQ(coarse, 1);
  for (const auto& b : plan.shadowCasters()) EXPECT_EQ(b.mesh, Mesh::Sphere()->standIn().get());
}

TEST_F(FramePlanTest, DisabledAndInactiveRenderersAreLeftOut) {
  Add({0, 0, 10}, stone)->SetEnabled(false);
  Add({0, 0, 10}, stone)->gameObject()->SetActive(false);
  Add({0, 0, 10}, stone);
  plan.Build(*camera, false);
  EXPECT_EQ(plan.visibleRenderers(), 1);
}

}  // namespace
}  // namespace engine::test
