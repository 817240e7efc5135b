/*
 * Keeps a material's textures as a list of named slots, searched from the front. Setters go
 * through FindOrAdd and so create a slot, while getters go through Find and fall back to a default
 * without adding one. Slots stay in the order they were created, and that order decides which
 * texture is drawn.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

Material::TextureSlot* Material::Find(std::string_view property) {
  for (TextureSlot& slot : _textures) {
    if (slot.name == property) return &slot;
  }
  return nullptr;
}

const Material::TextureSlot* Material::Find(std::string_view property) const {
  for (const TextureSlot& slot : _textures) {
    if (slot.name == property) return &slot;
  }
  return nullptr;
}

// The reference holds only until the next slot is added, since the vector may then move its slots.
Material::TextureSlot& Material::FindOrAdd(std::string_view property) {
  if (TextureSlot* slot = Find(property)) return *slot;
  _textures.push_back({std::string(property), nullptr, {}, Vector2::One()});
  return _textures.back();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  FindOrAdd(property).texture = std::move(texture);
}

Texture* Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = Find(property);
  return slot ? slot->texture.get() : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) { FindOrAdd(property).offset = offset; }

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = Find(property);
  return slot ? slot->offset : Vector2::Zero();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) { FindOrAdd(property).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = Find(property);
  return slot ? slot->scale : Vector2::One();
}

// Skips slots without a texture, such as one made by SetTextureScale alone.
const Material::TextureSlot* Material::DrawnTexture() const {
  for (const TextureSlot& slot : _textures) {
    if (slot.texture) return &slot;
  }
  return nullptr;
}

}  // namespace engine
