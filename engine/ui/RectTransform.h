#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class C>
class ComponentFields;
class Transform;
}  // namespace engine

namespace engine {

// The rectangle of an interface element inside its parent's rectangle. Anchors (0..1 of the
// parent) fix where the corners hang; the pivot (0..1 of itself) is the point the Transform's
// local position places. The anchored position is the pivot's offset from the anchors, and
// offsetMin/offsetMax are the corners' offsets from their anchors. The element's Transform
// stays the truth for rotation and scale; its local x, y follow the anchored position, and a
// local position written directly (a tween, a joystick) is taken back as the anchored position.
class RectTransform final : public Component {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<RectTransform>& f);

  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Both anchors at one point of the parent, with this size.
  void SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size);
  // Anchors stretched over the whole parent with the given insets.
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Insets from the anchors: left = offsetMin.x, bottom = offsetMin.y, right = -offsetMax.x, top = -offsetMax.y.
  void SetLeft(float left);
  void SetRight(float right);
  void SetTop(float top);
  void SetBottom(float bottom);
  float left() const { return offsetMin().x; }
  float right() const { return -offsetMax().x; }
  float top() const { return -offsetMax().y; }
  float bottom() const { return offsetMin().y; }

  // In local space, relative to the pivot.
  Rect rect() const;
  // The parent's rectangle in the parent's local space; a root has none.
  RectTransform* parentRect() const;
  // Corners in world space, counter-clockwise from the lower-left.
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // Brings the Transform's local position in line with the anchors (after the parent's
  // rectangle changed, or to adopt a local position written directly). The UI system runs it
  // top-down every frame.
  void Sync();

 protected:
  void Awake() override;

 private:
  Vector2 AnchorReference() const;
  void WritePosition();

  // The parent's rectangle, looked up again only when the parent changes (not copied).
  struct ParentCache {
    ParentCache() = default;
    ParentCache(const ParentCache&) {}
    ParentCache& operator=(const ParentCache&) { return *this; }
    const Transform* parent = nullptr;
    Ref<RectTransform> rect;
    bool valid = false;
  };

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};
  Vector2 _written;  // the local x, y last written, to notice other writers
  bool _hasWritten = false;
  mutable ParentCache _parentCache;
};

}  // namespace engine
