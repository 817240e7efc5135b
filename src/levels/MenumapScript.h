#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/game/AMenu.h"

namespace engine {
template <class C>
class ComponentFields;
class Camera;
class GameObject;
class Image;
class Prefab;
class RectTransform;
class RenderTexture;
class Transform;
}  // namespace engine

namespace Vantor {

// A world-map panel in one of two variants: the fixed map (a prepared picture of the map chain,
// markers by a linear mapping, sliding to keep the beaver in view) or the camera map (a top-down
// camera drawing the world into the picture, dragged to pan and zoomed by a slider). Markers of
// entities live under the picture and are moved only while the panel is open.
class MenumapScript : public AMenu {
 public:
  enum class EntityType : int32_t { Moving = 0, Player = 1, Static = 2 };

  static constexpr float OPEN_SECONDS = 0.25f;
  // The beaver's marker may rise this far on the fixed map before the picture slides down.
  static constexpr float SLIDE_START = 10.0f;
  // The camera map's rig sits this far above and ahead of the beaver when opened.
  static constexpr float CAMERA_HEIGHT = 80.0f;
  static constexpr float CAMERA_AHEAD = 27.0f;
  static constexpr float PAN_LIMIT_X = 40.0f;
  static constexpr float PAN_LIMIT_Z = 60.0f;
  // The finger's depth in the game camera when its travel is measured in world units.
  static constexpr float FINGER_DEPTH = 10.0f;
  // Camera map markers use this orthographic size as their unit scale.
  static constexpr float REFERENCE_SIZE = 50.0f;

  // Scene values.
  float scaleMultiplierX = 1.0f;
  float scaleMultiplierY = 1.0f;
  engine::Vector2 positionOffset;
  engine::Vector3 seasonsBackgroundsOffset;
  engine::Ref<engine::Image> mapCurrentImage;
  engine::Ref<engine::Transform> animalsUIParent;
  engine::Ref<engine::Transform> playerUIParent;
  engine::Ref<engine::Camera> cameraAB;  // camera map only
  // Pixel size of the picture the camera map draws into.
  int renderTextureSize = 512;
  engine::Vector2 mapMovementSpeed{2.0f, 2.0f};
  engine::Vector2 booster{1.0f, 1.0f};
  engine::Vector2 camSizeMinMax{25.0f, 60.0f};

  static void Describe(engine::ComponentFields<MenumapScript>& f);

  bool IsCameraMap() const;
  bool isMovingMap() const { return _isMovingMap; }
  float currentSlideValue() const { return _currentSlideValue; }
  engine::Transform* PlayerMarker() const;
  // The marker of a tracked entity, or null.
  engine::Transform* MarkerOf(EntityType type, const engine::Transform& tracked) const;
  int MarkerCount(EntityType type) const;

  void addEntity(engine::Transform& entity, const engine::GameObject& marker, EntityType type, float scale);
  void RemoveFromCrafts(EntityType type, const engine::Transform& tracked);
  void UpdateEntity(const engine::Transform& origin, engine::Transform& transcription, bool includeRotation) const;
  engine::Vector2 WorldToMap(engine::Vector3 v) const;
  // Where the chain's first map sits (or would sit) in the world: the fixed map's origin.
  engine::Vector3 ChainOrigin() const;

  // Drags on the camera map: start (true) and end (false), with the finger's screen position.
  void MovingMapEvent(bool starting);
  void BeginMapDrag(engine::Vector2 finger);
  void DragMap(engine::Vector2 finger);
  void EndMapDrag(engine::Vector2 finger);
  // The zoom slider's value: 0 shows the most, 1 the least.
  void Rescale(float slider);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Marker {
    engine::Ref<engine::Transform> tracked;
    engine::Ref<engine::Transform> marker;
  };

  engine::Routine PanRoutine();
  void PlaceStatics();
  void PlacePlayer();
  void SlidePicture();
  engine::Transform* StaticLayer() const;
  engine::Vector3 FingerInWorld() const;
  engine::Vector3 OriginOnMapCamera() const;
  // The layers markers live on, which slide with the camera map's picture.
  void ForEachLayer(const std::function<void(engine::Transform&)>& call) const;
  std::vector<Marker>& Markers(EntityType type) { return type == EntityType::Static ? _staticObjects : _movingObjects; }
  const std::vector<Marker>& Markers(EntityType type) const {
    return type == EntityType::Static ? _staticObjects : _movingObjects;
  }

  std::vector<Marker> _movingObjects;
  std::vector<Marker> _staticObjects;
  std::vector<engine::Ref<engine::Transform>> _playerUI;
  engine::Ref<engine::RectTransform> _mapRect;
  std::shared_ptr<engine::RenderTexture> _picture;
  bool _isMovingMap = false;
  engine::Vector2 _finger;
  engine::Vector3 _screenPoint;
  engine::Vector3 _startMousePosition;
  engine::Vector3 _startCamLocalPosition;
  engine::Vector3 _startCamPosition;
  engine::Vector3 _uiStartPos;
  float _currentSlideValue = 0.0f;
};

}  // namespace Vantor
