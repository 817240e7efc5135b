#pragma once

#include "engine/scene/PersistentEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class C>
class ComponentFields;

class Graphic;

// A switch: each click flips isOn and raises onValueChanged; its graphic (a check mark) shows
// while it is on.
class Toggle : public Selectable {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Toggle>& f);

  Toggle() = default;
  Toggle(const Toggle& other) = default;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const;
  void SetGraphic(Graphic* graphic);
  PersistentEvent<bool>& onValueChanged() { return _onValueChanged; }

  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void Awake() override;

 private:
  void ShowGraphic();

  bool _isOn = true;
  Ref<Graphic> _graphic;
  PersistentEvent<bool> _onValueChanged;
};

}  // namespace engine
