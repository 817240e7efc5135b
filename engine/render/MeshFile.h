#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonView;
class Mesh;

// Made meshes as JSON files under assets/Meshes/, loaded with Resources::Load<Mesh> like the
// one-line primitive descriptors:
//   {"vertices": [x, y, z, ...], "colors": [r, g, b, ...], "triangles": [a, b, c, ...], "faceted": true}
// Colours are bytes per vertex (optional, white when absent); triangles wind clockwise seen from
// outside, three vertex indices each. Anything unknown or out of range refuses the file.
//
// A generator writes the file, loads it back by path and assigns what Load returned, so scene
// files (a MeshRenderer's or a MeshCollider's "mesh") can name it.
class MeshFile {
 public:
  // Null with a message naming `where` and the member when the text is not a mesh.
  static std::shared_ptr<Mesh> Read(std::string_view text, const std::string& where, std::string& error);
  static std::shared_ptr<Mesh> Read(const JsonView& root, const std::string& where, std::string& error);
  // One sub-mesh only: more have no form in the file yet, so they give false and a message.
  static bool Write(const Mesh& mesh, std::string& text, std::string& error);
};

}  // namespace engine
