/*
 * Turns a JSON object of flat number lists into a mesh and back. Reading parses the text, collects
 * the lists as doubles, checks them and converts them to vertices, colours and indices; the mesh
 * is created only after the checks have passed, so a refused file gives null and a message, not a
 * half-filled mesh. Writing streams a mesh's arrays out under the same member names. Normals are
 * not stored: reading works them out again from the triangles.
 */
#include "engine/render/MeshFile.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/services/JsonDocument.h"
#include "engine/services/JsonWriter.h"

namespace engine {

namespace {

// Holds references to the caller's strings, so it must not outlive the Read call that made it.
// Fail gives false, which lets a check report and return in one statement.
struct Reader {
  const std::string& where;
  std::string& error;

  bool Fail(const std::string& member, const std::string& message) {
    error = where + ": " + member + ": " + message;
    return false;
  }
  // A list of a multiple of `group` numbers.
  bool Numbers(JsonView root, const char* member, size_t group, std::vector<double>& out) {
    const JsonView j = root.Member(member);
    // An empty list passes, since 0 is a multiple of any group. Seven numbers in groups of 3 leave
    // a remainder of 1 and are refused.
    if (!j.IsArray() || j.Size() % group != 0) {
      return Fail(member,
                  "expected a list of numbers in groups of " + std::to_string(group) + ", found " + j.Describe());
    }
    out.resize(j.Size());
    for (size_t i = 0; i < j.Size(); ++i) {
      if (!j[i].GetDouble(out[i]) || !std::isfinite(out[i])) {
        return Fail(std::string(member) + "[" + std::to_string(i) + "]", "expected a number, found " + j[i].Describe());
      }
    }
    return true;
  }
  bool Whole(const char* member, const std::vector<double>& values, double most, size_t i) {
    const double v = values[i];
    // This runs before the casts to integer types, where an out-of-range double would be undefined
    // behaviour. With `most` 255, 255 passes while 256, -1 and 2.5 fail.
    if (v >= 0.0 && v <= most && v == std::floor(v)) return true;
    return Fail(std::string(member) + "[" + std::to_string(i) + "]", "expected a whole number from 0 to " +
                                                                         std::to_string(static_cast<int64_t>(most)) +
                                                                         ", found " + std::to_string(v));
  }
};

}  // namespace

std::shared_ptr<Mesh> MeshFile::Read(std::string_view text, const std::string& where, std::string& error) {
  JsonDocument document;
  if (!document.Parse(text, error)) {
    error = where + ": " + error;
    return nullptr;
  }
  // The view is used up before `document` goes out of scope, and the mesh holds converted copies
  // of the numbers.
  return Read(document.Root(), where, error);
}

std::shared_ptr<Mesh> MeshFile::Read(const JsonView& root, const std::string& where, std::string& error) {
  Reader r{where, error};
  if (!root.IsObject()) {
    r.Fail("mesh", "expected an object, found " + root.Describe());
    return nullptr;
  }
  if (const auto key = root.UnknownKey({"vertices", "colors", "triangles", "faceted"})) {
    r.Fail("mesh", "unknown member \"" + std::string(*key) + "\"");
    return nullptr;
  }
  std::vector<double> positions, bytes, corners;
  if (!r.Numbers(root, "vertices", 3, positions) || !r.Numbers(root, "triangles", 3, corners)) return nullptr;
  const size_t count = positions.size() / 3;
  // Without the member `bytes` stays empty, and so do the mesh's colours. An empty list that is
  // present must still match the vertex count, so it passes only when there are no vertices.
  if (!root.Member("colors").IsMissing()) {
    if (!r.Numbers(root, "colors", 3, bytes)) return nullptr;
    if (bytes.size() != positions.size()) {
      r.Fail("colors", "expected one colour per vertex (" + std::to_string(count) + "), found " +
                           std::to_string(bytes.size() / 3));
      return nullptr;
    }
  }
  bool faceted = false;
  if (const JsonView f = root.Member("faceted"); !f.IsMissing() && !f.GetBool(faceted)) {
    r.Fail("faceted", "expected true or false, found " + f.Describe());
    return nullptr;
  }
  std::vector<Vector3> vertices(count);
  for (size_t i = 0; i < count; ++i) {
    vertices[i] = {static_cast<float>(positions[3 * i]), static_cast<float>(positions[3 * i + 1]),
                   static_cast<float>(positions[3 * i + 2])};
  }
  std::vector<Color> colors(bytes.empty() ? 0 : count);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!r.Whole("colors", bytes, 255, i)) return nullptr;
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    colors[i] = Color::FromBytes(static_cast<int>(bytes[3 * i]), static_cast<int>(bytes[3 * i + 1]),
                                 static_cast<int>(bytes[3 * i + 2]));
  }
  std::vector<uint32_t> indices(corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    // The zero test comes first because count - 1 would wrap round to a huge unsigned limit. With
    // 4 vertices the indices 0 to 3 pass.
    if (count == 0 || !r.Whole("triangles", corners, static_cast<double>(count - 1), i)) {
      if (count == 0) r.Fail("triangles", "there are triangles but no vertices");
      return nullptr;
    }
    indices[i] = static_cast<uint32_t>(corners[i]);
  }
  auto mesh = std::make_shared<Mesh>();
  // The order matters: SetTriangles checks indices against the vertex count, and the normals need
  // both vertices and triangles.
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(indices);
  mesh->RecalculateNormals();
  mesh->SetFaceted(faceted);
  return mesh;
}

// `text` is assigned only at the end, so a refused mesh leaves it untouched. A mesh without
// sub-meshes is accepted and gives an empty triangle list.
bool MeshFile::Write(const Mesh& mesh, std::string& text, std::string& error) {
  if (mesh.subMeshCount() > 1) {
    error = "a mesh file holds one sub-mesh, this mesh has " + std::to_string(mesh.subMeshCount());
    return false;
  }
  JsonWriter w;
  w.BeginObject();
  w.Key("vertices");
  w.BeginArray();
  for (const Vector3& p : mesh.vertices()) {
    w.Float(p.x);
    w.Float(p.y);
    w.Float(p.z);
  }
  w.EndArray();
  if (!mesh.colors().empty()) {
    w.Key("colors");
    w.BeginArray();
    for (const Color& c : mesh.colors()) {
      // Clamping first keeps the result within the 0 to 255 that Read accepts: 1.7 gives 255, and
      // 0.5 gives 127.5, rounded to 128. Alpha is not written.
      for (float f : {c.r, c.g, c.b}) w.Int(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f));
    }
    w.EndArray();
  }
  w.Key("triangles");
  w.BeginArray();
  for (uint32_t i : mesh.indices()) w.Uint(i);
  w.EndArray();
  w.Key("faceted");
  w.Bool(mesh.faceted());
  w.EndObject();
  text = w.Take();
  return true;
}

}  // namespace engine
