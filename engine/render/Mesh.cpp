#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/GlDevice.h"

namespace engine {

Mesh::~Mesh() { GlDevice::ReleaseMesh(_glGeneration, _glVertexArray, _glVertexBuffer, _glIndexBuffer); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  _normals = std::move(normals);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  _colors = std::move(colors);
  Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
  _uvs = std::move(uvs);
  Changed();
}

void Mesh::SetTriangles(std::span<const uint32_t> indices, int subMesh) {
  if (subMesh < 0) return;
  const size_t n = static_cast<size_t>(subMesh) + 1;
  if (_subMeshIndices.size() < n) _subMeshIndices.resize(n);
  std::vector<uint32_t>& target = _subMeshIndices[static_cast<size_t>(subMesh)];
  target.clear();
  const uint32_t vertexCount = static_cast<uint32_t>(_vertices.size());
  bool dropped = false;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) {
      dropped = true;
      continue;
    }
    target.insert(target.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped) Log::Error("render", "mesh triangles refer to missing vertices; those triangles were dropped");

  _indices.clear();
  _subMeshes.clear();
  for (const auto& sub : _subMeshIndices) {
    _subMeshes.push_back({static_cast<uint32_t>(_indices.size()), static_cast<uint32_t>(sub.size())});
    _indices.insert(_indices.end(), sub.begin(), sub.end());
  }
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(_vertices.size());
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const Vector3 a = _vertices[_indices[i]], b = _vertices[_indices[i + 1]], c = _vertices[_indices[i + 2]];
    // Clockwise winding in left-handed space: (b - a) x (c - a) points out of the front face.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) normals[_indices[i + static_cast<size_t>(k)]] += face;
  }
  for (Vector3& n : normals) n.Normalize();
  SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _boundsCenter = _boundsExtents = Vector3::Zero();
    _boundsRadius = 0.0f;
    return;
  }
  Vector3 lo = _vertices[0], hi = _vertices[0];
  for (const Vector3& v : _vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  _boundsCenter = (lo + hi) * 0.5f;
  _boundsExtents = (hi - lo) * 0.5f;
  _boundsRadius = _boundsExtents.Magnitude();
}

namespace {

// Builds faceted meshes: every triangle gets its own three vertices and its face normal.
class FacetBuilder {
 public:
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {}, Vector2 ub = {}, Vector2 uc = {}) {
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    if (n == Vector3::Zero()) return;  // a degenerate sliver at a pole
    Add(a, n, ua);
    Add(b, n, ub);
    Add(c, n, uc);
  }
  // a, b, c, d clockwise seen from the front.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua = {0, 0}, Vector2 ub = {0, 1}, Vector2 uc = {1, 1},
            Vector2 ud = {1, 0}) {
    Triangle(a, b, c, ua, ub, uc);
    Triangle(a, c, d, ua, uc, ud);
  }
  std::shared_ptr<Mesh> Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(_positions));
    mesh->SetNormals(std::move(_normals));
    mesh->SetUVs(std::move(_uvs));
    mesh->SetTriangles(_indices);
    return mesh;
  }

 private:
  void Add(Vector3 p, Vector3 n, Vector2 uv) {
    _indices.push_back(static_cast<uint32_t>(_positions.size()));
    _positions.push_back(p);
    _normals.push_back(n);
    _uvs.push_back(uv);
  }
  std::vector<Vector3> _positions, _normals;
  std::vector<Vector2> _uvs;
  std::vector<uint32_t> _indices;
};

constexpr int SIDES = 12;

Vector3 Ring(int i, float radius, float y) {
  const float a = static_cast<float>(i) / SIDES * 2.0f * Mathf::PI;
  return {std::sin(a) * radius, y, std::cos(a) * radius};
}

// A surface of revolution through the profile points (radius, height) from bottom to top.
std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile) {
  FacetBuilder b;
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const Vector2 lo = profile[k], hi = profile[k + 1];
    for (int i = 0; i < SIDES; ++i) {
      const Vector3 a = Ring(i, lo.x, lo.y), d = Ring(i + 1, lo.x, lo.y);
      const Vector3 bb = Ring(i, hi.x, hi.y), c = Ring(i + 1, hi.x, hi.y);
      const float u0 = static_cast<float>(i) / SIDES, u1 = static_cast<float>(i + 1) / SIDES;
      const float v0 = static_cast<float>(k) / static_cast<float>(profile.size() - 1);
      const float v1 = static_cast<float>(k + 1) / static_cast<float>(profile.size() - 1);
      // Seen from outside, going around then up is clockwise.
      b.Quad(a, d, c, bb, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
    }
  }
  return b.Build();
}

