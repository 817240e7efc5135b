#pragma once

#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

enum class LayoutAxis { Horizontal, Vertical };

// Lines up the active children of its element one after another (left to right, or top to
// bottom), each at its own size, centred across, and optionally sizes its element to fit them.
// Hidden children leave no gap, so a row of cards closes up when one is hidden. The UI system
// applies it every frame before laying out the children.
class LayoutGroup : public Component {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<LayoutGroup>& f);

  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    template <class Fields>
    void JsonFields(Fields& f) {
      f("left", left);
      f("right", right);
      f("top", top);
      f("bottom", bottom);
    }
  };

  LayoutAxis axis() const { return _axis; }
  void SetAxis(LayoutAxis axis) { _axis = axis; }
  float spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  Padding padding() const { return _padding; }
  void SetPadding(Padding padding) { _padding = padding; }
  // Resize this element along the axis to hold the children and the padding.
  bool fitContent() const { return _fitContent; }
  void SetFitContent(bool fit) { _fitContent = fit; }

  void Apply();

 private:
  LayoutAxis _axis = LayoutAxis::Horizontal;
  float _spacing = 0.0f;
  Padding _padding;
  bool _fitContent = false;
};

}  // namespace engine
