/*
 * Holds a renderer's mesh and materials, and keeps a global list of the enabled renderers.
 * Materials start out shared; material() and materials() replace them in place with clones, and a
 * flag per slot keeps a second call from cloning again. A renderer remembers its place in the
 * global list, so leaving it needs no search.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
std::vector<MeshRenderer*> g_active;
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : _mesh(std::move(mesh)) {
  if (material) SetSharedMaterial(std::move(material));
}

// The flags start false even where the original owns its clone, and _activeIndex stays -1, so the
// copy is unlisted until its own OnEnable.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      _mesh(other._mesh),
      _materials(other._materials),
      _owned(other._materials.size(), false),
      _shadowCasting(other._shadowCasting) {}

MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
    _owned.push_back(false);
  } else {
    _materials[0] = std::move(material);
    _owned[0] = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  _owned.assign(_materials.size(), false);
}

void MeshRenderer::MakeOwn(size_t index) {
  // Scene files set the materials without the flags.
  if (_owned.size() != _materials.size()) _owned.resize(_materials.size(), false);
  // Null slots stay null. The caller must pass an index below the material count.
  if (_owned[index] || !_materials[index]) return;
  _materials[index] = _materials[index]->Clone();
  _owned[index] = true;
}

Material* MeshRenderer::material() {
  if (_materials.empty()) return nullptr;
  MakeOwn(0);
  return _materials[0].get();
}

std::span<const std::shared_ptr<Material>> MeshRenderer::materials() {
  for (size_t i = 0; i < _materials.size(); ++i) MakeOwn(i);
  return _materials;
}

// The span looks into g_active, so enabling or disabling a renderer during a walk can invalidate
// or reorder it.
std::span<MeshRenderer* const> MeshRenderer::ActiveRenderers() { return g_active; }

void MeshRenderer::OnEnable() {
  if (_activeIndex >= 0) return;
  _activeIndex = static_cast<int>(g_active.size());
  g_active.push_back(this);
}

// The last entry fills the gap: removing A from A, B, C leaves C, B. When this is itself the last
// entry, the closing -1 must come after the index write.
void MeshRenderer::OnDisable() {
  if (_activeIndex < 0) return;
  MeshRenderer* last = g_active.back();
  g_active[static_cast<size_t>(_activeIndex)] = last;
  last->_activeIndex = _activeIndex;
  g_active.pop_back();
  _activeIndex = -1;
}

void MeshRenderer::Describe(ComponentFields<MeshRenderer>& f) {
  f.Field("mesh", &MeshRenderer::_mesh)
      .Field("materials", &MeshRenderer::_materials)
      .Field("shadowCasting", &MeshRenderer::_shadowCasting);
}

}  // namespace engine
