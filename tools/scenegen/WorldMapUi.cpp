/*
 * Builds the world map in two variants, one a painted picture and one a live camera view, with the
 * markers that sit on them. WriteMapMarkers paints the picture and writes the marker templates;
 * AddMapMarker then finds a template by the same path, and FixedMap loads the picture, so the
 * writing has to come first. BuildWorldMaps makes both panels from the shared Frame, Viewport and
 * MarkerLayers and stores them in the HUD. The painter, the picture's size and the marker offsets
 * all use the CHAIN constants, which is what puts a marker on the spot painted for it.
 */
#include "tools/scenegen/WorldMapUi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/MinimapUiElement.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Entity = Vantor::MenumapScript::EntityType;

namespace {

constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr Color DARK = Color::FromBytes(33, 43, 54, 235);
constexpr Color SHADE = Color::FromBytes(0, 0, 0, 150);
constexpr Color RED = Color::FromBytes(229, 57, 53);
constexpr Color SEA = Color::FromBytes(41, 128, 185);

// The fixed map: the default chain, west to east and south of its first map to north of its last.
constexpr float CHAIN_X_MIN = -55.0f;
constexpr float CHAIN_X_MAX = 55.0f;
constexpr float CHAIN_Z_MIN = -55.0f;
// The badges and the picture's height use this constant, while PaintChain takes its spacing from
// the plans. If the two differ, the numbers drift off the painted islands.
constexpr float MAP_SPACING = 110.0f;  // as the plans place their maps
// The last map's centre plus 90 metres of room to the north. Three maps, for instance, would end
// at 2 * 110 + 90 = 310.
constexpr float CHAIN_Z_MAX = (Vantor::LevelLoader::MINIMAP_MAPS - 1) * MAP_SPACING + 90.0f;
constexpr float MAP_UNITS_PER_METRE = 9.0f;  // on the reference screen
// At 9 units per metre on screen, each pixel of the texture covers 3 units. The 110 metres of
// width take 330 pixels.
constexpr int PIXELS_PER_METRE = 3;          // in the picture's texture
constexpr Vector2 VIEWPORT{1000, 1400};
// The marker layers sit this high above the picture's bottom edge, so that the slide keeps the
// beaver's marker near the viewport's middle.
constexpr float LAYER_HEIGHT = 0.5f * VIEWPORT.y;

// The camera map: a square picture drawn by a camera looking straight down.
constexpr float CAMERA_PICTURE = 1000.0f;
constexpr int CAMERA_TEXTURE = 512;
// The 1000 units of the picture then span 100 metres, which is a half-height of 50 for the camera.
// At another zoom this scale no longer fits as it stands.
constexpr float CAMERA_UNITS_PER_METRE = 10.0f;  // at the reference orthographic size

// The name serves twice, in the template's path and in its root object's name. With arrow set the
// marker is a tinted arrow; otherwise it is a dark disc with a coloured dot.
struct MarkerLook {
  const char* name;
  float size;
  Color colour;
  bool arrow;
};
const MarkerLook MARKERS[] = {
    {"Beaver", 90, Color::FromBytes(255, 152, 0), true},  {"Dam", 70, Color::FromBytes(121, 85, 72), false},
    {"Lodge", 46, Color::FromBytes(255, 235, 59), false}, {"Pad", 40, Color::FromBytes(0, 229, 255), false},
    {"Animal", 40, Color::FromBytes(229, 57, 53), false}, {"Shop", 50, Color::FromBytes(156, 39, 176), false},
};

// Writing and looking up both go through here, so the two cannot disagree on a path.
std::string MarkerPath(const std::string& name) { return "Prefabs/UI/Markers/" + name; }

// Ground, beach, river and fords of the default chain, as the map templates build them.
Color PaintChain(const std::vector<MapPlan>& chain, float x, float z) {
  // The nearest map by its centre: with a spacing of 110, z = 150 rounds to k = 1 and leaves lz =
  // 40. The clamp matters at the north end, where the 90 metres beyond the last centre would round
  // up to a map that does not exist. k is a place in the sorted chain, which must not be empty.
  const int last = static_cast<int>(chain.size()) - 1;
  const float spacing = chain.front().nextMapOffset.z;
  const int k = std::clamp(static_cast<int>(std::lround(z / spacing)), 0, last);
  const MapPlan& plan = chain[static_cast<size_t>(k)];
  const float lz = z - static_cast<float>(k) * spacing;
  const float h = plan.halfSize;
  const BiomeLook& look = plan.look;
  if (std::fabs(x) <= h && std::fabs(lz) <= h) {
    // Tested before the hills, so the river cuts through a corner hill that it meets.
    if (std::fabs(lz - plan.riverZ) < RIVER_WIDTH * 0.5f) return look.sea;
    // Taking absolute values folds the four corners into one test. With a half size of 30 the
    // hill's centre is at 26.4, so the point (28, -27) is 1.7 metres from it and is painted as
    // hill.
    const float corner = h - 3.6f;
    if (std::hypot(std::fabs(x) - corner, std::fabs(lz) - corner) < 4.5f) return look.hill;
    return look.ground;
  }
  // The sandbar south of every map but the first, and the one north to the next map.
  const bool ford = std::fabs(x) < FORD_WIDTH * 0.5f && (lz > 0 || k > 0);
  // The beach is a circle round a square. With a half size of 30 its radius is 39, so it shows 9
  // metres beyond the middle of each side and runs out before the corners, which are 42.4 away.
  if (ford || std::hypot(x, lz) < h * 1.3f) return look.beach;
  return look.sea;
}

std::shared_ptr<engine::Sprite> WriteChainPicture(SceneOutput& output, const Content& content) {
  std::vector<MapPlan> chain;
  for (const MapPlan& plan : content.maps) {
    if (!OffTheFixedMap(plan)) chain.push_back(plan);
  }
  // PaintChain takes a map's place in this vector as its place in the world, so the order must be
  // that of the chain.
  std::sort(chain.begin(), chain.end(), [](const MapPlan& a, const MapPlan& b) { return a.chainIndex < b.chainIndex; });
  // PaintChain reads the first plan, so an empty chain stops here. The null makes WriteMapMarkers
  // report the failure.
  if (chain.empty()) return nullptr;
  const int width = static_cast<int>(CHAIN_X_MAX - CHAIN_X_MIN) * PIXELS_PER_METRE;
  const int height = static_cast<int>(CHAIN_Z_MAX - CHAIN_Z_MIN) * PIXELS_PER_METRE;
  const float step = 1.0f / static_cast<float>(PIXELS_PER_METRE);
  return output.Picture("Sprites/Map/Default", width, height, [&](int px, int py) {
    // Each pixel is sampled at its centre: px 0 is x = -55 + 0.5 / 3, about -54.83. Row 0 is the
    // south edge, which FixedMap counts on when it measures from the picture's bottom.
    return PaintChain(chain, CHAIN_X_MIN + (static_cast<float>(px) + 0.5f) * step,
                      CHAIN_Z_MIN + (static_cast<float>(py) + 0.5f) * step);
  });
}

// A zero-sized element at its parent's pivot, for markers to hang from.
engine::Transform* Layer(const UiBuilder& ui, engine::Transform* parent, const char* name, Vector2 anchor, Vector2 at) {
  return ui.Element(name, parent, anchor, at, {0, 0})->transform();
}

// The frame both variants share: shade, panel, title, close buttons; returns the panel.
engine::Image* Frame(Vantor::MenumapScript*& map, GameObject& canvas, const UiBuilder& ui, const char* name,
                     engine::Ref<engine::Button>& close, engine::Ref<engine::Button>& close2) {
  // The script, the shade and the second close button share one full-screen object, so a tap on
  // the shade beside the panel is a tap on close2.
  engine::RectTransform* screen = ui.Fill(name, canvas.transform());
  map = screen->gameObject()->AddComponent<Vantor::MenumapScript>();
  engine::Image* backdrop = screen->gameObject()->AddComponent<engine::Image>();
  backdrop->SetColor(SHADE);
  close2 = backdrop->gameObject()->AddComponent<engine::Button>();
  engine::Image* panel = ui.Panel("Panel", screen->transform(), CENTER, {0, 0}, {1100, 1700}, DARK, true);
  ui.Label("Title", ui.Element("TitleBox", panel->transform(), {0.5f, 1.0f}, {0, -120}, {1000, 150})->transform(),
           "WORLD MAP", 84, Color::White());
  close = ui.Button("Close", panel->transform(), {1.0f, 1.0f}, {-90, -90}, {120, 120}, RED, "X");
  // The map starts hidden. What the callers add afterwards is built under this inactive object and
  // appears with it.
  screen->gameObject()->SetActive(false);
  return panel;
}

engine::Transform* Viewport(const UiBuilder& ui, engine::Image& panel, Vector2 at, Vector2 size) {
  engine::Image* viewport = ui.Panel("Viewport", panel.transform(), CENTER, at, size, SEA, false);
  // The fixed picture is taller than its viewport, and the mask hides the rest. The viewport's own
  // sea colour shows where the picture does not reach: 990 wide in 1000 leaves 5 units on each
  // side.
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  return viewport->transform();
}

// The static layer is not stored in the map, so it has to be told by its place or name. Put
// nothing under the picture before this call, or that layer is no longer the first child.
void MarkerLayers(Vantor::MenumapScript& map, const UiBuilder& ui, engine::Transform* picture, Vector2 anchor,
                  Vector2 at) {
  Layer(ui, picture, "StaticMarkers", anchor, at);  // the picture's first child
  map.animalsUIParent = Layer(ui, picture, "MovingMarkers", anchor, at);
  map.playerUIParent = Layer(ui, picture, "BeaverMarker", anchor, at);
}

Vantor::MenumapScript* FixedMap(GameObject& canvas, Vantor::MenuGame& hud, const UiBuilder& ui) {
  Vantor::MenumapScript* map = nullptr;
  engine::Image* panel = Frame(map, canvas, ui, "MenumapScript", hud.bCloseMap, hud.bClose2Map);
  engine::Transform* viewport = Viewport(ui, *panel, {0, -60}, VIEWPORT);
  // 990 units wide; the height grows by 990 with each further map.
  const Vector2 size{(CHAIN_X_MAX - CHAIN_X_MIN) * MAP_UNITS_PER_METRE,
                     (CHAIN_Z_MAX - CHAIN_Z_MIN) * MAP_UNITS_PER_METRE};
  engine::Image* picture = ui.Panel("Picture", viewport, CENTER, {0, 0}, size, Color::White(), false);
  // Positions are measured from the bottom edge, so the picture can grow northwards without moving
  // its southern end.
  picture->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.0f});
  picture->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Map/Default"));
  picture->SetRaycastTarget(false);
  MarkerLayers(*map, ui, picture->transform(), {0.5f, 0.0f}, {0, LAYER_HEIGHT});
  // Each island's number by its south-west corner, after the marker layers.
  for (int k = 0; k < Vantor::LevelLoader::MINIMAP_MAPS; ++k) {
    // Measured from the picture's bottom centre, 36 metres west and south of each island's centre.
    // The first badge is at (-324, 171), as (-36 + 55) * 9 = 171, and the second is 990 higher.
    const Vector2 at{-36.0f * MAP_UNITS_PER_METRE,
                     (static_cast<float>(k) * MAP_SPACING - 36.0f - CHAIN_Z_MIN) * MAP_UNITS_PER_METRE};
    engine::Image* badge = ui.Panel("Island" + std::to_string(k + 1), picture->transform(), {0.5f, 0.0f}, at,
                                    {110, 110}, Color::FromBytes(33, 43, 54, 170), false);
    badge->SetSprite(ui.circle);
    badge->SetRaycastTarget(false);
    ui.Label("Number", badge->transform(), std::to_string(k + 1), 64, Color::White());
  }
  map->mapCurrentImage = picture;
  // The scale and the offset below work together. World z = 0 gives -700 + 495 = -205 on a layer
  // that is 700 up, so it lies 495 above the picture's bottom: the 55 metres south of the first
  // centre, times 9.
  map->scaleMultiplierX = MAP_UNITS_PER_METRE;
  map->scaleMultiplierY = MAP_UNITS_PER_METRE;
  // World (0, 0) on the layers: the picture's bottom edge is the chain's south.
  map->positionOffset = {-(CHAIN_X_MIN + CHAIN_X_MAX) * 0.5f * MAP_UNITS_PER_METRE,
                         -LAYER_HEIGHT - CHAIN_Z_MIN * MAP_UNITS_PER_METRE};
  // The picture is anchored at the viewport's centre, so y = -700 sets its bottom edge on the
  // viewport's bottom.
  map->seasonsBackgroundsOffset = {0, -0.5f * VIEWPORT.y, 0};
  return map;
}

