/*
 * Places markers for world entities on a map panel and keeps them aligned with the picture
 * beneath. WorldToMap turns a world position into panel coordinates, either from the chain's
 * origin or from the map camera's rig and zoom, and the other placing methods go through it.
 * Moving and player markers are refreshed on each Update, static ones when the panel opens or the
 * zoom changes. On the camera map a drag runs as a routine that moves the camera and shifts the
 * marker layers by the matching distance on screen.
 */
#include "src/levels/MenumapScript.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void MenumapScript::Describe(engine::ComponentFields<MenumapScript>& f) {
  f.Field("scaleMultiplierX", &MenumapScript::scaleMultiplierX)
      .Field("scaleMultiplierY", &MenumapScript::scaleMultiplierY)
      .Field("positionOffset", &MenumapScript::positionOffset)
      .Field("seasonsBackgroundsOffset", &MenumapScript::seasonsBackgroundsOffset)
      .Field("mapCurrentImage", &MenumapScript::mapCurrentImage)
      .Field("animalsUIParent", &MenumapScript::animalsUIParent)
      .Field("playerUIParent", &MenumapScript::playerUIParent)
      .Field("cameraAB", &MenumapScript::cameraAB)
      .Field("renderTextureSize", &MenumapScript::renderTextureSize)
      .Field("mapMovementSpeed", &MenumapScript::mapMovementSpeed)
      .Field("booster", &MenumapScript::booster)
      .Field("camSizeMinMax", &MenumapScript::camSizeMinMax)
      .Method("BeginMapDrag", &MenumapScript::BeginMapDrag)
      .Method("DragMap", &MenumapScript::DragMap)
      .Method("EndMapDrag", &MenumapScript::EndMapDrag)
      .Method("Rescale", &MenumapScript::Rescale);
}

void MenumapScript::Awake() {
  AMenu::Awake();
  if (!mapCurrentImage) return;
  mapCurrentImage->transform()->SetLocalPosition(seasonsBackgroundsOffset);
  _mapRect = mapCurrentImage->GetComponent<engine::RectTransform>();
  if (IsCameraMap()) {
    // The camera map's picture is what its camera last drew.
    _picture = std::make_shared<engine::RenderTexture>(renderTextureSize, renderTextureSize);
    // Camera and sprite share one texture, so whatever the camera draws shows in the picture
    // without copying.
    cameraAB->SetTargetTexture(_picture);
    mapCurrentImage->SetSprite(engine::Sprite::Create(_picture));
  }
}

bool MenumapScript::IsCameraMap() const { return static_cast<bool>(cameraAB); }

// Static markers live under the picture's first child, so the order of its children in the scene
// matters.
Transform* MenumapScript::StaticLayer() const {
  if (!mapCurrentImage || mapCurrentImage->transform()->childCount() == 0) return nullptr;
  return mapCurrentImage->transform()->GetChild(0);
}

// The player list is flat: entry 0 is the tracked transform and entry 1 its marker.
Transform* MenumapScript::PlayerMarker() const { return _playerUI.size() >= 2 ? _playerUI[1].Get() : nullptr; }

Transform* MenumapScript::MarkerOf(EntityType type, const Transform& tracked) const {
  if (type == EntityType::Player)
    return !_playerUI.empty() && _playerUI[0].Get() == &tracked ? PlayerMarker() : nullptr;
  for (const Marker& m : Markers(type)) {
    if (m.tracked.Get() == &tracked) return m.marker.Get();
  }
  return nullptr;
}

int MenumapScript::MarkerCount(EntityType type) const {
  if (type == EntityType::Player) return PlayerMarker() ? 1 : 0;
  return static_cast<int>(Markers(type).size());
}

// Steps back from the first live map by its index, which assumes equal spacing along the chain.
// With a nextMapOffset of 100 in z, map 3 standing at z = 0 puts the origin at z = -300, so that
// map is drawn 300 units along the chain.
Vector3 MenumapScript::ChainOrigin() const {
  // A resumed game builds its current map where the world starts, so the chain's first map is
  // wherever the loaded ones say it is.
  LevelLoader* loader = LevelLoader::Current();
  if (!loader) return Vector3::Zero();
  for (const engine::Ref<Map>& level : loader->levels()) {
    if (level)
      return level->transform()->position() - level->nextMapOffset * static_cast<float>(level->currentLevelIndex);
  }
  return Vector3::Zero();
}

// World x and z become panel x and y; height is ignored. On the camera map, distances are taken
// from the rig, not from the panned camera, because panning is applied to the layers instead. At
// orthographic size 25 the zoom is 50 / 25 = 2, so markers lie twice as far from the centre as at
// size 50.
Vector2 MenumapScript::WorldToMap(Vector3 v) const {
  if (!IsCameraMap()) {
    v = v - ChainOrigin();
    return {v.x * scaleMultiplierX + positionOffset.x, v.z * scaleMultiplierY + positionOffset.y};
  }
  const Vector3 c = cameraAB->transform()->parent() ? cameraAB->transform()->parent()->position() : Vector3{};
  const float zoom = REFERENCE_SIZE / cameraAB->orthographicSize();
  return {positionOffset.x + (v.x - c.x) * scaleMultiplierX * zoom,
          positionOffset.y + (v.z - c.z) * scaleMultiplierY * zoom};
}

