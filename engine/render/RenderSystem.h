#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Camera;
class GlDevice;
class SceneRenderer;
class Window;

// Draws the scene each frame: every enabled camera in depth order (into its render texture or
// onto the screen), cameras asked to Render() once, then the screen overlay. Without a window
// (headless) it draws nothing, yet still empties the overlay each frame and forgets render
// requests, so the rest of the game runs the same.
class RenderSystem final : public EngineSystem {
 public:
  struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
  };

  // Headless.
  RenderSystem();
  // Draws into window; throws std::runtime_error when the GL programs cannot be built.
  explicit RenderSystem(std::unique_ptr<Window> window);
  ~RenderSystem() override;

  // The running engine's render system, or null.
  static RenderSystem* Current();

  int Priority() const override { return 100; }
  void OnFrameBegin() override;
  void OnRender() override;

  ScreenOverlay& Overlay() { return _overlay; }
  Window* window() const { return _window.get(); }
  bool CanDraw() const { return _renderer != nullptr; }
  // Skips drawing while false (a screenshot run warms up the scene without paying for frames).
  void SetDrawing(bool drawing) { _drawing = drawing; }
  // The screen's last drawn frame: width * height RGBA bytes, bottom row first.
  // False when nothing can be drawn (headless) or it is not kept (a visible window).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  const FrameStats& stats() const { return _stats; }
  // Blocks until the GPU has finished every frame handed to it (timing the software renderer).
  void FinishDrawing() const;
  // Plans what the main camera would draw, without drawing (the CPU side of a frame).
  const FramePlan& PlanMainCamera();

 private:
  void DrawCamera(Camera& camera);
  void EnsureScreenTarget();

  std::unique_ptr<Window> _window;
  std::unique_ptr<GlDevice> _device;
  std::unique_ptr<SceneRenderer> _renderer;
  ScreenOverlay _overlay;
  FramePlan _plan;
  std::vector<Camera*> _cameras;
  bool _drawing = true;
  FrameStats _stats;
  // Offscreen, the screen is drawn into our own framebuffer, then copied to the window: a
  // finished frame stays readable for screenshots whatever the window system does with its
  // buffers. A visible window is drawn into directly (0 here).
  unsigned _screenFramebuffer = 0;
  unsigned _screenColor = 0;
  unsigned _screenDepth = 0;
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace engine
