/*
 * Runs the interface each frame: lays out the visible root canvases, draws sprites and widgets
 * into a screen overlay, and turns touches into pointer and drag calls. SortCanvases builds
 * _canvases in draw order; DrawTree follows that order and Raycast goes through it backward, so
 * what is drawn last is hit first. OnFrameBegin handles touches against the last layout, or a
 * fresh one when a touch begins or ends; OnLateUpdate then lays out and draws. A press stays in
 * _presses from touch-down until EndPress or the loss of its widget.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/UiSceneTypes.h"

namespace engine {

namespace {

// The search starts at the parent, so a canvas can't be found as its own ancestor. Nested canvases
// are drawn and hit as part of the outer canvas's tree.
bool IsNested(const Canvas& canvas) {
  const Transform* parent = canvas.transform()->parent();
  return parent && parent->gameObject()->GetComponentInParent<Canvas>(true);
}

// The handler searches test the HANDLER role before calling this, which keeps the dynamic cast off
// components that can't match.
PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The interface parts of one object, found in one pass over its components.
struct Parts {
  RectTransform* rect = nullptr;
  Selectable* selectable = nullptr;
  LayoutGroup* layout = nullptr;
  RectMask2D* mask = nullptr;
  bool graphics = false;
};

// The first live component of each role wins. Graphics get only a flag, because one object may
// hold several and the callers walk them all again. The static casts rely on the role bit tested
// just before them.
Parts PartsOf(const GameObject& object) {
  Parts parts;
  for (Component* c : object.Components()) {
    if (c->IsDestroyed()) continue;
    const uint8_t roles = UiRoles::Of(*c);
    if (!roles) continue;
    if ((roles & UiRoles::RECT) && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
    if ((roles & UiRoles::SELECTABLE) && !parts.selectable) parts.selectable = static_cast<Selectable*>(c);
    if ((roles & UiRoles::LAYOUT) && !parts.layout) parts.layout = static_cast<LayoutGroup*>(c);
    if ((roles & UiRoles::MASK) && !parts.mask) parts.mask = static_cast<RectMask2D*>(c);
    if (roles & UiRoles::GRAPHIC) parts.graphics = true;
  }
  return parts;
}

bool IsCanvas(const GameObject& object) {
  for (Component* c : object.Components()) {
    if (!c->IsDestroyed() && (UiRoles::Of(*c) & UiRoles::CANVAS)) return true;
  }
  return false;
}

}  // namespace

UiSystem::UiSystem() {
  RegisterUiSceneTypes();
  _presses.reserve(8);
  _canvases.reserve(64);
  _sortKeys.reserve(64);
  _sprites.reserve(64);
  _spriteKeys.reserve(64);
}

UiSystem::~UiSystem() = default;

// A null result means screen coordinates without a camera, either because the canvas has none or
// because no canvas was found.
const Camera* UiSystem::CameraOf(const Component& element) {
  const Canvas* canvas = element.GetComponentInParent<Canvas>(true);
  return canvas ? canvas->EventCamera() : nullptr;
}

bool UiSystem::ScreenCentre(const RectTransform& rect, Vector2& screen) {
  return RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().center(), CameraOf(rect), screen);
}

// An overlay set on this object comes first, then the current render system's, then a private one,
// so drawing works without a render system.
ScreenOverlay& UiSystem::overlay() {
  if (_overlay) return *_overlay;
  if (RenderSystem* r = RenderSystem::Current()) return r->Overlay();
  return _ownOverlay;
}

bool UiSystem::InView(const Canvas& canvas) {
  const Camera* camera = canvas.EventCamera();
  if (!camera) return true;
  // The canvas's rectangle, with room for labels that reach past it.
  const RectTransform* rt = canvas.rectTransform();
  const float size = rt ? rt->sizeDelta().Magnitude() : 0.0f;
  // Half the rectangle's diagonal, scaled to world units, gives a sphere that holds it at any
  // rotation. A 300 by 400 canvas has a diagonal of 500; at a scale of 0.01 the radius is 2.5 plus
  // the margin.
  const float radius = 0.5f * size * canvas.transform()->localToWorldMatrix().MaxAxisScale() + WORLD_CANVAS_MARGIN;
  return camera->SeesSphere(canvas.transform()->position(), radius);
}

void UiSystem::SortCanvases() {
  // Keys once per canvas: distances to the camera are not cheap, and a comparison sort would ask
  // for each many times.
  const Camera* camera = Camera::Main();
  const Vector3 eye = camera ? camera->transform()->position() : Vector3::Zero();
  _sortKeys.clear();
  for (Canvas* c : Canvas::Active()) {
    const bool world = c->renderMode() == RenderMode::WorldSpace;
    // World-space canvases out of sight (the sites of other maps, mostly) are neither laid out,
    // drawn nor hit, so the interface costs what is seen, not what is loaded.
    if (world && c->followTarget()) c->UpdatePlacement(Screen::Width(), Screen::Height());  // it may come into view
    // Dropping a canvas here removes it from layout, drawing and hits alike, since all three work
    // from _canvases.
    if ((world && !InView(*c)) || IsNested(*c)) continue;
    const float distance = world && camera ? Vector3::Distance(eye, c->transform()->position()) : 0.0f;
    // The index is the position among the kept canvases. std::sort does not keep equal items in
    // order, so without it ties could swap from frame to frame and flicker.
    _sortKeys.push_back({c, world, c->sortingOrder(), distance, static_cast<uint32_t>(_sortKeys.size())});
  }
  std::sort(_sortKeys.begin(), _sortKeys.end(), [](const CanvasKey& a, const CanvasKey& b) {
    // World-space canvases come first and so lie under the screen ones whatever their sorting
    // order: a world canvas of order 10 is still drawn before a screen canvas of order 0.
    if (a.world != b.world) return a.world;
    if (a.order != b.order) return a.order < b.order;
    // World-space canvases of one order draw far to near; ties keep their registration order.
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.index < b.index;
  });
  _canvases.clear();
  for (const CanvasKey& k : _sortKeys) _canvases.push_back(k.canvas);
}

// Works from the top down: a layout group's Apply runs before its children are visited, so their
// own Sync comes after it. Inactive objects are walked too, unlike in DrawTree.
void UiSystem::SyncTree(GameObject& object) {
  const Parts parts = PartsOf(object);
  if (parts.rect) parts.rect->Sync();
  if (parts.layout && parts.layout->IsActiveAndEnabled()) parts.layout->Apply();
  for (Transform* child : object.transform()->children()) SyncTree(*child->gameObject());
}

void UiSystem::Layout() {
  const int w = Screen::Width();
  const int h = Screen::Height();
  SortCanvases();
  for (Canvas* c : _canvases) {
    // The scaler runs before UpdatePlacement, and both before the children are synced, so the
    // widgets are laid out in a canvas that already has its scale and place.
    if (CanvasScaler* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
      scaler->Apply(w, h);
    c->UpdatePlacement(w, h);
    for (Transform* child : c->transform()->children()) SyncTree(*child->gameObject());
  }
}

void UiSystem::OnFrameBegin() {
  // Hits need this frame's rectangles only where a touch begins or ends; otherwise the layout of
  // the last late update stands, and drawing lays out again anyway.
  for (const Touch& t : Input::Touches()) {
    if (t.fingerId != Input::KEYBOARD_FINGER_ID && t.phase != TouchPhase::Moved && t.phase != TouchPhase::Stationary) {
      Layout();
      // One layout serves all the touches of the frame.
      break;
    }
  }
  // Runs even with no touches, because presses whose finger has gone must still be cancelled.
  ProcessTouches();
}

void UiSystem::OnLateUpdate() {
  Layout();
  // The render system empties its overlay at the start of each frame; ours is emptied here.
  if (&overlay() == &_ownOverlay) _ownOverlay.Clear();
  // Sprites go into the overlay before any canvas, so the interface covers them.
  DrawSprites();
  for (Canvas* c : _canvases) {
    _geometry.ClearScales();
    DrawTree(*c->gameObject(), c->EventCamera());
  }
}

// ---- Drawing ----

void UiSystem::DrawSprites() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vector3 eye = camera->transform()->position();
  _spriteKeys.clear();
  for (SpriteRenderer* s : SpriteRenderer::Active()) {
    _spriteKeys.push_back({s, s->sortingOrder(), Vector3::Distance(eye, s->transform()->position()),
                           static_cast<uint32_t>(_spriteKeys.size())});
  }
  // Same rule as for the canvases: lower order first, then far to near, then registration order.
  std::sort(_spriteKeys.begin(), _spriteKeys.end(), [](const SpriteKey& a, const SpriteKey& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.index < b.index;
  });
  _sprites.clear();
  for (const SpriteKey& k : _spriteKeys) _sprites.push_back(k.sprite);
  _geometry.ClearScales();
  for (const SpriteRenderer* s : _sprites) {
    if (s->color().a <= 0.0f) continue;
    const Sprite* sprite = s->sprite().get();
    // Without a sprite these defaults stand: a square one unit wide, centred on the object and
    // drawn without a texture.
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    if (sprite) {
      // Pixels become world units: 200 pixels at 100 per unit make 2 units.
      size = sprite->rect().size() / sprite->pixelsPerUnit();
      pivot = sprite->pivot();
      uvMin = sprite->uvMin();
      uvMax = sprite->uvMax();
    }
    // Only the texture coordinates are swapped, so a flipped sprite keeps its place even when its
    // pivot is off centre.
    if (s->flipX()) std::swap(uvMin.x, uvMax.x);
    if (s->flipY()) std::swap(uvMin.y, uvMax.y);
    // Puts the pivot at the object's origin: size 2 by 1 with pivot (0.5, 0) runs from (-1, 0) to
    // (1, 1).
    const Vector2 min{-pivot.x * size.x, -pivot.y * size.y};
    _geometry.Begin(s->transform()->localToWorldMatrix(), camera, Color::White());
    _geometry.Quad(min, min + size, uvMin, uvMax, s->color());
    if (!_geometry.culled()) overlay().AddTriangles(_geometry.vertices(), sprite ? sprite->texture() : nullptr);
  }
}

void UiSystem::DrawGraphic(const Graphic& graphic, const Camera* camera) {
  // Either alpha at zero hides the graphic, and the test comes before Populate to save building
  // its geometry.
  if (graphic.color().a * graphic.stateTint().a <= 0.0f) return;
  _geometry.Begin(graphic.transform()->localToWorldMatrix(), camera, Color::White());
  graphic.Populate(_geometry);
  // One vertex behind the camera drops the whole graphic, as its position on the screen would have
  // no meaning.
  if (_geometry.culled() || _geometry.vertices().empty()) return;
  overlay().AddTriangles(_geometry.vertices(), graphic.mainTexture());
}

// Draws an object's own graphics, then its children over them. The scale is pushed first and so
// covers both; the clip is pushed after the object's graphics and so limits only the children.
// Both are undone at the end, or they would leak into the next siblings.
void UiSystem::DrawTree(GameObject& object, const Camera* camera) {
  if (!object.activeInHierarchy()) return;
  const Parts parts = PartsOf(object);
  const RectTransform* rt = parts.rect;
  bool scaled = false;
  bool clipped = false;
  if (parts.selectable && rt && parts.selectable->VisualScale() != 1.0f) {
    // Pressed widgets shrink about their pivot on the screen.
    _geometry.Begin(object.transform()->localToWorldMatrix(), camera, Color::White());
    Vector2 centre;
    if (_geometry.ToScreen({0.0f, 0.0f}, centre)) {
      _geometry.PushScale(centre, parts.selectable->VisualScale());
      // Stays false when the pivot is behind the camera, so that PopScale can't remove an
      // ancestor's scale.
      scaled = true;
    }
  }
  if (parts.graphics) {
    for (Component* c : object.Components()) {
      if (c->IsDestroyed() || !(UiRoles::Of(*c) & UiRoles::GRAPHIC)) continue;
      const Graphic* g = static_cast<const Graphic*>(c);
      if (g->IsActiveAndEnabled()) DrawGraphic(*g, camera);
    }
  }
  if (parts.mask && parts.mask->IsActiveAndEnabled() && rt) {
    // The clip is the upright box around the projected corners, so a square of side 100 turned by
    // 45 degrees clips to about 141 by 141. If no corner projects, the bounds stay inverted and no
    // clip is pushed.
    Vector2 lo{INFINITY, INFINITY};
    Vector2 hi{-INFINITY, -INFINITY};
    const Rect r = rt->rect();
    _geometry.Begin(object.transform()->localToWorldMatrix(), camera, Color::White());
    for (Vector2 p : {r.min(), Vector2{r.x + r.width, r.y}, r.max(), Vector2{r.x, r.y + r.height}}) {
      Vector2 s;
      if (!_geometry.ToScreen(p, s)) continue;
      lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
      hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    if (hi.x >= lo.x) {
      overlay().PushClip(lo, hi);
      clipped = true;
    }
  }
  for (Transform* child : object.transform()->children()) DrawTree(*child->gameObject(), camera);
  if (clipped) overlay().PopClip();
  if (scaled) _geometry.PopScale();
}

// ---- Hits ----

void UiSystem::RaycastTree(GameObject& object, const Camera* camera, Vector2 screen, const Graphic*& hit) const {
  if (!object.activeInHierarchy()) return;
  const Parts parts = PartsOf(object);
  if (parts.graphics) {
    for (Component* c : object.Components()) {
      if (c->IsDestroyed() || !(UiRoles::Of(*c) & UiRoles::GRAPHIC)) continue;
      const Graphic* g = static_cast<const Graphic*>(c);
      if (!g->raycastTarget() || !g->IsActiveAndEnabled()) continue;
      const RectTransform* rt = g->rectTransform();
      Vector2 local;
      // There is no early exit: each later match replaces the last. The walk follows drawing
      // order, so the graphic left in hit is the topmost one.
      if (rt && RectTransformUtility::ScreenPointToLocalPoint(*rt, screen, camera, local) && g->HitTest(local)) hit = g;
    }
  }
  // A point outside the mask rules out the children, but the object's own graphics were already
  // tested, just as they are drawn unclipped.
  if (parts.mask && parts.mask->IsActiveAndEnabled() && parts.rect &&
      !RectTransformUtility::RectangleContainsScreenPoint(*parts.rect, screen, camera)) {
    return;
  }
  for (Transform* child : object.transform()->children()) RaycastTree(*child->gameObject(), camera, screen, hit);
}

Graphic* UiSystem::Raycast(Vector2 screen) const {
  for (size_t i = _canvases.size(); i-- > 0;) {
    const Canvas* c = _canvases[i];
    // The list dates from the last layout, so a canvas switched off since then must be skipped
    // here.
    if (!c->IsActiveAndEnabled()) continue;
    const Graphic* hit = nullptr;
    RaycastTree(*c->gameObject(), c->EventCamera(), screen, hit);
    if (hit) return const_cast<Graphic*>(hit);
  }
  return nullptr;
}

// Climbs from the hit graphic to the nearest handler that accepts the pointer, so a label inside a
// button presses the button. Only the topmost graphic counts: if nothing above it in the tree
// accepts, widgets lying beneath it are not tried.
Component* UiSystem::HandlerAt(Vector2 screen) const {
  const Graphic* hit = Raycast(screen);
  if (!hit) return nullptr;
  for (const Transform* t = hit->transform(); t; t = t->parent()) {
    for (Component* c : t->gameObject()->Components()) {
      if (c->IsDestroyed() || !(UiRoles::Of(*c) & UiRoles::HANDLER)) continue;
      if (const PointerHandler* h = AsHandler(c); h && h->AcceptsPointer()) return c;
    }
    // Tested after the canvas object's own components, so a handler on the canvas itself can still
    // be found.
    if (IsCanvas(*t->gameObject())) break;
  }
  return nullptr;
}

// Starts at the pressed widget itself, so it keeps the drag if it accepts one; otherwise the
// nearest ancestor that does takes over.
Component* UiSystem::DragHandlerFor(Component* pressed) const {
  for (const Transform* t = pressed->transform(); t; t = t->parent()) {
    for (Component* c : t->gameObject()->Components()) {
      if (c->IsDestroyed() || !(UiRoles::Of(*c) & UiRoles::HANDLER)) continue;
      if (const PointerHandler* h = AsHandler(c); h && h->AcceptsDrag()) return c;
    }
    if (IsCanvas(*t->gameObject())) break;
  }
  return nullptr;
}

// ---- Touches ----

void UiSystem::EndPress(size_t index, Vector2 position, bool released) {
  // The press is copied and erased before any callback, so handler code runs with the list already
  // up to date.
  Press p = _presses[index];
  _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(index));
  PointerEvent e{p.fingerId, position, p.pressPosition, position - p.lastPosition, nullptr};
  if (p.dragging) {
    if (Component* d = p.dragger.Get()) {
      e.camera = CameraOf(*d);
      AsHandler(d)->OnEndDrag(e);
    }
    if (p.dragger != p.pressed) return;  // the press was handed over when the drag began
  }
  // Looked up only after OnEndDrag, which may have run code that removed the widget.
  Component* pressed = p.pressed.Get();
  if (!pressed) return;
  e.camera = CameraOf(*pressed);
  PointerHandler* h = AsHandler(pressed);
  h->OnPointerUp(e);
  // A click needs a real release, no drag, and the same handler still under the finger. Sliding
  // off a button before letting go gives OnPointerUp alone.
  if (released && !p.dragging && HandlerAt(position) == pressed) h->OnPointerClick(e);
}

void UiSystem::ProcessTouches() {
  // Presses whose finger vanished without an end (focus lost) are cancelled.
  for (size_t i = _presses.size(); i-- > 0;) {
    // The loop runs backward because EndPress erases the entry at i, which shifts only those after
    // it. With no current position to use, the last known one is passed.
    if (!Input::FindTouch(_presses[i].fingerId)) EndPress(i, _presses[i].lastPosition, false);
  }
  for (const Touch& t : Input::Touches()) {
    // The arrow keys' finger steers; it never presses a widget under the screen centre.
    if (t.fingerId == Input::KEYBOARD_FINGER_ID) continue;
    auto it = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.fingerId == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
      // A finger that begins again while its old press is still listed ends that press without a
      // click, which keeps one press per finger.
      if (it != _presses.end()) EndPress(static_cast<size_t>(it - _presses.begin()), t.position, false);
      Component* handler = HandlerAt(t.position);
      // A touch that meets no handler is not claimed and gets no entry, so its later phases are
      // skipped below.
      if (!handler) continue;
      Input::ClaimTouch(t.fingerId);
      _presses.push_back({t.fingerId, Ref<Component>(handler), Ref<Component>(), t.position, t.position, false});
      AsHandler(handler)->OnPointerDown({t.fingerId, t.position, t.position, {}, CameraOf(*handler)});
      continue;
    }
    if (it == _presses.end()) continue;
    const size_t index = static_cast<size_t>(it - _presses.begin());
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      EndPress(index, t.position, t.phase == TouchPhase::Ended);
      continue;
    }
    Press& p = _presses[index];
    Component* pressed = p.pressed.Get();
    if (!pressed) {
      _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(index));
      continue;
    }
    // The delta is taken before lastPosition is overwritten; in the other order it would be zero.
    PointerEvent e{t.fingerId, t.position, p.pressPosition, t.position - p.lastPosition, nullptr};
    p.lastPosition = t.position;
    // Measured from where the press began, not from the last frame, so a slow drag adds up to the
    // threshold too. If no widget accepts the drag, the press stays an ordinary one and can still
    // end in a click.
    if (!p.dragging && Vector2::Distance(t.position, p.pressPosition) >= DRAG_THRESHOLD) {
      if (Component* d = DragHandlerFor(pressed)) {
        if (d != pressed) {
          e.camera = CameraOf(*pressed);
          // The pressed widget is released as the drag passes to another one; EndPress then
          // returns early so that it doesn't get a second OnPointerUp.
          AsHandler(pressed)->OnPointerUp(e);
        }
        p.dragger = d;
        p.dragging = true;
        e.camera = CameraOf(*d);
        AsHandler(d)->OnBeginDrag(e);
      }
    }
    // Also reached in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag with
    // that frame's movement. A finger at rest sends nothing.
    if (p.dragging && e.delta != Vector2::Zero()) {
      if (Component* d = p.dragger.Get()) {
        e.camera = CameraOf(*d);
        AsHandler(d)->OnDrag(e);
      }
    }
  }
}

}  // namespace engine