engine::Slider* ZoomSlider(const UiBuilder& ui, engine::Image& panel) {
  engine::Image* track =
      ui.Panel("Zoom", panel.transform(), CENTER, {0, -680}, {760, 60}, Color::FromBytes(96, 125, 139), true);
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  engine::Image* fill =
      ui.Panel("Fill", track->transform(), CENTER, {0, 0}, {760, 60}, Color::FromBytes(3, 169, 244), true);
  // Neither the fill nor the handle takes the pointer, so a press anywhere on the bar lands on the
  // track, where the slider is.
  fill->SetRaycastTarget(false);
  engine::Image* handle = ui.Panel("Handle", track->transform(), CENTER, {0, 0}, {110, 110}, Color::White(), false);
  handle->SetSprite(ui.circle);
  handle->SetRaycastTarget(false);
  // The slider sets their anchors: the fill spans the value, the handle stands on it.
  fill->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  // The height is added to the track's 60, which makes the handle 110 high and round again.
  handle->GetComponent<engine::RectTransform>()->SetSizeDelta({110, 50});
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  slider->SetHandleRect(handle->GetComponent<engine::RectTransform>());
  // The signs stand 450 from the middle. The track ends at 380 and a sign begins at 405, so they
  // do not touch. They are plain labels and take no taps of their own.
  for (float side : {-1.0f, 1.0f}) {
    ui.Label(side < 0 ? "Out" : "In",
             ui.Element("Sign", panel.transform(), CENTER, {side * 450.0f, -680}, {90, 90})->transform(),
             side < 0 ? "-" : "+", 90, Color::White());
  }
  return slider;
}

