#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;
template <class C>
class ComponentFields;

enum class CameraClear {
  Skybox,      // the sky gradient of the render settings
  SolidColor,  // backgroundColor
  DepthOnly,   // keep the colour of cameras drawn before
  Nothing
};

// Looks along its object's +z. Draws to the screen, or into a render texture when one is set.
// Screen points are pixels of its target (the window's drawable area when it has none),
// origin bottom-left, y up; the z of a screen point is the distance along the view direction.
// Works as plain data in headless runs (conversions use the Screen size).
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;
  static void Describe(ComponentFields<Camera>& f);

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* Main();
  // Enabled cameras on active objects, in the order they were enabled.
  static std::span<Camera* const> ActiveCameras();

  float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClipPlane() const { return _near; }
  void SetNearClipPlane(float distance) { _near = distance; }
  float farClipPlane() const { return _far; }
  void SetFarClipPlane(float distance) { _far = distance; }
  bool orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  // Half the view height in world units, for orthographic cameras.
  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }

  CameraClear clearFlags() const { return _clear; }
  void SetClearFlags(CameraClear clear) { _clear = clear; }
  Color backgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }
  uint32_t cullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  // Cameras draw in increasing depth order.
  float depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  // Asks for a depth texture of what it draws. Every camera draws with depth, and a render
  // texture keeps its depth as a texture already, so this only records the request; no effect
  // of ours reads scene depth yet.
  bool depthTexture() const { return _depthTexture; }
  void SetDepthTexture(bool on) { _depthTexture = on; }

  // Per-layer drawing distances: 0 means the far plane.
  const std::array<float, 32>& layerCullDistances() const { return _layerCull; }
  void SetLayerCullDistances(const std::array<float, 32>& distances) { _layerCull = distances; }
  // Drawing distance of objects on `layer`.
  float CullDistance(int layer) const;

  const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }
  // Draws this camera once, at this frame's drawing, even when it is disabled or its object is
  // inactive (the world map keeps its last picture that way). Headless runs draw nothing.
  void Render();
  bool renderRequested() const { return _renderRequested; }
  // Hands the cameras asked to Render() since the last call, in order, and forgets the requests.
  static void TakeRenderRequests(std::vector<Camera*>& out);

  // Pixel size and aspect of what it draws to.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // World points to points of a width × height view of this camera (pixels, or 1 × 1 for the
  // viewport), with the camera's matrix and lens worked out once for many points.
  struct ViewportProjection {
    Matrix4x4 worldToCamera;
    bool orthographic = false;
    float scaleX = 0, scaleY = 0, width = 0, height = 0;
    Vector3 Project(Vector3 world) const;
  };
  ViewportProjection viewportProjection(float width, float height) const;
  // screen.z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }
  // Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // Whether any of the sphere lies in the view volume. The volume is worked out again only
  // after the camera moved or its projection changed, so many asks a frame are cheap.
  bool SeesSphere(Vector3 center, float radius) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  bool _orthographic = false;
  float _orthographicSize = 5.0f;
  CameraClear _clear = CameraClear::Skybox;
  Color _background = Color::FromBytes(49, 77, 121);
  uint32_t _cullingMask = LayerMask::EVERYTHING;
  float _depth = 0.0f;
  bool _depthTexture = false;
  std::array<float, 32> _layerCull{};
  std::shared_ptr<RenderTexture> _target;
  bool _renderRequested = false;
  bool _active = false;

  // The view volume SeesSphere last worked out, and what it was worked out from.
  struct ViewKey {
    uint32_t placement = 0;
    float fieldOfView = 0, aspect = 0, near = 0, far = 0, orthographicSize = 0;
    bool orthographic = false;
    bool operator==(const ViewKey&) const = default;
  };
  ViewKey CurrentViewKey() const;
  mutable bool _frustumValid = false;
  mutable ViewKey _frustumKey;
  mutable Frustum _frustum{Matrix4x4::Identity()};
};

}  // namespace engine
