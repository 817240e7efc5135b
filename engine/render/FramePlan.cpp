#include "engine/render/FramePlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Objects whose bounding sphere spans fewer pixels than this (in radius) draw their stand-in.
constexpr float STAND_IN_PIXELS = 18.0f;

// Shadows fall on the ground plane and what stands on it; the box reaches a little past what
// the camera sees, and far towards the sun for casters out of view.
constexpr float SHADOW_GROUND = 0.0f;
constexpr float SHADOW_MARGIN = 4.0f;
constexpr float SHADOW_CASTER_REACH = 60.0f;

// A float's bits (std::bit_cast where every standard library has it; the browser build's lacks it).
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull; }

// The added half rounds to the nearest step: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void FramePlan::PlanLight(const Camera& camera, bool withShadows) {
  const Light* sun = Light::Sun();
  _lightDirection = sun ? sun->transform()->forward() : Vector3{0.35f, -0.8f, 0.45f}.Normalized();
  // Linear light: the authored colour squared, as the lit shader squares surface colours.
  const Color sunColor = sun ? sun->color() : Color::FromBytes(255, 244, 214);
  _lightColor = sunColor * sunColor * (sun ? sun->intensity() : 1.0f);
  _shadow.enabled = withShadows && (!sun || sun->shadows());
  _shadow.strength = sun ? sun->shadowStrength() : 0.6f;
  if (!_shadow.enabled) return;

  const RenderSettings& settings = RenderSettings::Current();
  _shadowView = Matrix4x4::View(Vector3::Zero(), Quaternion::LookRotation(_lightDirection));
  // The sun's box covers the ground the camera sees, up to the shadow distance, so the map's
  // texels go where a shadow can be seen rather than to a circle around the focus.
  const Transform& eye = *camera.transform();
  Vector3 low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
  auto include = [&](Vector3 world) {
    const Vector3 p = _shadowView.MultiplyPoint3x4(world);
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  };
  const float reach = settings.shadowDistance;
  if (camera.orthographic()) {
    const float h = camera.orthographicSize(), w = h * camera.aspect();
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        const Vector3 corner = eye.position() + eye.right() * (sx * w) + eye.up() * (sy * h);
        include(corner);
        include(corner + eye.forward() * std::min(reach, camera.farClipPlane()));
      }
    }
  } else {
    const float ty = std::tan(camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f), tx = ty * camera.aspect();
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        const Vector3 ray = (eye.forward() + eye.right() * (sx * tx) + eye.up() * (sy * ty)).Normalized();
        float t = std::min(reach, camera.farClipPlane());
        // A ray that goes down ends where it meets the ground.
        if (ray.y < -1e-3f) t = std::clamp((eye.position().y - SHADOW_GROUND) / -ray.y, camera.nearClipPlane(), t);
        include(eye.position() + ray * camera.nearClipPlane());
        include(eye.position() + ray * t);
      }
    }
  }
  // Whole texels and whole units: shadow edges stay still while the camera glides.
  const float size = static_cast<float>(settings.shadowMapSize);
  _shadowHalf = {std::ceil(0.5f * (high.x - low.x) + SHADOW_MARGIN),
                 std::ceil(0.5f * (high.y - low.y) + SHADOW_MARGIN)};
  Vector3 f{0.5f * (low.x + high.x), 0.5f * (low.y + high.y), high.z};
  const float texelX = 2.0f * _shadowHalf.x / size, texelY = 2.0f * _shadowHalf.y / size;
  f.x = std::floor(f.x / texelX) * texelX;
  f.y = std::floor(f.y / texelY) * texelY;
  const Matrix4x4 projection =
      Matrix4x4::Orthographic(f.x - _shadowHalf.x, f.x + _shadowHalf.x, f.y - _shadowHalf.y, f.y + _shadowHalf.y,
                              low.z - SHADOW_CASTER_REACH, f.z + SHADOW_MARGIN);
  _shadow.viewProjection = projection * _shadowView;
  _shadowFocus = f;
}

