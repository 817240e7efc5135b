#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class C>
class ComponentFields;

class Canvas;
class RectTransform;
class Texture;
class UiGeometry;

// Something an interface element draws over its rectangle: an image or a text. The UI system
// draws graphics in hierarchy order (children over parents) and hits them in reverse.
class Graphic : public Component {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Graphic>& f);

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Hit by touches and the mouse (and so blocks what lies below).
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Appends its triangles in local coordinates of its rectangle.
  virtual void Populate(UiGeometry& geometry) const = 0;
  // What its triangles sample; null for plain colour.
  virtual const Texture* mainTexture() const { return nullptr; }
  // A point in local coordinates that counts as a hit.
  virtual bool HitTest(Vector2 local) const;

  // Colour multiplier of a button's state (pressed, disabled); not part of the colour itself.
  Color stateTint() const { return _stateTint; }
  void SetStateTint(Color tint) { _stateTint = tint; }

 protected:
  Graphic() = default;
  Graphic(const Graphic& other) = default;
  void Awake() override;

 private:
  // This element's rectangle, looked up once (not copied).
  struct RectCache {
    RectCache() = default;
    RectCache(const RectCache&) {}
    RectCache& operator=(const RectCache&) { return *this; }
    Ref<RectTransform> rect;
  };

  Color _color = Color::White();
  Color _stateTint = Color::White();
  bool _raycastTarget = true;
  mutable RectCache _rectCache;
};

}  // namespace engine
