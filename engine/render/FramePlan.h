#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture;

// What one camera draws this frame, worked out on the CPU: the visible renderers grouped into
// instanced batches, the shadow casters, and the particles. Built into reused buffers, so after
// the first frames it allocates nothing. Independent of GL, so it runs (and is measured) headless.
class FramePlan {
 public:
  struct Batch {
    const Mesh* mesh;
    const Material* material;
    uint32_t subMesh;
    uint32_t firstInstance;  // into instances() (or shadowInstances() for shadow batches)
    uint32_t instanceCount;
  };
  struct ParticleInstance {
    float position[3];
    float size;
    uint8_t color[4];
  };
  struct ParticleBatch {
    const Texture* texture;  // null: the soft round spot
    uint32_t first;
    uint32_t count;
  };
  struct Shadow {
    bool enabled = false;
    Matrix4x4 viewProjection;  // world to the shadow map's clip space
    float strength = 0.0f;
    uint64_t signature = 0;  // equal in two frames: the same casters in the same places
  };

  // Plans the camera's frame; the shadow volume covers the ground the camera sees.
  void Build(const Camera& camera, bool withShadows);

  const std::vector<Batch>& opaque() const { return _opaque; }
  const std::vector<Batch>& transparent() const { return _transparent; }
  const std::vector<Batch>& shadowCasters() const { return _shadowBatches; }
  // Model matrices, 16 floats each, in batch order.
  const std::vector<float>& instances() const { return _instances; }
  const std::vector<float>& shadowInstances() const { return _shadowInstances; }
  const std::vector<ParticleInstance>& particles() const { return _particles; }
  const std::vector<ParticleBatch>& particleBatches() const { return _particleBatches; }
  const Shadow& shadow() const { return _shadow; }
  Matrix4x4 viewProjection() const { return _viewProjection; }
  Vector3 cameraPosition() const { return _cameraPosition; }
  Vector3 cameraRight() const { return _cameraRight; }
  Vector3 cameraUp() const { return _cameraUp; }
  Vector3 lightDirection() const { return _lightDirection; }  // the way the light travels
  // In linear terms.
  Color lightColor() const { return _lightColor; }
  int visibleRenderers() const { return _visibleRenderers; }

 private:
  struct Item {
    const Material* material;
    const Mesh* mesh;
    uint32_t subMesh;
    float depth;
    float reach;      // depth of the far side of its bounds
    uint32_t matrix;  // into _matrices
  };
  void PlanLight(const Camera& camera, bool withShadows);
  void PlanParticles(const Camera& camera);
  // Turns sorted items into batches, merging neighbours that share mesh, sub-mesh and material.
  void Group(const std::vector<Item>& items, std::vector<Batch>& batches, std::vector<float>& instances) const;
  // Puts the opaque batches nearest first, by the nearest far side among their items.
  void OrderOpaqueNearFirst();

  std::vector<Item> _items, _transparentItems, _shadowItems;
  std::vector<float> _matrices;  // each visible renderer's model matrix, once
  std::vector<Batch> _opaque, _transparent, _shadowBatches, _unordered;
  std::vector<std::pair<float, uint32_t>> _batchOrder;
  std::vector<float> _instances, _shadowInstances;
  std::vector<ParticleInstance> _particles;
  std::vector<ParticleBatch> _particleBatches;
  std::vector<std::pair<const Texture*, uint32_t>> _particleOrder;
  Shadow _shadow;
  Matrix4x4 _viewProjection;
  Matrix4x4 _shadowView;
  Vector3 _cameraPosition, _cameraRight, _cameraUp;
  Vector3 _lightDirection;
  Color _lightColor;
  Vector3 _shadowFocus;  // in light space
  Vector2 _shadowHalf;   // half the box's width and height, in light space
  float _pixelsPerUnit = 1.0f;
  bool _orthographic = false;
  int _visibleRenderers = 0;
};

}  // namespace engine
