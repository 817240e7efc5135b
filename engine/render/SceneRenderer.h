#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

class Camera;
class FramePlan;
class GlDevice;
class ScreenOverlay;

// Draws planned frames with GL: the shadow map, the sky, opaque batches, particles, transparent
// batches, and the screen overlay on top. Owns its programs and streaming buffers.
class SceneRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
  };

  explicit SceneRenderer(GlDevice& device);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Into the bound framebuffer of that size.
  void DrawCamera(const Camera& camera, const FramePlan& plan, int width, int height);
  void DrawOverlay(const ScreenOverlay& overlay, int width, int height);
  // Fills the bound framebuffer with one colour (no camera draws to the screen).
  void Clear(Color color, int width, int height);

  const Stats& stats() const { return _stats; }
  void ResetStats() { _stats = {}; }

 private:
  struct Programs;
  struct LitProgram;
  // The lit program for that combination of features, compiled the first time one is drawn.
  LitProgram& Lit(unsigned features);
  // Binds it, giving it this camera draw's light, fog and matrices if it lacks them.
  void Use(LitProgram& program, const FramePlan& plan);
  void DrawShadowMap(const FramePlan& plan);
  void DrawSky(const Camera& camera, const FramePlan& plan);
  void DrawBatches(const FramePlan& plan, bool transparent);
  void DrawParticles(const FramePlan& plan);
  void Stream(unsigned buffer, const void* data, size_t bytes, size_t& capacity);

  GlDevice& _device;
  Programs* _programs;
  unsigned _instanceBuffer = 0;
  size_t _instanceCapacity = 0;
  unsigned _shadowInstanceBuffer = 0;
  size_t _shadowInstanceCapacity = 0;
  unsigned _particleArray = 0;
  unsigned _particleBuffer = 0;
  size_t _particleCapacity = 0;
  unsigned _overlayArray = 0;
  unsigned _overlayBuffer = 0;
  size_t _overlayCapacity = 0;
  unsigned _emptyArray = 0;  // for draws made from gl_VertexID alone
  unsigned _shadowMap = 0;
  unsigned _shadowFramebuffer = 0;
  int _shadowMapSize = 0;
  uint64_t _shadowSignature = 0;  // of the casters the shadow map holds
  uint64_t _cameraDraw = 0;       // counts camera draws, so each lit program is given their uniforms once
  Stats _stats;
};

}  // namespace engine
