#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Triangles in local space. Front faces wind clockwise seen from outside (left-handed space);
// back faces are not drawn. Vertex colours multiply the material colour (white when absent).
// A mesh holds one or more sub-meshes, each drawn with the renderer's material of that index.
class Mesh {
 public:
  struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Shared unit primitives, faceted for the flat low-poly look (do not change them; copy instead). Box: 1 x 1 x 1
  // centred. Sphere: diameter 1. Cylinder and capsule: diameter 1, height 2, centred. Cone: base of diameter 1 at y =
  // 0, apex at y = 1. Plane: 10 x 10 in x and z facing up. Quad: 1 x 1 in x and y facing -z.
  static const std::shared_ptr<Mesh>& Box();
  static const std::shared_ptr<Mesh>& Sphere();
  static const std::shared_ptr<Mesh>& Cylinder();
  static const std::shared_ptr<Mesh>& Cone();
  static const std::shared_ptr<Mesh>& Capsule();
  static const std::shared_ptr<Mesh>& Plane();
  static const std::shared_ptr<Mesh>& Quad();

  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetColors(std::vector<Color> colors);
  void SetUVs(std::vector<Vector2> uvs);
  // Indices of sub-mesh `subMesh` (sub-meshes are appended as needed). Indices past the vertex
  // count are dropped with an error in the log, so a bad mesh never reads outside its vertices.
  void SetTriangles(std::span<const uint32_t> indices, int subMesh = 0);
  // Smooth normals, averaged over the faces that share a vertex.
  void RecalculateNormals();
  // A faceted mesh is lit per triangle, from the triangle's own plane, whatever its vertex
  // normals say: shared vertices then still give hard low-poly edges.
  bool faceted() const { return _faceted; }
  void SetFaceted(bool faceted) { _faceted = faceted; }
  // A coarser mesh of the same shape, drawn instead when the object covers few pixels and for
  // its shadow, where the difference cannot be seen. Sub-mesh i of both must match.
  const std::shared_ptr<Mesh>& standIn() const { return _standIn; }
  void SetStandIn(std::shared_ptr<Mesh> standIn) { _standIn = std::move(standIn); }
  void RecalculateBounds();

  std::span<const Vector3> vertices() const { return _vertices; }
  std::span<const Vector3> normals() const { return _normals; }
  std::span<const Color> colors() const { return _colors; }
  std::span<const Vector2> uvs() const { return _uvs; }
  std::span<const uint32_t> indices() const { return _indices; }
  std::span<const SubMesh> subMeshes() const { return _subMeshes; }
  int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }

  // Axis-aligned local bounds and the radius of the sphere around boundsCenter that holds them.
  Vector3 boundsCenter() const { return _boundsCenter; }
  Vector3 boundsExtents() const { return _boundsExtents; }
  float boundsRadius() const { return _boundsRadius; }

 private:
  friend class GlDevice;
  void Changed() { ++_version; }

  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color> _colors;
  std::vector<Vector2> _uvs;
  std::vector<std::vector<uint32_t>> _subMeshIndices;
  std::vector<uint32_t> _indices;  // every sub-mesh's indices, one after the other
  std::vector<SubMesh> _subMeshes;
  Vector3 _boundsCenter;
  Vector3 _boundsExtents;
  float _boundsRadius = 0.0f;
  bool _faceted = false;
  std::shared_ptr<Mesh> _standIn;
  unsigned _version = 1;
  // GPU side, owned by the renderer's device.
  mutable unsigned _glVertexArray = 0;
  mutable unsigned _glVertexBuffer = 0;
  mutable unsigned _glIndexBuffer = 0;
  mutable unsigned _glVersion = 0;
  mutable unsigned _glGeneration = 0;  // the context the ids belong to
};

}  // namespace engine