void MenumapScript::UpdateEntity(const Transform& origin, Transform& transcription, bool includeRotation) const {
  const Vector2 m = WorldToMap(origin.position());
  transcription.SetLocalPosition({m.x, m.y, 0.0f});
  // A turn about the world's vertical axis becomes a turn in the panel's plane with the sign
  // reversed: a heading of 90 gives a z angle of -90.
  if (includeRotation) transcription.SetLocalEulerAngles({0.0f, 0.0f, -origin.localEulerAngles().y});
}

// Does nothing when the layer for the type is missing. The scale applies to moving and static
// markers only; a player marker keeps its prefab's size.
void MenumapScript::addEntity(Transform& entity, const engine::GameObject& marker, EntityType type, float scale) {
  Transform* parent = type == EntityType::Moving   ? animalsUIParent.Get()
                      : type == EntityType::Player ? playerUIParent.Get()
                                                   : StaticLayer();
  if (!parent) return;
  if (type != EntityType::Player && MarkerOf(type, entity)) return;  // registered once at a time
  engine::GameObject* copy = engine::Instantiate(marker, parent);
  Transform* t = copy->transform();
  if (type == EntityType::Player) {
    _playerUI.emplace_back(&entity);
    _playerUI.emplace_back(t);
  } else {
    Markers(type).push_back({&entity, t});
    t->SetLocalScale(t->localScale() * scale);
  }
  // Placed at once, since a static marker would otherwise wait for the next opening or zoom
  // change.
  UpdateEntity(entity, *t, false);
}

// Meant for moving and static entities: Markers maps the player type to the moving list, so the
// player's own pair is never removed here.
void MenumapScript::RemoveFromCrafts(EntityType type, const Transform& tracked) {
  std::vector<Marker>& markers = Markers(type);
  auto found =
      std::find_if(markers.begin(), markers.end(), [&](const Marker& m) { return m.tracked.Get() == &tracked; });
  if (found == markers.end()) return;
  // Taken before the erase, which invalidates the iterator.
  engine::Transform* marker = found->marker.Get();
  markers.erase(found);
  if (marker) engine::Destroy(marker->gameObject());
}

void MenumapScript::PlaceStatics() {
  for (const Marker& m : _staticObjects) {
    if (m.tracked && m.marker) UpdateEntity(*m.tracked, *m.marker, false);
  }
}

void MenumapScript::PlacePlayer() {
  Transform* marker = PlayerMarker();
  if (!marker || !_playerUI[0]) return;
  UpdateEntity(*_playerUI[0], *marker, true);
  if (!IsCameraMap()) SlidePicture();
}

// Starts from the base offset each time, so the slide never accumulates. With the marker at y = 14
// and a start of 10, the picture sits 4 below its base; at 10 or lower it rests at the base. The
// marker has to be placed first, as PlacePlayer does.
void MenumapScript::SlidePicture() {
  if (!mapCurrentImage) return;
  const float y = PlayerMarker()->localPosition().y;
  Vector3 at = seasonsBackgroundsOffset;
  if (y > SLIDE_START) at.y -= y - SLIDE_START;
  mapCurrentImage->transform()->SetLocalPosition(at);
}

void MenumapScript::ForEachLayer(const std::function<void(Transform&)>& call) const {
  // The static markers slide and scale with the others, so that dams and pads stay on the
  // picture while it pans.
  for (Transform* layer : {animalsUIParent.Get(), playerUIParent.Get(), StaticLayer()}) {
    if (layer) call(*layer);
  }
}

