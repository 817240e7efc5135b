#pragma once

namespace engine {

// The clocks of the frame loop. Game time scales with the time scale; real time does not.
// The loop (engine/runtime) is the only writer.
class Time {
 public:
  static constexpr float FIXED_STEP = 0.02f;
  // A slow frame advances game time by at most this much, bounding physics catch-up.
  static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

  // Game time: inside a physics step these read the fixed step and its time.
  static float GameTime() { return static_cast<float>(s_inFixedStep ? s_fixedTime : s_time); }
  static double GameTimeDouble() { return s_inFixedStep ? s_fixedTime : s_time; }
  static float DeltaTime() { return s_inFixedStep ? FixedDeltaTime() : s_deltaTime; }
  static float FixedDeltaTime() { return FIXED_STEP; }
  static float FixedTime() { return static_cast<float>(s_fixedTime); }
  // Real time since start-up (in headless runs: the sum of the frame lengths driven).
  static float RealTime() { return static_cast<float>(s_realTime); }
  static double RealTimeDouble() { return s_realTime; }
  static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
  static float TimeScale() { return s_timeScale; }
  static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
  static long FrameCount() { return s_frameCount; }
  // Physics steps run since start-up.
  static long FixedStepCount() { return s_fixedStepCount; }
  static bool InFixedStep() { return s_inFixedStep; }

 private:
  friend class Engine;  // the frame loop advances the clocks
  static void Reset();

  // Kept in double so that long runs stay exact at the fixed step.
  static inline double s_time = 0.0;
  static inline float s_deltaTime = 0.0f;
  static inline double s_fixedTime = 0.0;
  static inline double s_realTime = 0.0;
  static inline float s_unscaledDeltaTime = 0.0f;
  static inline float s_timeScale = 1.0f;
  static inline long s_frameCount = 0;
  static inline long s_fixedStepCount = 0;
  static inline bool s_inFixedStep = false;
};

}  // namespace engine
