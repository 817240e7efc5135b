#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Material;
class Mesh;
template <class C>
class ComponentFields;

enum class ShadowCasting {
  Off,
  On,
  ShadowsOnly  // invisible, yet still casts its shadow (a grotto ceiling)
};

// Draws a mesh at its object's transform, sub-mesh i with material i.
// Materials are shared between renderers until material()/materials() asks for this renderer's
// own copies, which later changes then touch alone.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  // A copy shares the original's materials until it asks for its own.
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;
  static void Describe(ComponentFields<MeshRenderer>& f);

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  // The first material, null when there is none.
  Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  std::span<const std::shared_ptr<Material>> sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of the first material (made on first use); null without materials.
  Material* material();
  // This renderer's own copies of every material.
  std::span<const std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

  ShadowCasting shadowCasting() const { return _shadowCasting; }
  void SetShadowCasting(ShadowCasting mode) { _shadowCasting = mode; }

  // Every renderer that is enabled on an active object, in no particular order.
  static std::span<MeshRenderer* const> ActiveRenderers();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeOwn(size_t index);

  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<bool> _owned;  // which of _materials are this renderer's own copies
  ShadowCasting _shadowCasting = ShadowCasting::On;
  int _activeIndex = -1;
};

}  // namespace engine
