#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class Mesh;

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
  // The triangles of a drawn mesh (a scene file names it by path, as a renderer's mesh): what is
  // walked on is what is drawn.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  const std::shared_ptr<Mesh>& sharedMesh() const { return _sharedMesh; }
  const std::vector<Vector3>& vertices() const;
  const std::vector<uint32_t>& indices() const;
  btCollisionShape* CreateShape(Vector3 scale) const override;
  bool CanJoinBody() const override { return false; }

 private:
  struct Triangles;
  // Scene files fill _sharedMesh straight into the member; its triangles are taken on first use.
  const Triangles* Built() const;
  static std::shared_ptr<Triangles> BuildTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices,
                                                   const std::string& owner);

  std::shared_ptr<Mesh> _sharedMesh;
  mutable std::shared_ptr<Triangles> _triangles;
  mutable const Mesh* _builtFrom = nullptr;
};

}  // namespace engine
