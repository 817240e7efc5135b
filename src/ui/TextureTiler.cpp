/*
 * Once at start, gives the mesh renderer its own material with the main texture repeated according
 * to the object's local x and z scale.
 */
#include "src/ui/TextureTiler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace Vantor {

void TextureTiler::Describe(engine::ComponentFields<TextureTiler>& f) {
  f.Field("tileMultiplier", &TextureTiler::tileMultiplier);
}

void TextureTiler::Start() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->sharedMaterial()) return;
  std::shared_ptr<engine::Material> own = renderer->sharedMaterial()->Clone();
  const engine::Vector3 s = transform()->localScale();
  // A local scale of (4, 1, 2) with the default multiplier repeats the texture 4 by 2.
  own->SetTextureScale(engine::Material::MAIN_TEXTURE, {s.x * tileMultiplier.x, s.z * tileMultiplier.y});
  renderer->SetSharedMaterial(std::move(own));
}

}  // namespace Vantor
