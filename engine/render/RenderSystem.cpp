/*
 * Runs the drawing part of a frame. OnRender collects the cameras that asked for a picture, draws
 * those with a target texture, then draws the active cameras, the overlay on top, and swaps the
 * window. Every camera goes through one shared plan, rebuilt just before the renderer reads it, so
 * a plan holds only until the next camera. With an offscreen window the screen is a framebuffer
 * owned here, copied to the window before the swap and left intact for ReadPixels.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/GlApi.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderSceneTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

namespace engine {

RenderSystem::RenderSystem() { RegisterRenderSceneTypes(); }

RenderSystem::RenderSystem(std::unique_ptr<Window> window) : _window(std::move(window)) {
  RegisterRenderSceneTypes();
  _device = std::make_unique<GlDevice>(_window->gles());
  _renderer = std::make_unique<SceneRenderer>(*_device);
}

// GL names are deleted while the window still exists, and the renderer goes before the device
// because it holds a reference to it.
RenderSystem::~RenderSystem() {
  if (_screenFramebuffer) {
    glDeleteFramebuffers(1, &_screenFramebuffer);
    glDeleteRenderbuffers(1, &_screenColor);
    glDeleteRenderbuffers(1, &_screenDepth);
  }
  _renderer.reset();
  _device.reset();
  _window.reset();
}

RenderSystem* RenderSystem::Current() {
  return Engine::Running() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::OnFrameBegin() { _overlay.Clear(); }

// The returned reference is the shared plan: the next camera drawn or planned overwrites it. With
// no main camera it still holds whatever was built last.
const FramePlan& RenderSystem::PlanMainCamera() {
  if (Camera* main = Camera::Main()) _plan.Build(*main, true);
  return _plan;
}

void RenderSystem::EnsureScreenTarget() {
  const int w = _window->drawableWidth(), h = _window->drawableHeight();
  // A visible window's own back buffer is the screen (framebuffer 0): no second screenful.
  if (!_window->offscreen() || (_screenFramebuffer && w == _screenWidth && h == _screenHeight)) {
    _screenWidth = w;
    _screenHeight = h;
    return;
  }
  if (!_screenFramebuffer) {
    glGenFramebuffers(1, &_screenFramebuffer);
    glGenRenderbuffers(1, &_screenColor);
    glGenRenderbuffers(1, &_screenDepth);
  }
  // A resize reuses the same names and only replaces their storage, so the framebuffer id stays
  // valid.
  _screenWidth = w;
  _screenHeight = h;
  glBindRenderbuffer(GL_RENDERBUFFER, _screenColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, _screenDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _screenColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _screenDepth);
}

void RenderSystem::DrawCamera(Camera& camera) {
  // Only the cameras drawing the world for the player pay for shadows; pictures skip them.
  const bool toTexture = camera.targetTexture() != nullptr;
  _plan.Build(camera, !toTexture);
  if (toTexture) {
    RenderTexture& target = *camera.targetTexture();
    _device->BindTarget(target);
    _renderer->DrawCamera(camera, _plan, target.width(), target.height());
    ++target._renderCount;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    _renderer->DrawCamera(camera, _plan, _screenWidth, _screenHeight);
  }
  ++_stats.cameras;
}

void RenderSystem::OnRender() {
  _cameras.clear();
  // Requests are taken before the early return, so they do not pile up while there is no renderer
  // or drawing is switched off.
  Camera::TakeRenderRequests(_cameras);
  if (!_renderer || !_drawing) return;

  _renderer->ResetStats();
  _stats = {};
  EnsureScreenTarget();
  // Requested pictures first, so the screen can show them this very frame.
  for (Camera* camera : _cameras) {
    if (camera->targetTexture()) DrawCamera(*camera);
  }
  _cameras.assign(Camera::ActiveCameras().begin(), Camera::ActiveCameras().end());
  // Depths 0 (screen), 5 (texture) and -1 (screen) are drawn as 5, -1, 0. Being stable, the sort
  // keeps cameras of equal depth in their listed order.
  std::stable_sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
    if (at != bt) return at;  // pictures before the screen
    return a->depth() < b->depth();
  });
  const bool anyOnScreen =
      std::any_of(_cameras.begin(), _cameras.end(), [](const Camera* c) { return !c->targetTexture(); });
  // With no camera on the screen nothing else would clear it, and the overlay would pile up over
  // the previous frame.
  if (!anyOnScreen) {
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    _renderer->Clear(Color::Black(), _screenWidth, _screenHeight);
  }
  for (Camera* camera : _cameras) DrawCamera(*camera);

  glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
  _renderer->DrawOverlay(_overlay, _screenWidth, _screenHeight);

  if (_screenFramebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screenFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _screenWidth, _screenHeight, 0, 0, _screenWidth, _screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  _window->SwapBuffers();

  // Copied after the overlay so that its draw calls are counted too.
  const SceneRenderer::Stats& s = _renderer->stats();
  _stats.drawCalls = s.drawCalls;
  _stats.instances = s.instances;
  _stats.particles = s.particles;
}

void RenderSystem::FinishDrawing() const {
  if (_renderer) glFinish();
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!_renderer || !_screenFramebuffer) return false;
  width = _screenWidth;
  height = _screenHeight;
  // Widening before the multiplication keeps large sizes from overflowing int; 640 by 480 gives
  // 1,228,800 bytes.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _screenFramebuffer);
  // Rows must be packed tightly: with an alignment of 8, a 3 pixel row of 12 bytes would be padded
  // to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace engine