// Differs from FixedMap in where the picture comes from: the image gets no sprite here, and the
// map is given a camera and a texture size instead.
Vantor::MenumapScript* CameraMap(GameObject& canvas, GameObject& rigParent, Vantor::MenuGame& hud,
                                 const UiBuilder& ui) {
  Vantor::MenumapScript* map = nullptr;
  engine::Image* panel = Frame(map, canvas, ui, "MenumapScriptAB", hud.bCloseMapAB, hud.bClose2MapAB);
  engine::Transform* viewport = Viewport(ui, *panel, {0, 40}, {CAMERA_PICTURE, CAMERA_PICTURE});
  engine::Image* picture =
      ui.Panel("Picture", viewport, CENTER, {0, 0}, {CAMERA_PICTURE, CAMERA_PICTURE}, Color::White(), false);
  picture->SetRaycastTarget(false);
  // The camera's view is centred on the picture, so the layers hang from its centre without an
  // offset.
  MarkerLayers(*map, ui, picture->transform(), CENTER, {0, 0});
  map->mapCurrentImage = picture;

  // Dragging anywhere on the picture pans the camera.
  auto* drag = viewport->gameObject()->AddComponent<engine::EventTrigger>();
  drag->onBeginDrag().AddPersistentListener(map, "BeginMapDrag", [](engine::Component& c, Vector2 at) {
    static_cast<Vantor::MenumapScript&>(c).BeginMapDrag(at);
  });
  drag->onDrag().AddPersistentListener(
      map, "DragMap", [](engine::Component& c, Vector2 at) { static_cast<Vantor::MenumapScript&>(c).DragMap(at); });
  drag->onEndDrag().AddPersistentListener(map, "EndMapDrag", [](engine::Component& c, Vector2 at) {
    static_cast<Vantor::MenumapScript&>(c).EndMapDrag(at);
  });
  ZoomSlider(ui, *panel)->onValueChanged().AddPersistentListener(map, "Rescale", [](engine::Component& c, float v) {
    static_cast<Vantor::MenumapScript&>(c).Rescale(v);
  });

  // The rig stays level and just the eye under it is turned to look down, so moving the rig along
  // world x and z slides the view without tilting it.
  GameObject* rig = GameObject::CreateIn(*rigParent.scene(), "MapCameraRig", rigParent.transform());
  GameObject* eye = GameObject::CreateIn(*rigParent.scene(), "MapCamera", rig->transform());
  eye->transform()->SetLocalEulerAngles({90, 0, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // Starts from the upper end of the zoom range.
  camera->SetOrthographicSize(map->camSizeMinMax.y);
  camera->SetClearFlags(engine::CameraClear::SolidColor);
  camera->SetBackgroundColor(SEA);
  camera->SetNearClipPlane(1.0f);
  camera->SetFarClipPlane(200.0f);
  camera->SetDepth(-10.0f);
  // Off along with the panel, so that the camera does not draw while the map is closed.
  rig->SetActive(false);
  map->cameraAB = camera;
  // 1000 units over 512 pixels make the booster below about 1.95, so a shift of 100 pixels moves
  // the markers by about 195 units.
  map->renderTextureSize = CAMERA_TEXTURE;
  map->scaleMultiplierX = CAMERA_UNITS_PER_METRE;
  map->scaleMultiplierY = CAMERA_UNITS_PER_METRE;
  // The camera's pixels to the picture's units, for the markers sliding with a pan.
  map->booster = {CAMERA_PICTURE / CAMERA_TEXTURE, CAMERA_PICTURE / CAMERA_TEXTURE};
  return map;
}

}  // namespace

// Goes by the biome's folder alone. WriteChainPicture picks its plans with the same test, so the
// answer agrees with what was painted.
bool OffTheFixedMap(const MapPlan& plan) { return plan.look.folder != "Default"; }

void WriteMapMarkers(Kit& kit) {
  SceneOutput& output = kit.out;
  const UiBuilder& ui = kit.ui;
  // A failed picture is reported, but the marker templates are still written.
  if (!WriteChainPicture(output, kit.content)) output.Fail("the world map's picture was not written");
  for (const MarkerLook& look : MARKERS) {
    output.Template(MarkerPath(look.name), [&](GameObject& root) {
      root.SetName(std::string(look.name) + "Marker");
      root.SetLayer(5);
      root.AddComponent<engine::RectTransform>()->SetAnchoredRect(CENTER, {0, 0}, {look.size, look.size});
      auto* image = root.AddComponent<engine::Image>();
      image->SetSprite(look.arrow ? ui.arrow : ui.circle);
      // Markers let the pointer through, so they do not get in the way of a drag on the map.
      image->SetRaycastTarget(false);
      if (look.arrow) {
        image->SetColor(look.colour);
        return;
      }
      // A dark rim reads on ground and sea alike.
      image->SetColor(Color::FromBytes(33, 33, 33));
      // The dot covers 60% of the disc: a Dam of 70 has a dot of 42 and a rim of 14.
      engine::Image* dot =
          ui.Panel("Dot", root.transform(), CENTER, {0, 0}, {look.size * 0.6f, look.size * 0.6f}, look.colour, false);
      dot->SetSprite(ui.circle);
      dot->SetRaycastTarget(false);
    });
  }
}

void AddMapMarker(GameObject& entity, const std::string& marker, Entity type, float scale, bool cameraMapOnly) {
  // Without its template the entity simply gets no marker and the rest of it is built as usual.
  auto prefab = Template(MarkerPath(marker));
  if (!prefab) return;  // Template() has said which
  auto* element = entity.AddComponent<Vantor::MinimapUiElement>();
  element->UIPrefab = prefab;
  element->type = type;
  element->scalingUI = scale;
  // The flag is stored under a different name: true stands for an entity that the fixed map's
  // picture leaves out.
  element->isNewAddedToMinimap = cameraMapOnly;
}

WorldMaps BuildWorldMaps(GameObject& canvas, GameObject& rigParent, Vantor::MenuGame& hud, const UiBuilder& ui) {
  WorldMaps maps;
  maps.fixed = FixedMap(canvas, hud, ui);
  maps.camera = CameraMap(canvas, rigParent, hud, ui);
  // These are the full-screen objects that Frame left inactive, so showing or hiding one takes its
  // shade and panel along.
  hud.menuMap = maps.fixed->gameObject();
  hud.menuMapNew = maps.camera->gameObject();
  return maps;
}

}  // namespace scenegen
