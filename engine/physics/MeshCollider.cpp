#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

// The triangles and their search tree, built once and shared by copies and rebuilt shapes.
struct MeshCollider::Mesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Error("physics", "MeshCollider on '" + (gameObject() ? name() : std::string()) + "': index count is not a multiple of 3; last triangle dropped");
    indices.resize(indices.size() - indices.size() % 3);
  }
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      Log::Error("physics", "MeshCollider on '" + (gameObject() ? name() : std::string()) + "': index out of range; mesh ignored");
      vertices.clear();
      indices.clear();
      break;
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  if (!mesh->indices.empty()) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh->array = std::make_unique<btTriangleIndexVertexArray>();
    mesh->array->addIndexedMesh(part, PHY_INTEGER);
    mesh->tree = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
  }
  _mesh = std::move(mesh);
  ShapeChanged();
}

const std::vector<Vector3>& MeshCollider::vertices() const {
  static const std::vector<Vector3> none;
  return _mesh ? _mesh->vertices : none;
}

const std::vector<uint32_t>& MeshCollider::indices() const {
  static const std::vector<uint32_t> none;
  return _mesh ? _mesh->indices : none;
}

btCollisionShape* MeshCollider::CreateShape(Vector3 scale) const {
  // A mesh without triangles still takes part (and finds nothing).
  if (!_mesh || !_mesh->tree) return new btEmptyShape();
  return new btScaledBvhTriangleMeshShape(_mesh->tree.get(), ToBt(scale));
}

// The triangles are not a scene field: there is no collision mesh asset yet, so code hands them
// over with SetMesh.
void MeshCollider::Describe(ComponentFields<MeshCollider>& f) { f.Include<Collider>(); }

}  // namespace engine