// Flat caps for the cylinder: a fan facing down at the bottom and up at the top.
void Caps(FacetBuilder& b, float radius, float bottom, float top) {
  for (int i = 0; i < SIDES; ++i) {
    b.Triangle({0, top, 0}, Ring(i, radius, top), Ring(i + 1, radius, top));
    b.Triangle({0, bottom, 0}, Ring(i + 1, radius, bottom), Ring(i, radius, bottom));
  }
}

std::shared_ptr<Mesh> MakeBox() {
  FacetBuilder b;
  const float h = 0.5f;
  // Each face: corners clockwise seen from outside.
  b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
  b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
  b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
  b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
  b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
  b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
  return b.Build();
}

std::shared_ptr<Mesh> MakeSphere() {
  std::vector<Vector2> profile;
  constexpr int RINGS = 8;
  for (int k = 0; k <= RINGS; ++k) {
    const float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / RINGS;
    profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f});
  }
  return Lathe(profile);
}

std::shared_ptr<Mesh> MakeCapsule() {
  std::vector<Vector2> profile;
  constexpr int CAP_RINGS = 4;
  for (int k = 0; k <= CAP_RINGS; ++k) {
    const float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(k) / CAP_RINGS;
    profile.push_back({std::cos(a) * 0.5f, -0.5f + std::sin(a) * 0.5f});
  }
  for (int k = 0; k <= CAP_RINGS; ++k) {
    const float a = Mathf::PI / 2 * static_cast<float>(k) / CAP_RINGS;
    profile.push_back({std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  return Lathe(profile);
}

std::shared_ptr<Mesh> MakeCylinder() {
  FacetBuilder b;
  for (int i = 0; i < SIDES; ++i) {
    const float u0 = static_cast<float>(i) / SIDES, u1 = static_cast<float>(i + 1) / SIDES;
    b.Quad(Ring(i, 0.5f, -1), Ring(i + 1, 0.5f, -1), Ring(i + 1, 0.5f, 1), Ring(i, 0.5f, 1), {u0, 0}, {u1, 0}, {u1, 1},
           {u0, 1});
  }
  Caps(b, 0.5f, -1.0f, 1.0f);
  return b.Build();
}

std::shared_ptr<Mesh> MakeCone() {
  FacetBuilder b;
  for (int i = 0; i < SIDES; ++i) {
    b.Triangle(Ring(i, 0.5f, 0), Ring(i + 1, 0.5f, 0), {0, 1, 0});
    b.Triangle({0, 0, 0}, Ring(i + 1, 0.5f, 0), Ring(i, 0.5f, 0));
  }
  return b.Build();
}

std::shared_ptr<Mesh> MakePlane() {
  FacetBuilder b;
  constexpr int CELLS = 10;
  for (int z = 0; z < CELLS; ++z) {
    for (int x = 0; x < CELLS; ++x) {
      const float x0 = -5.0f + static_cast<float>(x), z0 = -5.0f + static_cast<float>(z);
      const Vector2 uv0{x / float(CELLS), z / float(CELLS)}, uv1{(x + 1) / float(CELLS), (z + 1) / float(CELLS)};
      b.Quad({x0, 0, z0}, {x0, 0, z0 + 1}, {x0 + 1, 0, z0 + 1}, {x0 + 1, 0, z0}, uv0, {uv0.x, uv1.y}, uv1,
             {uv1.x, uv0.y});
    }
  }
  return b.Build();
}

std::shared_ptr<Mesh> MakeQuad() {
  FacetBuilder b;
  b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  return b.Build();
}

}  // namespace

const std::shared_ptr<Mesh>& Mesh::Box() {
  static const std::shared_ptr<Mesh> mesh = MakeBox();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Sphere() {
  static const std::shared_ptr<Mesh> mesh = MakeSphere();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Cylinder() {
  static const std::shared_ptr<Mesh> mesh = MakeCylinder();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Cone() {
  static const std::shared_ptr<Mesh> mesh = MakeCone();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Capsule() {
  static const std::shared_ptr<Mesh> mesh = MakeCapsule();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Plane() {
  static const std::shared_ptr<Mesh> mesh = MakePlane();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Quad() {
  static const std::shared_ptr<Mesh> mesh = MakeQuad();
  return mesh;
}

}  // namespace engine
