#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Texture;

// How a surface looks: a colour, optionally a texture, lit by the sun and ambient light.
// Texture properties are found by name ("_MainTex", "_WaterTexture"); each has its own offset and
// scale. The first texture property that holds a texture is the one drawn.
class Material {
 public:
  static constexpr std::string_view MAIN_TEXTURE = "_MainTex";

  Material() = default;
  explicit Material(Color color) : _color(color) {}
  // A copy of this material that can be changed on its own.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }

  // Setting a property that does not exist yet creates it.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  Texture* GetTexture(std::string_view property) const;
  Texture* mainTexture() const { return GetTexture(MAIN_TEXTURE); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
  bool HasProperty(std::string_view property) const { return Find(property) != nullptr; }
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);
  Vector2 GetTextureScale(std::string_view property) const;

  // The texture drawn and its placement; null when the material is plain colour.
  struct TextureSlot {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vector2 offset;
    Vector2 scale = Vector2::One();
  };
  const TextureSlot* DrawnTexture() const;

  // Transparent materials blend by the colour's alpha and draw after opaque ones, far to near.
  bool transparent() const { return _transparent; }
  void SetTransparent(bool transparent) { _transparent = transparent; }
  bool castShadows() const { return _castShadows; }
  void SetCastShadows(bool cast) { _castShadows = cast; }
  // Unlit surfaces ignore the sun and shadows (water glints, glowing crystals).
  bool unlit() const { return _unlit; }
  void SetUnlit(bool unlit) { _unlit = unlit; }
  // Normals from the triangle itself, for faceted terrain built with shared vertices.
  bool flatShading() const { return _flatShading; }
  void SetFlatShading(bool flat) { _flatShading = flat; }
  bool doubleSided() const { return _doubleSided; }
  void SetDoubleSided(bool doubleSided) { _doubleSided = doubleSided; }
  // Ripples drift over the surface with time (water, lava).
  bool waves() const { return _waves; }
  void SetWaves(bool waves) { _waves = waves; }
  // A patchwork of lighter and darker triangles across the surface, as low-poly ground has: the
  // spread of the brightness, 0 for none.
  float variation() const { return _variation; }
  void SetVariation(float variation) { _variation = variation; }

 private:
  friend class MaterialFile;

  TextureSlot* Find(std::string_view property);
  const TextureSlot* Find(std::string_view property) const;
  TextureSlot& FindOrAdd(std::string_view property);

  Color _color = Color::White();
  std::vector<TextureSlot> _textures;
  bool _transparent = false;
  bool _castShadows = true;
  bool _unlit = false;
  bool _flatShading = false;
  bool _doubleSided = false;
  bool _waves = false;
  float _variation = 0.0f;
};

}  // namespace engine
