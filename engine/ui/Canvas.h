#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class C>
class ComponentFields;

class Camera;
class RectTransform;
class Transform;

enum class RenderMode {
  // Over the whole screen; its units are screen pixels divided by the scale factor.
  ScreenSpaceOverlay,
  // A plane in the world, seen through a camera.
  WorldSpace,
};

// The root of a tree of interface elements. The UI system places it every frame: an overlay
// canvas covers the screen (origin bottom-left, so world positions below it are screen pixels);
// a world-space canvas may follow a 3D point and turn to face its camera. Overlay canvases are
// root objects.
class Canvas : public Component {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Canvas>& f);

  Canvas() = default;
  Canvas(const Canvas& other);

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  // Higher orders draw on top and are hit first. World-space canvases draw below overlays.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Screen pixels per canvas unit (overlay); set by a CanvasScaler on the same object.
  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor) { _scaleFactor = factor > 0.0f ? factor : 1.0f; }

  // The camera a world-space canvas is seen and touched through; null: the main camera.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  // The camera in use: worldCamera, else the main camera (null for overlays).
  Camera* EventCamera() const;

  // World space: keep the canvas at target's position + offset (world units) while the target lives.
  void Follow(Transform* target, Vector3 offset);
  Transform* followTarget() const;
  Vector3 followOffset() const { return _followOffset; }
  // World space: turn every frame so the canvas faces the camera squarely.
  bool faceCamera() const { return _faceCamera; }
  void SetFaceCamera(bool face) { _faceCamera = face; }

  RectTransform* rectTransform() const;
  // Places the canvas for this frame (size and scale for overlays, follow and facing for world space).
  void UpdatePlacement(int screenWidth, int screenHeight);

  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& Active();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  float _scaleFactor = 1.0f;
  Ref<Camera> _worldCamera;
  mutable Ref<RectTransform> _rect;
  Ref<Transform> _followTarget;
  Vector3 _followOffset;
  bool _faceCamera = false;
};

}  // namespace engine
