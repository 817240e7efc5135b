#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Vantor::Quillon {

// One pooled effect source: its audio source and the game time before which its id may not
// play again.
class SoundElement : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  double time = 0.0;
  std::function<void()> onDestroyAction;

  static void Describe(engine::ComponentFields<SoundElement>& f);

 protected:
  void Awake() override {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  }
  void OnDestroy() override {
    if (onDestroyAction) onDestroyAction();
  }
};

}  // namespace Vantor::Quillon
