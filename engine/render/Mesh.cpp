/*
 * Holds a mesh's CPU arrays and builds the stock primitives. The array setters replace one array
 * each and report the change; new vertices also refresh the bounds, and new triangles rebuild one
 * flat index list with a range per submesh. Vertices must be in place before triangles, which are
 * checked against the vertex count, and normals are computed after both. Primitives collect their
 * corners and triangles in a Builder, the round ones by turning a profile in Lathe, and each is
 * made once, on first request.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/GlDevice.h"

namespace engine {

Mesh::~Mesh() { GlDevice::ReleaseMesh(_glGeneration, _glVertexArray, _glVertexBuffer, _glIndexBuffer); }

// Triangles set earlier are not checked again here, so after going to fewer vertices the triangles
// must be set anew before RecalculateNormals reads through them.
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

// Replaces the triangles of one submesh and leaves the others as they are. Naming a submesh past
// the end creates the ones before it as empty: starting with subMesh 2 gives empty 0 and 1. A
// negative number is ignored.
void Mesh::SetTriangles(std::span<const uint32_t> indices, int subMesh) {
  if (subMesh < 0) return;
  const size_t n = static_cast<size_t>(subMesh) + 1;
  if (_subMeshIndices.size() < n) _subMeshIndices.resize(n);
  std::vector<uint32_t>& target = _subMeshIndices[static_cast<size_t>(subMesh)];
  target.clear();
  const uint32_t vertexCount = static_cast<uint32_t>(_vertices.size());
  bool dropped = false;
  // Walks whole triples only, so one or two left-over indices are skipped: 7 indices give two
  // triangles. Adding to i rather than subtracting from size() keeps the unsigned arithmetic from
  // wrapping on a short list.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) {
      dropped = true;
      continue;
    }
    target.insert(target.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  // Logged once per call, however many triangles were dropped.
  if (dropped) Log::Error("render", "mesh triangles refer to missing vertices; those triangles were dropped");

  // The flat list is rebuilt from all submeshes, since a change in one moves the start of those
  // after it. Submeshes of 6 and 3 indices get the ranges (0, 6) and (6, 3), as start and count.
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
    // The cross product's length is twice the triangle's area, so adding it unnormalised lets
    // larger faces pull a shared normal more. Only the sum is normalised, below.
    for (int k = 0; k < 3; ++k) normals[_indices[i + static_cast<size_t>(k)]] += face;
  }
  for (Vector3& n : normals) n.Normalize();
  SetNormals(std::move(normals));
}

// The radius is half the box's diagonal, so a sphere of that size about the centre holds all
// vertices. A box of side 1 has extents of 0.5 and a radius of about 0.866.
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

// Sides around the round primitives, and around their stand-ins for small or far objects.
constexpr int SIDES = 8;
constexpr int FEW_SIDES = 5;

// Builds the primitives with vertices shared between neighbouring triangles: the renderer
// shades faceted meshes from each triangle's own plane, so sharing costs nothing in looks and
// saves most of the vertex work.
class Builder {
 public:
  uint32_t Vertex(Vector3 p, Vector2 uv) {
    _positions.push_back(p);
    _uvs.push_back(uv);
    return static_cast<uint32_t>(_positions.size() - 1);
  }
  // a, b, c clockwise seen from the front; slivers at a pole are left out.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 pa = _positions[a], pb = _positions[b], pc = _positions[c];
    // This compares the square of twice the area, so triangles below an area of about 5e-7 are
    // dropped.
    if (Vector3::Cross(pb - pa, pc - pa).SqrMagnitude() < 1e-12f) return;
    // One by one: gcc 12's optimiser misreads a range insert here as an overflow.
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
  }
  // Corners go clockwise round the quad, which is split along a to c. Where two neighbouring
  // corners meet at a pole, one half has no area and is dropped while the other still closes the
  // surface.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Moves the positions and uvs out, so a Builder is good for one mesh.
  std::shared_ptr<Mesh> Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(_positions));
    mesh->SetUVs(std::move(_uvs));
    mesh->SetTriangles(_indices);
    mesh->RecalculateNormals();
    mesh->SetFaceted(true);
    return mesh;
  }

 private:
  std::vector<Vector3> _positions;
  std::vector<Vector2> _uvs;
  std::vector<uint32_t> _indices;
};

// Step 0 lies on +z and the turn goes towards +x: with 8 sides, step 2 is at (radius, y, 0).
Vector3 Ring(int i, int sides, float radius, float y) {
  const float a = static_cast<float>(i) / static_cast<float>(sides) * 2.0f * Mathf::PI;
  return {std::sin(a) * radius, y, std::cos(a) * radius};
}

// A surface of revolution through the profile points (radius, height) from bottom to top;
// a radius of 0 closes it at that height.
std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile, int sides) {
  Builder b;
  // The profile needs at least two points, because v is divided by rows - 1.
  const auto rows = static_cast<int>(profile.size());
  for (int k = 0; k < rows; ++k) {
    // Runs to sides inclusive, so the first column is repeated at the end with u = 1 instead of 0.
    // Without it the last strip would run its texture backwards from near 1 to 0.
    for (int i = 0; i <= sides; ++i) {
      b.Vertex(
          Ring(i, sides, profile[static_cast<size_t>(k)].x, profile[static_cast<size_t>(k)].y),
          {static_cast<float>(i) / static_cast<float>(sides), static_cast<float>(k) / static_cast<float>(rows - 1)});
    }
  }
  // With 8 sides a row has 9 vertices, so column 3 of row 2 is vertex 21.
  auto at = [sides](int i, int k) { return static_cast<uint32_t>(k * (sides + 1) + i); };
  for (int k = 0; k + 1 < rows; ++k) {
    for (int i = 0; i < sides; ++i) {
      // Seen from outside, going around then up is clockwise.
      b.Quad(at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1));
    }
  }
  return b.Build();
}

std::shared_ptr<Mesh> MakeBox() {
  Builder b;
  const float h = 0.5f;
  // Four corners per face, clockwise seen from outside, so each face keeps its own uvs.
  const Vector3 faces[6][4] = {
      {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}},  // -z
      {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}},      // +z
      {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},      // +x
      {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},  // -x
      {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},      // +y
      {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},  // -y
  };
  for (const auto& f : faces) {
    // The uvs follow the order of the corners in the table, so each face shows the whole texture
    // once.
    const uint32_t a = b.Vertex(f[0], {0, 0}), c = b.Vertex(f[1], {0, 1});
    const uint32_t d = b.Vertex(f[2], {1, 1}), e = b.Vertex(f[3], {1, 0});
    b.Quad(a, c, d, e);
  }
  return b.Build();
}

// A round primitive with a coarser copy of itself as its stand-in.
template <class Make>
std::shared_ptr<Mesh> WithStandIn(Make make) {
  std::shared_ptr<Mesh> mesh = make(SIDES, false);
  mesh->SetStandIn(make(FEW_SIDES, true));
  return mesh;
}

std::shared_ptr<Mesh> MakeSphere(int sides, bool coarse) {
  std::vector<Vector2> profile;
  // Six rings put profile points 30 degrees apart from pole to pole, and four put them 45 degrees
  // apart.
  const int rings = coarse ? 4 : 6;
  for (int k = 0; k <= rings; ++k) {
    const float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
    profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f});
  }
  // The cosine of a rounded quarter turn is not exactly 0. Setting the radius to 0 makes a pole
  // row's corners coincide, so the triangles between them are dropped.
  profile.front().x = profile.back().x = 0.0f;
  return Lathe(profile, sides);
}

std::shared_ptr<Mesh> MakeCapsule(int sides, bool coarse) {
  std::vector<Vector2> profile;
  const int capRings = coarse ? 2 : 3;
  for (int k = 0; k <= capRings; ++k) {
    // The bottom cap runs from the pole at (0, -1) out to radius 0.5 at height -0.5.
    const float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({std::cos(a) * 0.5f, -0.5f + std::sin(a) * 0.5f});
  }
  for (int k = 1; k <= capRings; ++k) {
    const float a = Mathf::PI / 2 * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  profile.front().x = profile.back().x = 0.0f;
  return Lathe(profile, sides);
}

std::shared_ptr<Mesh> MakeCylinder(int sides, bool) {
  // Repeating a height with a new radius makes a flat cap, so the cylinder is closed at -1 and 1.
  const Vector2 profile[] = {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}};
  return Lathe(profile, sides);
}

std::shared_ptr<Mesh> MakeCone(int sides, bool) {
  // The base sits at height 0 and the tip at 1, so the origin is the middle of the base, not of
  // the cone.
  const Vector2 profile[] = {{0, 0}, {0.5f, 0}, {0, 1}};
  return Lathe(profile, sides);
}

// Lies flat at height 0, from -5 to 5 on x and z in cells one unit wide. Neighbours share corners,
// giving 121 vertices, and the uvs run once from 0 to 1 over the whole plane.
std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  constexpr int CELLS = 10;
  for (int z = 0; z <= CELLS; ++z) {
    for (int x = 0; x <= CELLS; ++x) {
      b.Vertex({-5.0f + static_cast<float>(x), 0, -5.0f + static_cast<float>(z)},
               {static_cast<float>(x) / CELLS, static_cast<float>(z) / CELLS});
    }
  }
  auto at = [](int x, int z) { return static_cast<uint32_t>(z * (CELLS + 1) + x); };
  for (int z = 0; z < CELLS; ++z) {
    for (int x = 0; x < CELLS; ++x) b.Quad(at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
  }
  return b.Build();
}

// The corners are clockwise seen from the -z side, so that is the front.
std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  b.Quad(b.Vertex({-0.5f, -0.5f, 0}, {0, 0}), b.Vertex({-0.5f, 0.5f, 0}, {0, 1}), b.Vertex({0.5f, 0.5f, 0}, {1, 1}),
         b.Vertex({0.5f, -0.5f, 0}, {1, 0}));
  return b.Build();
}

}  // namespace

// Callers share this one mesh, so a change made through the pointer shows wherever the primitive
// is used. The same holds for the primitives below.
const std::shared_ptr<Mesh>& Mesh::Box() {
  static const std::shared_ptr<Mesh> mesh = MakeBox();
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Sphere() {
  static const std::shared_ptr<Mesh> mesh = WithStandIn(MakeSphere);
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Cylinder() {
  static const std::shared_ptr<Mesh> mesh = WithStandIn(MakeCylinder);
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Cone() {
  static const std::shared_ptr<Mesh> mesh = WithStandIn(MakeCone);
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Capsule() {
  static const std::shared_ptr<Mesh> mesh = WithStandIn(MakeCapsule);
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
