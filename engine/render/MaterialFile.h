#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material;

// Materials as JSON files under assets/Materials/, loaded with Resources::Load<Material>:
//   {"color": [0.55, 0.35, 0.2, 1], "transparent": false, "unlit": false, "flatShading": true,
//    "castShadows": true, "doubleSided": false,
//    "textures": [{"property": "_MainTex", "texture": "Textures/Bark", "offset": [0, 0], "scale": [2, 2]}]}
// Every member is optional; textures are .png files by resource path. Anything unknown refuses
// the file, so a typo never silently gives a plain white material.
//
// A generator writes the file first (Write, then its own file output), loads it back by path
// and assigns what Load returned: scene files can only name materials that were loaded by path.
class MaterialFile {
 public:
  // Null with a message naming `where` and the member when the text is not a material.
  static std::shared_ptr<Material> Read(std::string_view text, const std::string& where, std::string& error);
  // False with a message when a texture was not loaded by path (a file could not name it).
  static bool Write(const Material& material, std::string& text, std::string& error);
};

}  // namespace engine
