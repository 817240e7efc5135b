/*
 * Keeps the list of enabled canvases and places a canvas for the current frame. Enabling and
 * disabling maintain the list that Active hands out, and UpdatePlacement takes the screen size and
 * branches on the render mode. An overlay is fitted to the screen through its scale factor; a
 * world-space canvas follows its target and copies its camera's rotation.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The list doesn't own the canvases, so each must be taken out by OnDisable before it goes away.
// Being a local static, it is built on first use.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

// A copy finds its own rectangle, not the original's.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      _renderMode(other._renderMode),
      _sortingOrder(other._sortingOrder),
      _scaleFactor(other._scaleFactor),
      _worldCamera(other._worldCamera),
      _followTarget(other._followTarget),
      _followOffset(other._followOffset),
      _faceCamera(other._faceCamera) {}

// This is the live list, not a copy: enabling or disabling a canvas while looping over it
// invalidates the iterators.
const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Canvas::worldCamera() const { return _worldCamera.Get(); }
void Canvas::SetWorldCamera(Camera* camera) { _worldCamera = camera; }

Camera* Canvas::EventCamera() const {
  // Comes first, so an overlay yields null even if a world camera has been set.
  if (_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = _worldCamera.Get()) return c;
  return Camera::Main();
}

void Canvas::Follow(Transform* target, Vector3 offset) {
  _followTarget = target;
  _followOffset = offset;
}

Transform* Canvas::followTarget() const { return _followTarget.Get(); }

RectTransform* Canvas::rectTransform() const {
  // Asked for several times a frame per canvas; found once (it may be added after the canvas).
  if (!_rect) _rect = GetComponent<RectTransform>();
  return _rect.Get();
}

void Canvas::UpdatePlacement(int screenWidth, int screenHeight) {
  RectTransform* rt = rectTransform();
  Transform* t = transform();
  if (_renderMode == RenderMode::ScreenSpaceOverlay) {
    // The root's world space is the screen: pixels, origin bottom-left.
    const float s = _scaleFactor;
    // Dividing by s here and scaling by s below cancel out: 1920x1080 at factor 2 gives 960x540
    // units that cover 1920x1080 pixels. SetScaleFactor turns zero or negative factors into 1, so
    // s is never zero.
    const Vector2 size{static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
    if (rt) {
      // With both anchors on one point nothing stretches, so sizeDelta is the full size.
      rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
      rt->SetPivot({0.5f, 0.5f});
      if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    }
    // The pivot is the middle of the rectangle, so placing it at half the screen puts the
    // bottom-left corner at the origin.
    const Vector3 centre{static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f, 0.0f};
    if (t->localPosition() != centre) t->SetLocalPosition(centre);
    if (t->localRotation() != Quaternion::Identity()) t->SetLocalRotation(Quaternion::Identity());
    if (t->localScale() != Vector3{s, s, s}) t->SetLocalScale({s, s, s});
    return;
  }
  // Without a target the canvas stays where it was last put.
  if (Transform* target = _followTarget.Get()) t->SetPosition(target->position() + _followOffset);
  if (_faceCamera) {
    // Taking the camera's rotation, rather than looking at its position, keeps the canvas parallel
    // to the view plane wherever it stands.
    if (Camera* camera = EventCamera()) t->SetRotation(camera->transform()->rotation());
  }
}

void Canvas::Describe(ComponentFields<Canvas>& f) {
  // The scale factor and the cached rectangle are left out: one is set by a CanvasScaler, the
  // other looked up on demand.
  f.Field("renderMode", &Canvas::_renderMode)
      .Field("sortingOrder", &Canvas::_sortingOrder)
      .Field("worldCamera", &Canvas::_worldCamera)
      .Field("followTarget", &Canvas::_followTarget)
      .Field("followOffset", &Canvas::_followOffset)
      .Field("faceCamera", &Canvas::_faceCamera);
}

}  // namespace engine
