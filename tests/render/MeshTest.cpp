#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::test {
namespace {

struct Primitive {
  const char* name;
  const std::shared_ptr<Mesh>& (*make)();
  Vector3 inside;  // a point inside the solid
  Vector3 lo, hi;  // its bounds
};

// Front faces wind clockwise seen from outside: every face normal and winding must point away
// from the inside, or the renderer culls the visible side.
void ExpectOutwardAndBounded(const Mesh& mesh, const Primitive& p, float boundsTolerance) {
  const auto v = mesh.vertices();
  const auto n = mesh.normals();
  const auto idx = mesh.indices();
  ASSERT_GT(idx.size(), 0u);
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vector3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
    const Vector3 centre = (a + b + c) / 3.0f;
    ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), centre - p.inside), 0.0f) << "triangle " << i / 3;
    ASSERT_GT(Vector3::Dot(n[idx[i]], centre - p.inside), 0.0f) << "triangle " << i / 3;
  }
  const Vector3 lo = mesh.boundsCenter() - mesh.boundsExtents(), hi = mesh.boundsCenter() + mesh.boundsExtents();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], p.lo[k], boundsTolerance);
    EXPECT_NEAR(hi[k], p.hi[k], boundsTolerance);
  }
}

TEST(MeshTest, PrimitivesAndTheirStandInsFaceOutwardsAndFillTheirBounds) {
  const Primitive primitives[] = {
      {"box", &Mesh::Box, {0, 0, 0}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", &Mesh::Sphere, {0, 0, 0}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cylinder", &Mesh::Cylinder, {0, 0, 0}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"capsule", &Mesh::Capsule, {0, 0, 0}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"cone", &Mesh::Cone, {0, 0.2f, 0}, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (const Primitive& p : primitives) {
    SCOPED_TRACE(p.name);
    const Mesh& mesh = *p.make();
    ExpectOutwardAndBounded(mesh, p, 0.02f);
    // A stand-in's five sides reach less far out than the full mesh's eight.
    if (mesh.standIn()) ExpectOutwardAndBounded(*mesh.standIn(), p, 0.1f);
  }
}

TEST(MeshTest, TrianglesPastTheVerticesAreDropped) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  const uint32_t indices[] = {0, 1, 2, 0, 1, 7};
  mesh.SetTriangles(indices);
  EXPECT_EQ(mesh.indices().size(), 3u);
  // A second sub-mesh follows the first in the shared index list.
  const uint32_t more[] = {2, 1, 0};
  mesh.SetTriangles(more, 1);
  ASSERT_EQ(mesh.subMeshCount(), 2);
  EXPECT_EQ(mesh.subMeshes()[1].firstIndex, 3u);
  EXPECT_EQ(mesh.subMeshes()[1].indexCount, 3u);
}

TEST(MeshTest, TexturePropertiesKeepTheirOwnOffsetAndScale) {
  Material water;
  water.SetTexture("_WaterTexture", std::make_shared<Texture>(4, 4));
  water.SetTextureOffset("_WaterTexture", {0, -0.25f});
  water.SetTextureScale(Material::MAIN_TEXTURE, {2, 2});
  EXPECT_EQ(water.GetTextureOffset("_WaterTexture"), (Vector2{0, -0.25f}));
  EXPECT_EQ(water.GetTextureScale("_WaterTexture"), Vector2::One());
  EXPECT_EQ(water.GetTextureOffset(Material::MAIN_TEXTURE), Vector2::Zero());
  // The main property has no texture, so the water texture is the one drawn.
  ASSERT_NE(water.DrawnTexture(), nullptr);
  EXPECT_EQ(water.DrawnTexture()->name, "_WaterTexture");
}

TEST(MeshTest, RendererMaterialIsItsOwnCopyOnceAskedFor) {
  Engine engine;
  auto shared = std::make_shared<Material>(Color::White());
  MeshRenderer* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  MeshRenderer* b = GameObject::Create("b")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  a->material()->SetColor(Color::Red());
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(b->sharedMaterial(), shared.get());
  EXPECT_EQ(a->material(), a->sharedMaterial());  // asked again: the same copy
  EXPECT_EQ(a->sharedMaterial()->color(), Color::Red());
}

TEST(MeshTest, TexturePixelsBottomRowFirstAndWrongSizesRefused) {
  Texture texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  EXPECT_EQ(texture.GetPixel(0, 0), Color::Red());
  EXPECT_EQ(texture.GetPixel(0, 1), Color::Blue());
  EXPECT_EQ(texture.GetPixel(5, 5), Color::White());  // clamped to the edge
  texture.SetPixels({1, 2, 3});
  EXPECT_EQ(texture.GetPixel(0, 0), Color::Red());
  EXPECT_EQ(Texture::Load("/nonexistent/picture.png"), nullptr);
}

}  // namespace
}  // namespace engine::test
