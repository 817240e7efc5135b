/*
 * Turns a prepared FramePlan into GL calls for one camera, and draws the 2D overlay. DrawCamera
 * refreshes the shadow map if needed, clears the target, uploads the instances once, then draws
 * opaque batches, sky, particles and transparent batches in that order. Lit shaders are compiled
 * per combination of features when a batch first needs one, and they keep their per-camera
 * uniforms until the camera draw number changes. GL state carries over between the steps, so each
 * step sets what it depends on or relies on what DrawCamera set just before.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine {

// One compiled variant of the lit shader and its uniform locations. A uniform the variant does not
// use has location -1, which glUniform calls ignore, so callers can set every value without
// checking the features.
struct SceneRenderer::LitProgram {
  GLuint id = 0;  // 0 until a draw first needs this combination of features
  GLint viewProjection, shadowMatrix, texTransform, color, texture, shadowMap, lightDirection, lightColor, ambientSky,
      ambientGround, fogColor, fog, cameraPosition, shadowStrength, time, variation;
  uint64_t cameraDraw = 0;  // the camera draw whose uniforms it holds
};

// The lit array is indexed directly by the feature bits, so it must have a slot for each value
// those bits can form.
struct SceneRenderer::Programs {
  LitProgram lit[shaders::LIT_VARIANTS];
  struct Shadow {
    GLuint id;
    GLint viewProjection;
  } shadow;
  struct Particle {
    GLuint id;
    GLint viewProjection, right, up, texture, textured, fogColor, fog, cameraPosition;
  } particle;
  struct Sky {
    GLuint id;
    GLint inverseViewProjection, cameraPosition, top, horizon;
  } sky;
  struct Overlay {
    GLuint id;
    GLint screen, texture;
  } overlay[2];  // textured, plain colour
};

namespace {

// Ripples restart every ten minutes, a jump nobody watching a river notices.
constexpr double WAVE_PERIOD = 600.0;

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
// Light the lit shader adds in linear terms: authored colours squared.
void SetLinear3(GLint location, Color c) { SetColor3(location, c * c); }
void SetVector3(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
// The matrix is handed over untransposed, so its sixteen floats must already be in column-major
// order.
void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }

// The sky shader shows the horizon colour wherever a view ray points level or down. Rays meet the
// far plane at points that move linearly across the screen, so when no corner's ray points up,
// none does and the sky is one colour.
bool SeesAboveHorizon(const Matrix4x4& inverseViewProjection, Vector3 eye) {
  // The corners are unprojected at depth 1, the far plane, and their heights compared with the
  // eye's. With the eye at height 5, a corner at 5.2 means the sky is in view, while corners at 5
  // or lower do not.
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      if (inverseViewProjection.MultiplyPoint({x, y, 1.0f}).y > eye.y) return true;
    }
  }
  return false;
}

// Packs start, end and an on/off flag into one vector: the default settings give (60, 160, 1), and
// switching fog off changes only the last number to 0.
void SetFog(GLint fogColor, GLint fog) {
  const RenderSettings& s = RenderSettings::Current();
  SetColor3(fogColor, s.fogColor);
  glUniform3f(fog, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
}

}  // namespace

// Needs a current GL context. The shadow, particle, sky and overlay programs are built here at
// once; the lit variants wait for Lit, so combinations no material uses cost nothing.
SceneRenderer::SceneRenderer(GlDevice& device) : _device(device), _programs(new Programs{}) {
  Programs& p = *_programs;
  auto loc = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  const GLuint shadow = device.CompileProgram("shadow", shaders::SHADOW_VERTEX, shaders::SHADOW_FRAGMENT);
  p.shadow = {shadow, loc(shadow, "uViewProjection")};
  const GLuint particle = device.CompileProgram("particle", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT);
  p.particle = {particle,
                loc(particle, "uViewProjection"),
                loc(particle, "uRight"),
                loc(particle, "uUp"),
                loc(particle, "uTexture"),
                loc(particle, "uTextured"),
                loc(particle, "uFogColor"),
                loc(particle, "uFog"),
                loc(particle, "uCameraPosition")};
  const GLuint sky = device.CompileProgram("sky", shaders::SKY_VERTEX, shaders::SKY_FRAGMENT);
  p.sky = {sky, loc(sky, "uInverseViewProjection"), loc(sky, "uCameraPosition"), loc(sky, "uTop"),
           loc(sky, "uHorizon")};
  // Slot 0 is the textured program and slot 1 the plain one; DrawOverlay picks by the same rule.
  for (const bool textured : {true, false}) {
    const std::string defines = textured ? "#define TEXTURED\n" : "";
    const GLuint overlay =
        device.CompileProgram("overlay", shaders::OVERLAY_VERTEX, defines + std::string(shaders::OVERLAY_FRAGMENT));
    p.overlay[textured ? 0 : 1] = {overlay, loc(overlay, "uScreen"), loc(overlay, "uTexture")};
  }

  glGenBuffers(1, &_instanceBuffer);
  glGenBuffers(1, &_shadowInstanceBuffer);
  // Holds no attributes. A core profile refuses to draw without a bound vertex array, even when
  // the shader reads no vertex data.
  glGenVertexArrays(1, &_emptyArray);

  glGenVertexArrays(1, &_particleArray);
  glGenBuffers(1, &_particleBuffer);
  glBindVertexArray(_particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
  constexpr GLsizei PARTICLE_STRIDE = sizeof(FramePlan::ParticleInstance);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, PARTICLE_STRIDE, nullptr);
  // A divisor of 1 advances the attribute once per instance, so the four corners of a particle's
  // quad all read the same record.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  // Normalized bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, PARTICLE_STRIDE,
                        reinterpret_cast<void*>(offsetof(FramePlan::ParticleInstance, color)));
  glVertexAttribDivisor(1, 1);

  glGenVertexArrays(1, &_overlayArray);
  glGenBuffers(1, &_overlayBuffer);
  glBindVertexArray(_overlayArray);
  glBindBuffer(GL_ARRAY_BUFFER, _overlayBuffer);
  constexpr GLsizei OVERLAY_STRIDE = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, OVERLAY_STRIDE, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, OVERLAY_STRIDE, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, OVERLAY_STRIDE,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, rgba)));
  glBindVertexArray(0);

  glGenTextures(1, &_shadowMap);
  glGenFramebuffers(1, &_shadowFramebuffer);
}

// Must run while the GL context is still alive, which RenderSystem ensures by resetting the
// renderer before the window. Lit slots that no draw needed still have id 0 and are skipped.
SceneRenderer::~SceneRenderer() {
  Programs& p = *_programs;
  for (const LitProgram& lit : p.lit) {
    if (lit.id) glDeleteProgram(lit.id);
  }
  for (GLuint program : {p.shadow.id, p.particle.id, p.sky.id, p.overlay[0].id, p.overlay[1].id}) {
    glDeleteProgram(program);
  }
  for (GLuint buffer : {_instanceBuffer, _shadowInstanceBuffer, _particleBuffer, _overlayBuffer}) {
    glDeleteBuffers(1, &buffer);
  }
  for (GLuint array : {_emptyArray, _particleArray, _overlayArray}) glDeleteVertexArrays(1, &array);
  glDeleteTextures(1, &_shadowMap);
  glDeleteFramebuffers(1, &_shadowFramebuffer);
  delete _programs;
}

// Replaces the buffer's contents, growing its capacity by half more than asked so that slowly
// rising sizes do not reallocate at a new size each frame. With a capacity of 8192, a request for
// 10000 bytes raises it to 15000, and a later 12000 fits. Capacity does not shrink, and the buffer
// stays bound to GL_ARRAY_BUFFER.
void SceneRenderer::Stream(unsigned buffer, const void* data, size_t bytes, size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) capacity = std::max(bytes + bytes / 2, size_t{4096});
  // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Clears whatever framebuffer the caller has bound. glClear obeys the scissor box and the depth
// mask, so both are reset first or parts of the target could keep old contents.
void SceneRenderer::Clear(Color color, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Leaves the shadow framebuffer bound and the viewport at the map's size when it draws; DrawCamera
// restores both afterwards.
void SceneRenderer::DrawShadowMap(const FramePlan& plan) {
  const int size = RenderSettings::Current().shadowMapSize;
  if (size != _shadowMapSize) {
    _shadowMapSize = size;
    // New storage has no usable contents, so the remembered signature is dropped to force a redraw
    // below.
    _shadowSignature = 0;
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling the map then returns the result of a depth comparison instead of the depth itself,
    // and linear filtering blends the results of neighbouring texels, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only; without this, some GL versions treat it as incomplete for
    // lack of a colour attachment.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  // The map from an earlier frame still holds when nothing that casts moved.
  if (plan.shadow().signature == _shadowSignature && _shadowSignature != 0) return;
  // A signature of 0 means no reusable map, so a plan that carries 0 is drawn again every time.
  _shadowSignature = plan.shadow().signature;
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // Casters draw their back faces into the map, which keeps lit faces free of self-shadowing.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glUseProgram(_programs->shadow.id);
  SetMatrix(_programs->shadow.viewProjection, plan.shadow().viewProjection);
  const auto& instances = plan.shadowInstances();
  Stream(_shadowInstanceBuffer, instances.data(), instances.size() * sizeof(float), _shadowInstanceCapacity);
  for (const FramePlan::Batch& b : plan.shadowCasters()) {
    // An instance takes 64 bytes, sixteen floats, so a batch starting at instance 10 reads from
    // byte 640. Indices are four bytes each, so a submesh starting at index 36 begins at byte 144.
    _device.BindMesh(*b.mesh, _shadowInstanceBuffer, size_t{b.firstInstance} * 64);
    const Mesh::SubMesh& sub = b.mesh->subMeshes()[b.subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(size_t{sub.firstIndex} * 4), static_cast<GLsizei>(b.instanceCount));
    ++_stats.drawCalls;
  }
  glCullFace(GL_BACK);
}

// Runs after the opaque batches, so the depth test can reject sky pixels they already cover.
void SceneRenderer::DrawSky(const Camera& camera, const FramePlan& plan) {
  const RenderSettings& s = RenderSettings::Current();
  const Matrix4x4 inverseViewProjection = plan.viewProjection().Inverse();
  // The clear gave the horizon colour; a view of only the ground needs nothing more.
  if (!SeesAboveHorizon(inverseViewProjection, camera.transform()->position())) return;
  glEnable(GL_DEPTH_TEST);
  // A fragment exactly at the cleared depth of 1 passes this test; GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(_programs->sky.id);
  SetMatrix(_programs->sky.inverseViewProjection, inverseViewProjection);
  SetVector3(_programs->sky.cameraPosition, camera.transform()->position());
  SetColor3(_programs->sky.top, s.skyTop);
  SetColor3(_programs->sky.horizon, s.skyHorizon);
  glBindVertexArray(_emptyArray);
  // Three vertices with no buffer behind them: the vertex shader has to work out their positions
  // by itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_stats.drawCalls;
}

// Returns the program for a set of feature bits, compiling it on first use and keeping it until
// the renderer is destroyed. The first batch with a new combination therefore pays for a compile
// in the middle of a frame.
SceneRenderer::LitProgram& SceneRenderer::Lit(unsigned features) {
  LitProgram& p = _programs->lit[features];
  if (p.id) return p;
  const std::string defines = shaders::LitDefines(features);
  const GLuint id = _device.CompileProgram("lit", defines + std::string(shaders::LIT_VERTEX),
                                           defines + std::string(shaders::LIT_FRAGMENT));
  auto loc = [id](const char* name) { return glGetUniformLocation(id, name); };
  // The values are assigned by position, so this list must follow the order of the fields in
  // LitProgram.
  p = {id,
       loc("uViewProjection"),
       loc("uShadowMatrix"),
       loc("uTexTransform"),
       loc("uColor"),
       loc("uTexture"),
       loc("uShadowMap"),
       loc("uLightDirection"),
       loc("uLightColor"),
       loc("uAmbientSky"),
       loc("uAmbientGround"),
       loc("uFogColor"),
       loc("uFog"),
       loc("uCameraPosition"),
       loc("uShadowStrength"),
       loc("uTime"),
       loc("uVariation")};
  return p;
}

// GL stores uniforms in the program, so one upload per camera draw is enough. When batches
// alternate between programs A, B and A, the second use of A only binds it.
void SceneRenderer::Use(LitProgram& p, const FramePlan& plan) {
  glUseProgram(p.id);
  if (p.cameraDraw == _cameraDraw) return;
  p.cameraDraw = _cameraDraw;
  const RenderSettings& s = RenderSettings::Current();
  SetMatrix(p.viewProjection, plan.viewProjection());
  SetMatrix(p.shadowMatrix, plan.shadow().viewProjection);
  SetVector3(p.lightDirection, plan.lightDirection());
  SetColor3(p.lightColor, plan.lightColor());
  SetLinear3(p.ambientSky, s.ambientSky);
  SetLinear3(p.ambientGround, s.ambientGround);
  SetFog(p.fogColor, p.fog);
  SetVector3(p.cameraPosition, plan.cameraPosition());
  glUniform1f(p.shadowStrength, plan.shadow().strength);
  // Game time, wrapped so the ripples keep their precision over a long session.
  glUniform1f(p.time, static_cast<float>(std::fmod(Time::GameTimeDouble(), WAVE_PERIOD)));
  // Unit 0 carries the surface texture and unit 1 the shadow map, matching where DrawBatches and
  // DrawCamera bind them.
  glUniform1i(p.texture, 0);
  glUniform1i(p.shadowMap, 1);
}

// Draws either list of the plan in its given order. Blending, depth writes and the filled instance
// buffer are the caller's job.
void SceneRenderer::DrawBatches(const FramePlan& plan, bool transparent) {
  using namespace shaders;
  const unsigned frameFeatures =
      (plan.shadow().enabled ? LIT_SHADOWS : 0) | (RenderSettings::Current().fog ? LIT_FOG : 0);
  const LitProgram* bound = nullptr;
  for (const FramePlan::Batch& b : transparent ? plan.transparent() : plan.opaque()) {
    const Material& m = *b.material;
    const Material::TextureSlot* slot = m.DrawnTexture();
    // The bits choose the shader variant. A flat-shaded, textured material with shadows and fog on
    // gets SHADOWS, FOG, FLAT and TEXTURED; if it is also unlit, that becomes FOG, TEXTURED and
    // UNLIT.
    unsigned features = frameFeatures | (m.flatShading() || b.mesh->faceted() ? LIT_FLAT : 0) |
                        (m.waves() ? LIT_WAVES : 0) | (m.variation() > 0.0f ? LIT_VARIATION : 0) |
                        (slot ? LIT_TEXTURED : 0);
    // Unlit surfaces take no light, so no normals and no shadows either.
    if (m.unlit()) features = (features & ~(LIT_FLAT | LIT_SHADOWS)) | LIT_UNLIT;
    LitProgram& p = Lit(features);
    // Consecutive batches with the same features skip the program switch altogether.
    if (&p != bound) {
      Use(p, plan);
      bound = &p;
    }
    const Color c = m.color();
    // Material values are set for every batch, since the program may still hold those of the
    // previous material.
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    if (slot) {
      _device.BindTexture(*slot->texture, 0);
      glUniform4f(p.texTransform, slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y);
    }
    glUniform1f(p.variation, m.variation());
    m.doubleSided() ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    _device.BindMesh(*b.mesh, _instanceBuffer, size_t{b.firstInstance} * 64);
    const Mesh::SubMesh& sub = b.mesh->subMeshes()[b.subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(size_t{sub.firstIndex} * 4), static_cast<GLsizei>(b.instanceCount));
    ++_stats.drawCalls;
    _stats.instances += static_cast<int>(b.instanceCount);
  }
}

// Uploads all particles once, then draws each batch as a range of that buffer, one four-vertex
// strip per particle.
void SceneRenderer::DrawParticles(const FramePlan& plan) {
  const auto& particles = plan.particles();
  if (particles.empty()) return;
  const auto& p = _programs->particle;
  glUseProgram(p.id);
  SetMatrix(p.viewProjection, plan.viewProjection());
  SetVector3(p.right, plan.cameraRight());
  SetVector3(p.up, plan.cameraUp());
  SetVector3(p.cameraPosition, plan.cameraPosition());
  SetFog(p.fogColor, p.fog);
  glUniform1i(p.texture, 0);
  Stream(_particleBuffer, particles.data(), particles.size() * sizeof(FramePlan::ParticleInstance), _particleCapacity);
  glBindVertexArray(_particleArray);
  glDisable(GL_CULL_FACE);
  constexpr size_t STRIDE = sizeof(FramePlan::ParticleInstance);
  for (const FramePlan::ParticleBatch& b : plan.particleBatches()) {
    glUniform1i(p.textured, b.texture ? 1 : 0);
    if (b.texture) _device.BindTexture(*b.texture, 0);
    // Attribute pointers capture the buffer bound at the time of the call, so it is bound again
    // before they are set.
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // The draw call has no parameter for a first instance, so the pointers move instead: a batch
    // whose first is 100 starts 100 strides into the buffer.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(b.first * STRIDE));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, STRIDE,
                          reinterpret_cast<void*>(b.first * STRIDE + offsetof(FramePlan::ParticleInstance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++_stats.drawCalls;
  }
  _stats.particles += static_cast<int>(particles.size());
}

// Draws into the framebuffer bound by the caller, which must be bound before the call.
void SceneRenderer::DrawCamera(const Camera& camera, const FramePlan& plan, int width, int height) {
  // Remembered because DrawShadowMap may bind its own framebuffer.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CW);  // our front faces wind clockwise
  if (plan.shadow().enabled) DrawShadowMap(plan);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);

  switch (camera.clearFlags()) {
    case CameraClear::Skybox: {  // the sky is drawn behind the opaque scene below
      const Color horizon = RenderSettings::Current().skyHorizon;
      glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
      // Depth writes must be on for the clear to reach the depth buffer.
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::SolidColor: {
      const Color c = camera.backgroundColor();
      glClearColor(c.r, c.g, c.b, c.a);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the colours of earlier cameras but forgets their depth, so this camera's picture lands
    // on top of theirs.
    case CameraClear::DepthOnly:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing: break;
  }

  // A new number makes each lit program's stored camera uniforms stale, so Use uploads them again.
  ++_cameraDraw;
  // Bound after the shadow pass, which can bind textures itself. The lit shaders look for the map
  // on this unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  const auto& instances = plan.instances();
  // One upload serves both DrawBatches calls below, because opaque and transparent batches index
  // into the same instance data.
  Stream(_instanceBuffer, instances.data(), instances.size() * sizeof(float), _instanceCapacity);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glCullFace(GL_BACK);
  DrawBatches(plan, false);
  if (camera.clearFlags() == CameraClear::Skybox) DrawSky(camera, plan);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones in front, but write no depth, so they do
  // not cut holes in whatever is blended after them. Particles go first, so transparent batches
  // blend over them.
  glDepthMask(GL_FALSE);
  DrawParticles(plan);
  DrawBatches(plan, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Draws batches in list order without a depth test, so later ones cover earlier ones.
void SceneRenderer::DrawOverlay(const ScreenOverlay& overlay, int width, int height) {
  if (overlay.Empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Alpha has its own factors so that the target's coverage is kept: alpha 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Both programs get their uniforms up front, so the batch loop only has to switch between them.
  for (const auto& p : _programs->overlay) {
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p.texture, 0);
  }
  const auto vertices = overlay.Vertices();
  Stream(_overlayBuffer, vertices.data(), vertices.size_bytes(), _overlayCapacity);
  glBindVertexArray(_overlayArray);
  for (const ScreenOverlay::Batch& b : overlay.Batches()) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounds outward so partly covered pixels stay visible: a clip from 10.4 to 20.2 becomes 10
      // to 21, a width of 11. An inverted rectangle is held at size 0, since glScissor rejects
      // negative sizes and would leave the previous box in force.
      const int x0 = static_cast<int>(std::floor(b.clipMin.x)), y0 = static_cast<int>(std::floor(b.clipMin.y));
      const int x1 = static_cast<int>(std::ceil(b.clipMax.x)), y1 = static_cast<int>(std::ceil(b.clipMax.y));
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Plain colour needs no texture read, and when it is opaque no blending either: reading
    // back what lies under it is much of an overlay pixel's cost in a software rasterizer.
    const auto batch = vertices.subspan(static_cast<size_t>(b.firstVertex), static_cast<size_t>(b.vertexCount));
    // A single vertex with alpha below 255 is enough to turn blending on, since its transparency
    // spreads across its triangle.
    const bool opaque =
        !b.texture && std::all_of(batch.begin(), batch.end(), [](const OverlayVertex& v) { return v.rgba[3] == 255; });
    opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    glUseProgram(_programs->overlay[b.texture ? 0 : 1].id);
    if (b.texture) _device.BindTexture(*b.texture, 0);
    glDrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
    ++_stats.drawCalls;
  }
  // The scissor box also limits glBlitFramebuffer, so leaving it on would clip the copy to the
  // window in RenderSystem::OnRender.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
