#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

// Static triangle geometry (terrain, cliffs): it never joins a Rigidbody, even below one.
// Copies share the triangles and their search tree.
// Triangles are two-sided for ray casts and overlaps.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;
  static void Describe(ComponentFields<MeshCollider>& f);

  // Three indices per triangle into vertices, in the object's local space.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const;
  const std::vector<uint32_t>& indices() const;
  btCollisionShape* CreateShape(Vector3 scale) const override;
  bool CanJoinBody() const override { return false; }

 private:
  struct Mesh;
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
