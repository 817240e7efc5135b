#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/PersistentEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class C>
class ComponentFields;

class RectTransform;

// A viewport onto a larger content rectangle, dragged by the finger; a flick glides on and
// slows down (in real time). The normalised position runs 0..1 along each axis: horizontally 0
// shows the content's left end (the first card) and 1 its right end; vertically 0 is the bottom.
// Dragging and gliding stay within the content; positions set from code are taken as they are
// and stop a glide. onValueChanged runs whenever the position changes.
class ScrollRect : public Component, public PointerHandler {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<ScrollRect>& f);

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The visible area; this object's rectangle unless set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  PersistentEvent<Vector2>& onValueChanged() { return _onValueChanged; }

  bool AcceptsPointer() const override { return IsActiveAndEnabled() && _content; }
  bool AcceptsDrag() const override { return AcceptsPointer(); }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  bool dragging() const { return _dragging; }
  // Content units per second of the glide after a flick.
  Vector2 velocity() const { return _velocity; }
  // Share of the glide's speed kept after one second.
  static constexpr float DECELERATION_RATE = 0.135f;
  // A finger lifted slower than this (content units per second) leaves the content where it is.
  static constexpr float MIN_GLIDE_SPEED = 100.0f;

 protected:
  void LateUpdate() override;

 private:
  // The content's rectangle in the viewport's local space.
  Rect ContentBounds() const;
  void Notify();
  // Moves the content to an anchored position, kept within its bounds; false if it hit one.
  bool MoveContent(Vector2 anchored);

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = false;
  bool _dragging = false;
  Vector2 _dragStartLocal;
  Vector2 _contentStart;
  Vector2 _velocity;
  Vector2 _lastDragPosition;
  Vector2 _lastNotified{-1.0f, -1.0f};
  PersistentEvent<Vector2> _onValueChanged;
};

}  // namespace engine
