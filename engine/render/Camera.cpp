/*
 * Tracks the enabled cameras, chooses the main one, queues render requests and does the view math.
 * Enabling and disabling edit g_active and mark the cached main camera stale. Render only queues a
 * camera; TakeRenderRequests later hands over the queue and empties it. Matrices, point
 * conversions and the culling frustum are all derived from the transform, the lens fields and the
 * aspect of the target or screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Raw pointers in the order cameras were enabled; each camera must remove itself before it dies.
std::vector<Camera*> g_active;
Camera* g_main = nullptr;
bool g_mainValid = false;
unsigned g_mainTagChanges = 0;
// Held as Ref because a camera may be destroyed between its request and the handover.
std::vector<Ref<Camera>> g_requested;
}  // namespace

// _active and _renderRequested are not copied: a copy that believed it was active would return
// early from OnEnable and stay out of g_active.
Camera::Camera(const Camera& other)
    : Component(other),
      _fieldOfView(other._fieldOfView),
      _near(other._near),
      _far(other._far),
      _orthographic(other._orthographic),
      _orthographicSize(other._orthographicSize),
      _clear(other._clear),
      _background(other._background),
      _cullingMask(other._cullingMask),
      _depth(other._depth),
      _depthTexture(other._depthTexture),
      _layerCull(other._layerCull),
      _target(other._target) {}

// Covers a camera destroyed while still enabled, which would otherwise leave a dangling pointer in
// g_active.
Camera::~Camera() { OnDisable(); }

Camera* Camera::Main() {
  // Looked up again only after a camera came or went or a tag changed.
  if (g_mainValid && g_mainTagChanges == GameObject::TagChanges()) return g_main;
  // Without a tagged camera the earliest enabled one is used; with several, the first tagged one
  // wins. A null result is cached too.
  g_main = g_active.empty() ? nullptr : g_active.front();
  for (Camera* c : g_active) {
    if (c->CompareTag("MainCamera")) {
      g_main = c;
      break;
    }
  }
  g_mainValid = true;
  g_mainTagChanges = GameObject::TagChanges();
  return g_main;
}

std::span<Camera* const> Camera::ActiveCameras() { return g_active; }

void Camera::OnEnable() {
  // A second entry would outlive the single erase in OnDisable.
  if (_active) return;
  _active = true;
  g_active.push_back(this);
  g_mainValid = false;
}

void Camera::OnDisable() {
  if (!_active) return;
  _active = false;
  // _active guarantees the camera is found. Erasing in place keeps the order that Main relies on.
  g_active.erase(std::find(g_active.begin(), g_active.end(), this));
  g_mainValid = false;
}

float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= 32) return _far;
  const float d = _layerCull[static_cast<size_t>(layer)];
  // With _far at 100, a layer distance of 30 gives 30, 250 gives 100, and 0 means no limit of its
  // own.
  return d > 0.0f ? std::min(d, _far) : _far;
}

void Camera::Render() {
  // Repeated calls before the handover queue the camera once.
  if (_renderRequested) return;
  _renderRequested = true;
  g_requested.emplace_back(this);
}

void Camera::TakeRenderRequests(std::vector<Camera*>& out) {
  for (const Ref<Camera>& c : g_requested) {
    if (!c) continue;
    // Cleared here so the camera can be requested again.
    c->_renderRequested = false;
    out.push_back(c.Get());
  }
  g_requested.clear();
}

int Camera::pixelWidth() const { return _target ? _target->width() : Screen::Width(); }
int Camera::pixelHeight() const { return _target ? _target->height() : Screen::Height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (_orthographic) {
    // The size is half the visible height: size 5 at aspect 2 spans -10 to 10 across and -5 to 5
    // up.
    const float h = _orthographicSize, w = h * aspect();
    return Matrix4x4::Orthographic(-w, w, -h, h, _near, _far);
  }
  return Matrix4x4::Perspective(_fieldOfView, aspect(), _near, _far);
}

Camera::ViewKey Camera::CurrentViewKey() const {
  // Must hold every input of the two matrices; a lens value left out would let SeesSphere keep
  // using an outdated frustum.
  return {transform()->changeCount(), _fieldOfView, aspect(), _near, _far, _orthographicSize, _orthographic};
}

bool Camera::SeesSphere(Vector3 center, float radius) const {
  const ViewKey key = CurrentViewKey();
  if (!_frustumValid || !(key == _frustumKey)) {
    // The view matrix applies first, so the frustum can be tested with world-space centers.
    _frustum = Frustum(projectionMatrix() * worldToCameraMatrix());
    _frustumKey = key;
    _frustumValid = true;
  }
  return _frustum.SeesSphere(center, radius);
}

Camera::ViewportProjection Camera::viewportProjection(float width, float height) const {
  ViewportProjection p;
  p.worldToCamera = worldToCameraMatrix();
  p.orthographic = _orthographic;
  const float halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
  // aspect() comes from the camera's target or the screen, not from the width and height passed
  // in.
  p.scaleX = width / (2.0f * halfHeight * aspect());
  p.scaleY = height / (2.0f * halfHeight);
  p.width = width;
  p.height = height;
  return p;
}

Vector3 Camera::ViewportProjection::Project(Vector3 world) const {
  const Vector3 view = worldToCamera.MultiplyPoint3x4(world);
  // Points behind the camera mirror through it, as a projection does; callers check z.
  const float z = orthographic ? 1.0f : (std::fabs(view.z) > 1e-6f ? view.z : 1e-6f);
  // At 90 degrees and height 1080, scaleY is 540, so view y=1 at z=2 lands at 0.5 * 540 + 540 =
  // 810. The returned z is the true view depth, not the substitute used for dividing.
  return {(view.x / z) * scaleX + width * 0.5f, (view.y / z) * scaleY + height * 0.5f, view.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return viewportProjection(1.0f, 1.0f).Project(world); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return viewportProjection(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())).Project(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // Maps pixels to -1..1: x=1440 of 1920 gives 0.5.
  const float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  Vector3 view;
  if (_orthographic) {
    view = {nx * _orthographicSize * aspect(), ny * _orthographicSize, screen.z};
  } else {
    const float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Reverses Project: screen.z is the depth along the view, and the visible width grows with it.
    view = {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
  }
  return transform()->position() + transform()->rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _near});
  if (_orthographic) return Ray(nearPoint, transform()->forward());
  // The direction runs from the camera through the near-plane point, so _near must not be 0 or the
  // two points coincide.
  return Ray(nearPoint, nearPoint - transform()->position());
}

void Camera::Describe(ComponentFields<Camera>& f) {
  // The render target and per-layer cull distances are not among the described fields.
  f.Field("fieldOfView", &Camera::_fieldOfView)
      .Field("nearClipPlane", &Camera::_near)
      .Field("farClipPlane", &Camera::_far)
      .Field("orthographic", &Camera::_orthographic)
      .Field("orthographicSize", &Camera::_orthographicSize)
      .Field("clearFlags", &Camera::_clear)
      .Field("backgroundColor", &Camera::_background)
      .Field("cullingMask", &Camera::_cullingMask)
      .Field("depth", &Camera::_depth)
      .Field("depthTexture", &Camera::_depthTexture)
      .Method("Render", &Camera::Render);
}

}  // namespace engine
