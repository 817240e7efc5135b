#pragma once

namespace engine {

// A subsystem plugged into the frame loop (physics, input, audio, tweens, drawing).
// Hooks run in the order of Priority (lower first) at their point of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Priority() const { return 0; }

  // Start of the frame, before anything else (input is read here).
  virtual void OnFrameBegin() {}
  // After the components' physics step (the physics world steps and reports contacts here).
  virtual void OnFixedStep() {}
  // After the components' frame updates, before routines.
  virtual void OnUpdate() {}
  // After the late updates (cameras and listeners settle here).
  virtual void OnLateUpdate() {}
  virtual void OnRender() {}
  // After end-of-frame destruction.
  virtual void OnFrameEnd() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
};

}  // namespace engine
