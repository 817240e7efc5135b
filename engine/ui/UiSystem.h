#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;
class PointerHandler;
class RectTransform;
class SpriteRenderer;

// Runs the interface. At the start of each frame, after the input system has read the fingers
// and before the gestures see them, it lays the canvases out and sends touches to widgets,
// claiming every touch that begins on one that takes it. After the late updates it draws the
// world sprites and the canvases into the screen overlay, in order.
class UiSystem final : public EngineSystem {
 public:
  static constexpr int PRIORITY = -90;
  // Pixels a finger moves before a press becomes a drag.
  static constexpr float DRAG_THRESHOLD = 12.0f;

  UiSystem();
  ~UiSystem() override;

  int Priority() const override { return PRIORITY; }
  void OnFrameBegin() override;
  void OnLateUpdate() override;

  // Where drawing goes: the one set, else the render system's overlay, else an overlay of its
  // own (emptied before each drawing) that tests without a renderer read.
  void SetOverlay(ScreenOverlay* overlay) { _overlay = overlay; }
  ScreenOverlay& overlay();

  // Sizes and places the canvases for the current screen and brings every rectangle of those in
  // view in line.
  void Layout();
  // The topmost graphic that takes hits under a screen point, or null.
  Graphic* Raycast(Vector2 screen) const;
  // The handler a touch beginning there would go to, or null.
  Component* HandlerAt(Vector2 screen) const;
  // Where the centre of an element is on the screen (to tap it from a bot or a test).
  static bool ScreenCentre(const RectTransform& rect, Vector2& screen);
  // The camera an element's canvas is seen through (null for overlays).
  static const Camera* CameraOf(const Component& element);

 private:
  struct Press {
    int fingerId;
    Ref<Component> pressed;
    Ref<Component> dragger;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool dragging;
  };

  void SortCanvases();
  // Whether a world-space canvas may show on its camera's view.
  static bool InView(const Canvas& canvas);
  void ProcessTouches();
  void EndPress(size_t index, Vector2 position, bool released);
  Component* DragHandlerFor(Component* pressed) const;
  void SyncTree(GameObject& object);
  void DrawSprites();
  void DrawTree(GameObject& object, const Camera* camera);
  void DrawGraphic(const Graphic& graphic, const Camera* camera);
  void RaycastTree(GameObject& object, const Camera* camera, Vector2 screen, const Graphic*& hit) const;

  struct CanvasKey {
    Canvas* canvas;
    bool world;
    int order;
    float distance;
    uint32_t index;
  };
  struct SpriteKey {
    SpriteRenderer* sprite;
    int order;
    float distance;
    uint32_t index;
  };

  static constexpr float WORLD_CANVAS_MARGIN = 2.0f;  // world units

  std::vector<Canvas*> _canvases;  // in view, in draw order: world space first, then overlays by sort order
  std::vector<CanvasKey> _sortKeys;
  std::vector<SpriteKey> _spriteKeys;
  std::vector<SpriteRenderer*> _sprites;
  std::vector<Press> _presses;
  UiGeometry _geometry;
  ScreenOverlay _ownOverlay;
  ScreenOverlay* _overlay = nullptr;
};

}  // namespace engine
