#pragma once

#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class GestureRecognizer;

// The one place gesture recognisers are fed: each frame, after the interface has claimed the
// touches that start on its widgets, every registered recogniser gets the remaining touches.
// It holds recognisers weakly: one whose owner let go of it simply stops being fed.
class GestureSystem final : public EngineSystem {
 public:
  // The running engine's gesture system (null without one).
  static GestureSystem* Instance();

  int Priority() const override { return -80; }
  void OnFrameBegin() override;

  void AddRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void RemoveRecognizer(const GestureRecognizer* recognizer);
  int recognizerCount() const { return static_cast<int>(_recognizers.size()); }

 private:
  std::vector<std::weak_ptr<GestureRecognizer>> _recognizers;
  std::vector<Touch> _unclaimed;
};

}  // namespace engine
