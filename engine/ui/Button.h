#pragma once

#include "engine/scene/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class C>
class ComponentFields;

// Runs onClick when a finger lifts over it after pressing it, while it is interactable.
class Button : public Selectable {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Button>& f);

  Button() = default;
  Button(const Button& other) = default;

  PersistentEvent<>& onClick() { return _onClick; }

  void OnPointerClick(const PointerEvent& e) override;

 private:
  PersistentEvent<> _onClick;
};

}  // namespace engine
