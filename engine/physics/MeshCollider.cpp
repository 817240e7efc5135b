/*
 * Holds triangle geometry for static collision and gives Bullet a scaled view of it. The triangles
 * come from SetMesh, which builds them at once, or from a shared mesh, which Built converts on
 * first use; setting one source drops the other. Shapes made by CreateShape refer to the search
 * tree inside the shared Triangles and do not own it.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsState.h"
#include "engine/render/Mesh.h"

namespace engine {

// The triangles and their search tree, built once and shared by copies and rebuilt shapes.
struct MeshCollider::Triangles {
  // The order of the members matters: array points into the two vectors and tree points to array.
  // Members are destroyed last to first, so each goes before what it refers to. The vectors must
  // not be resized once array is made.
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  _sharedMesh = nullptr;
  _builtFrom = nullptr;
  _triangles = BuildTriangles(std::move(vertices), std::move(indices), gameObject() ? name() : std::string());
  ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _sharedMesh = std::move(mesh);
  _triangles = nullptr;
  _builtFrom = nullptr;
  ShapeChanged();
}

const MeshCollider::Triangles* MeshCollider::Built() const {
  // Compares the address of the mesh, not its contents, so the triangles are converted once for
  // each mesh set.
  if (_sharedMesh && _builtFrom != _sharedMesh.get()) {
    const auto v = _sharedMesh->vertices();
    const auto i = _sharedMesh->indices();
    _triangles = BuildTriangles({v.begin(), v.end()}, {i.begin(), i.end()}, gameObject() ? name() : std::string());
    _builtFrom = _sharedMesh.get();
  }
  return _triangles.get();
}

const std::vector<Vector3>& MeshCollider::vertices() const {
  // The result is a reference, so an empty list that outlives the call is needed when there are no
  // triangles.
  static const std::vector<Vector3> none;
  const Triangles* t = Built();
  return t ? t->vertices : none;
}

const std::vector<uint32_t>& MeshCollider::indices() const {
  static const std::vector<uint32_t> none;
  const Triangles* t = Built();
  return t ? t->indices : none;
}

btCollisionShape* MeshCollider::CreateShape(Vector3 scale) const {
  // A mesh without triangles still takes part (and finds nothing).
  const Triangles* t = Built();
  if (!t || !t->tree) return new btEmptyShape();
  // The tree stays in unscaled local space and only this thin wrapper carries the scale, so
  // objects of different sizes can share one tree.
  return new btScaledBvhTriangleMeshShape(t->tree.get(), ToBt(scale));
}

void MeshCollider::Describe(ComponentFields<MeshCollider>& f) {
  f.Include<Collider>().Field("mesh", &MeshCollider::_sharedMesh);
}

std::shared_ptr<MeshCollider::Triangles> MeshCollider::BuildTriangles(std::vector<Vector3> vertices,
                                                                      std::vector<uint32_t> indices,
                                                                      const std::string& owner) {
  if (indices.size() % 3 != 0) {
    Log::Error("physics", "MeshCollider on '" + owner + "': index count is not a multiple of 3; last triangle dropped");
    // With 8 indices, 8 % 3 = 2 are cut off and two whole triangles remain.
    indices.resize(indices.size() - indices.size() % 3);
  }
  for (uint32_t i : indices) {
    // One bad index empties the whole mesh. No tree is built then, and CreateShape falls back to
    // the empty shape.
    if (i >= vertices.size()) {
      Log::Error("physics", "MeshCollider on '" + owner + "': index out of range; mesh ignored");
      vertices.clear();
      indices.clear();
      break;
    }
  }
  auto mesh = std::make_shared<MeshCollider::Triangles>();
  // The lists must reach their final place before their addresses are taken below, as Bullet
  // stores the pointers and copies nothing.
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  if (!mesh->indices.empty()) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    // Strides are in bytes: three 4-byte indices make 12 from one triangle to the next.
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh->array = std::make_unique<btTriangleIndexVertexArray>();
    mesh->array->addIndexedMesh(part, PHY_INTEGER);
    // The second argument turns on Bullet's quantized bounding boxes, which make the tree smaller.
    mesh->tree = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
  }
  return mesh;
}

}  // namespace engine