void FramePlan::Build(const Camera& camera, bool withShadows) {
  _items.clear();
  _transparentItems.clear();
  _shadowItems.clear();
  _matrices.clear();
  _visibleRenderers = 0;

  const Transform& eye = *camera.transform();
  _cameraPosition = eye.position();
  _cameraRight = eye.right();
  _cameraUp = eye.up();
  const Vector3 forward = eye.forward();
  _viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  // Pixels covered by one world unit: at any distance for orthographic cameras, at distance 1
  // for perspective ones.
  _orthographic = camera.orthographic();
  _pixelsPerUnit = _orthographic ? static_cast<float>(camera.pixelHeight()) / (2.0f * camera.orthographicSize())
                                 : static_cast<float>(camera.pixelHeight()) * 0.5f /
                                       std::tan(camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f);
  const Frustum frustum(_viewProjection);
  PlanLight(camera, withShadows);
  uint64_t signature = 0;
  for (int i = 0; i < 16; ++i) signature = Mix(signature, Bits(_shadow.viewProjection.m[i]));

  const uint32_t mask = camera.cullingMask();
  for (MeshRenderer* renderer : MeshRenderer::ActiveRenderers()) {
    const Mesh* mesh = renderer->mesh().get();
    if (!mesh || mesh->indices().empty()) continue;
    const int layer = renderer->gameObject()->layer();
    if (!(mask & (1u << layer))) continue;

    const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
    const Vector3 center = model.MultiplyPoint3x4(mesh->boundsCenter());
    const float radius = mesh->boundsRadius() * model.MaxAxisScale();
    const bool visible = renderer->shadowCasting() != ShadowCasting::ShadowsOnly &&
                         Vector3::Distance(center, _cameraPosition) <= camera.CullDistance(layer) &&
                         frustum.SeesSphere(center, radius);
    bool casts = _shadow.enabled && renderer->shadowCasting() != ShadowCasting::Off;
    if (casts) {
      const Vector3 p = _shadowView.MultiplyPoint3x4(center);
      casts = std::fabs(p.x - _shadowFocus.x) <= _shadowHalf.x + radius &&
              std::fabs(p.y - _shadowFocus.y) <= _shadowHalf.y + radius &&
              p.z <= _shadowFocus.z + SHADOW_MARGIN + radius;
    }
    if (casts) {
      // What the shadow map shows changes only when a caster comes, goes or moves.
      signature = Mix(Mix(Mix(signature, reinterpret_cast<uintptr_t>(renderer)), renderer->transform()->changeCount()),
                      reinterpret_cast<uintptr_t>(mesh));
    }
    if (!visible && !casts) continue;

    const auto matrix = static_cast<uint32_t>(_matrices.size() / 16);
    _matrices.insert(_matrices.end(), model.m, model.m + 16);
    if (visible) ++_visibleRenderers;
    const float depth = Vector3::Dot(center - _cameraPosition, forward);
    // Small on screen: the coarse stand-in looks the same and costs a fraction of the triangles.
    const Mesh* standIn = mesh->standIn().get();
    const float pixels = radius * _pixelsPerUnit / (_orthographic ? 1.0f : std::max(depth, 1e-3f));
    const bool coarse = standIn && pixels < STAND_IN_PIXELS;
    const Mesh* drawn = coarse ? standIn : mesh;
    const Mesh* shadowMesh = standIn ? standIn : mesh;
    const auto materials = renderer->sharedMaterials();
    const size_t count = std::min(materials.size(), mesh->subMeshes().size());
    for (size_t s = 0; s < count; ++s) {
      const Material* material = materials[s].get();
      if (!material) continue;
      const auto sub = static_cast<uint32_t>(s);
      if (visible) {
        (material->transparent() ? _transparentItems : _items)
            .push_back({material, drawn, sub, depth, depth + radius, matrix});
      }
      if (casts && material->castShadows() && !material->transparent()) {
        _shadowItems.push_back({material, shadowMesh, sub, depth, depth + radius, matrix});
      }
    }
  }

  auto byState = [](const Item& a, const Item& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.subMesh < b.subMesh;
  };
  std::sort(_items.begin(), _items.end(), byState);
  // Shadows ignore materials, so casters group by mesh alone.
  std::sort(_shadowItems.begin(), _shadowItems.end(),
            [](const Item& a, const Item& b) { return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh; });
  for (Item& item : _shadowItems) item.material = nullptr;
  std::sort(_transparentItems.begin(), _transparentItems.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  Group(_items, _opaque, _instances);
  OrderOpaqueNearFirst();
  Group(_shadowItems, _shadowBatches, _shadowInstances);
  // Transparent batches go after the opaque instances in the same buffer.
  std::vector<float>& instances = _instances;
  _transparent.clear();
  for (const Item& item : _transparentItems) {
    const float* m = &_matrices[static_cast<size_t>(item.matrix) * 16];
    if (!_transparent.empty()) {
      Batch& last = _transparent.back();
      if (last.mesh == item.mesh && last.material == item.material && last.subMesh == item.subMesh) {
        instances.insert(instances.end(), m, m + 16);
        ++last.instanceCount;
        continue;
      }
    }
    _transparent.push_back({item.mesh, item.material, item.subMesh, static_cast<uint32_t>(instances.size() / 16), 1});
    instances.insert(instances.end(), m, m + 16);
  }
  _shadow.signature = Mix(signature, _shadowItems.size());
  PlanParticles(camera);
}

// Expects items already sorted, since it compares each one only with the last batch. It clears
// both outputs first, so anything appended to them earlier is lost.
void FramePlan::Group(const std::vector<Item>& items, std::vector<Batch>& batches,
                      std::vector<float>& instances) const {
  batches.clear();
  instances.clear();
  for (const Item& item : items) {
    const float* m = &_matrices[static_cast<size_t>(item.matrix) * 16];
    if (batches.empty() || batches.back().mesh != item.mesh || batches.back().material != item.material ||
        batches.back().subMesh != item.subMesh) {
      batches.push_back({item.mesh, item.material, item.subMesh, static_cast<uint32_t>(instances.size() / 16), 0});
    }
    instances.insert(instances.end(), m, m + 16);
    ++batches.back().instanceCount;
  }
}

void FramePlan::OrderOpaqueNearFirst() {
  // What is drawn first hides what lies behind it from the depth test, so the pixels behind are
  // never shaded. Whole batches keep their instancing; the ground, whose far side is the
  // farthest of all, comes last under everything that stands on it.
  _batchOrder.clear();
  size_t item = 0;
  for (uint32_t b = 0; b < _opaque.size(); ++b) {
    float nearest = INFINITY;
    for (uint32_t i = 0; i < _opaque[b].instanceCount; ++i) nearest = std::min(nearest, _items[item++].reach);
    _batchOrder.emplace_back(nearest, b);
  }
  std::sort(_batchOrder.begin(), _batchOrder.end());
  _unordered.swap(_opaque);
  _opaque.clear();
  for (const auto& [reach, b] : _batchOrder) _opaque.push_back(_unordered[b]);
}

void FramePlan::PlanParticles(const Camera& camera) {
  _particles.clear();
  _particleBatches.clear();
  _particleOrder.clear();
  const auto systems = ParticleSystem::ActiveSystems();
  const uint32_t mask = camera.cullingMask();
  for (uint32_t i = 0; i < systems.size(); ++i) {
    const ParticleSystem& ps = *systems[i];
    if (ps.particleCount() == 0 || !(mask & (1u << ps.gameObject()->layer()))) continue;
    _particleOrder.emplace_back(ps.texture.get(), i);
  }
  // Pairs sort by texture and then by index, so systems sharing a texture fall into one batch and
  // keep their active order within it.
  std::sort(_particleOrder.begin(), _particleOrder.end());
  for (const auto& [texture, index] : _particleOrder) {
    const ParticleSystem& ps = *systems[index];
    if (_particleBatches.empty() || _particleBatches.back().texture != texture) {
      _particleBatches.push_back({texture, static_cast<uint32_t>(_particles.size()), 0});
    }
    const bool local = ps.simulationSpace == ParticleSpace::Local;
    const Matrix4x4& model = ps.transform()->localToWorldMatrix();
    for (const ParticleSystem::Particle& p : ps.particles()) {
      // Particles simulated in local space are moved to world space here; the others already hold
      // world positions.
      const Vector3 at = local ? model.MultiplyPoint3x4(p.position) : p.position;
      const Color c = ps.CurrentColor(p);
      _particles.push_back({{at.x, at.y, at.z}, ps.CurrentSize(p), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
    // Recomputed after each system, so a shared batch grows: 10 particles and then 5 more give a
    // count of 15.
    _particleBatches.back().count = static_cast<uint32_t>(_particles.size()) - _particleBatches.back().first;
  }
}

}  // namespace engine