void MenumapScript::OnEnable() {
  transform()->SetLocalScale(Vector3::Zero());
  engine::Tweens::Scale(*transform(), 1.0f, OPEN_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
  if (IsCameraMap()) {
    Transform* rig = cameraAB->transform()->parent();
    Character* beaver = player() ? player()->Character() : nullptr;
    LevelLoader* loader = LevelLoader::Current();
    if (rig && beaver) {
      const Vector3 b = beaver->transform()->position();
      // Centres on the closest map across the chain, falling back to the beaver's own x when there
      // is none.
      const float x = loader && loader->closestMap ? loader->closestMap->transform()->position().x : b.x;
      rig->SetPosition({x, b.y + CAMERA_HEIGHT, b.z + CAMERA_AHEAD});
    }
    cameraAB->Render();
    _startCamLocalPosition = Vector3::Zero();
    // Clears the shift left by an earlier pan, matching the camera that OnDisable put back at the
    // rig's centre.
    ForEachLayer([](Transform& layer) { layer.SetLocalPosition(Vector3::Zero()); });
    _uiStartPos = Vector3::Zero();
  }
  // Markers come after the rig has moved, because WorldToMap reads its position.
  PlacePlayer();
  PlaceStatics();
}

void MenumapScript::Update() {
  for (const Marker& m : _movingObjects) {
    if (m.tracked && m.marker) UpdateEntity(*m.tracked, *m.marker, false);
  }
  PlacePlayer();
}

// Ends a drag that was still running and recentres the camera for the next opening. The fixed map
// has nothing to undo.
void MenumapScript::OnDisable() {
  if (!IsCameraMap()) return;
  _isMovingMap = false;
  StopAllRoutines();
  if (Transform* rig = cameraAB->transform()->parent()) rig->gameObject()->SetActive(false);
  cameraAB->transform()->SetLocalPosition(Vector3::Zero());
}

Vector3 MenumapScript::FingerInWorld() const {
  Cam* rig = cam();
  engine::Camera* gameCamera = rig && rig->vtCamera ? rig->vtCamera.Get() : engine::Camera::Main();
  return gameCamera ? gameCamera->ScreenToWorldPoint(_screenPoint) : _screenPoint;
}

// Projects one fixed world point; the change in its screen position during a drag tells how far
// the drawn world has shifted.
Vector3 MenumapScript::OriginOnMapCamera() const {
  return cameraAB->WorldToScreenPoint({0.0f, 0.0f, cameraAB->orthographicSize()});
}

void MenumapScript::BeginMapDrag(Vector2 finger) {
  _finger = finger;
  MovingMapEvent(true);
}

void MenumapScript::DragMap(Vector2 finger) { _finger = finger; }

void MenumapScript::EndMapDrag(Vector2 finger) {
  _finger = finger;
  MovingMapEvent(false);
}

void MenumapScript::MovingMapEvent(bool starting) {
  if (!IsCameraMap()) return;
  Transform* rig = cameraAB->transform()->parent();
  if (!starting) {
    _isMovingMap = false;
    if (rig) rig->gameObject()->SetActive(false);  // the picture keeps the last frame
    StopAllRoutines();
    return;
  }
  // A second start during a drag is ignored, so the reference positions below stay those of the
  // first touch.
  if (_isMovingMap) return;
  _uiStartPos = animalsUIParent ? animalsUIParent->localPosition() : Vector3::Zero();
  _startCamLocalPosition = cameraAB->transform()->localPosition();
  // Must be set before FingerInWorld, which reads it.
  _screenPoint = {_finger.x, _finger.y, FINGER_DEPTH};
  if (rig) rig->gameObject()->SetActive(true);  // draws live while dragged
  _startMousePosition = FingerInWorld();
  _startCamPosition = OriginOnMapCamera();
  // Set before the routine starts, since its loop runs only while this is true.
  _isMovingMap = true;
  StartRoutine(PanRoutine());
}

engine::Routine MenumapScript::PanRoutine() {
  while (_isMovingMap) {
    _screenPoint = {_finger.x, _finger.y, FINGER_DEPTH};
    const Vector3 w = FingerInWorld();
    // The camera covers part of the remaining distance each frame: about a sixth at 60 frames per
    // second, and all of it once a frame takes 0.1 s or longer.
    const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * 10.0f);
    Transform& camera = *cameraAB->transform();
    // The camera moves against the finger, so the world seems to follow it. A travel of 3 units at
    // speed 2 from x = 0 gives a target of -6. The finger's vertical travel drives z, as the map
    // looks down on the ground.
    const Vector3 target{_startCamLocalPosition.x - (w.x - _startMousePosition.x) * mapMovementSpeed.x, 0.0f,
                         _startCamLocalPosition.z - (w.y - _startMousePosition.y) * mapMovementSpeed.y};
    Vector3 at = Vector3::Lerp(camera.localPosition(), target, t);
    at.x = engine::Mathf::Clamp(at.x, -PAN_LIMIT_X, PAN_LIMIT_X);
    at.y = 0.0f;
    at.z = engine::Mathf::Clamp(at.z, -PAN_LIMIT_Z, PAN_LIMIT_Z);
    camera.SetLocalPosition(at);
    // Measured after the camera has moved and been clamped, so the markers stop together with the
    // picture at the pan limits.
    const Vector3 d = OriginOnMapCamera() - _startCamPosition;
    const Vector3 shifted{_uiStartPos.x + d.x * booster.x, _uiStartPos.y + d.y * booster.y, _uiStartPos.z};
    ForEachLayer([&](Transform& layer) { layer.SetLocalPosition(shifted); });
    co_await engine::NextFrame{};
  }
}

void MenumapScript::Rescale(float slider) {
  if (!IsCameraMap()) return;
  const float s0 = cameraAB->orthographicSize();
  const float s1 = camSizeMinMax.y + (camSizeMinMax.x - camSizeMinMax.y) * engine::Mathf::Clamp01(slider);
  cameraAB->SetOrthographicSize(s1);
  PlaceStatics();
  // A pan shift grows as the view narrows: going from size 60 to 30 doubles it. The stored drag
  // start is scaled the same way, so a running pan does not jump back to the old shift.
  ForEachLayer([&](Transform& layer) { layer.SetLocalPosition(layer.localPosition() * (s0 / s1)); });
  _uiStartPos = _uiStartPos * (s0 / s1);
  _currentSlideValue = slider;
  // Drawn explicitly, because outside a drag the rig is switched off and the picture would keep
  // the old zoom.
  cameraAB->Render();
}

}  // namespace Vantor
