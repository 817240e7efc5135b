/*
 * Checks the world map in its two variants, chosen by a stored A/B sample: a fixed picture that
 * slides to follow the beaver, and the view of a map camera that can be dragged and zoomed. Tests
 * store a sample, launch again on the same data and compare the map's markers with positions in
 * the world, mostly after opening the map with a tap on its real button. A launch replaces the
 * whole game, so references to maps, dams and markers are taken after it. A last fixture draws
 * offscreen and measures colours in the rendered pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/core/ABTestingManager.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/MinimapUiElement.h"
#include "tests/guidance/ShippedGame.h"

namespace {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Vantor::MenumapScript;
using Entity = MenumapScript::EntityType;

// Presses and releases in the middle of a widget, with a frame between so that the press is seen
// before the release. If the widget has no screen centre, the assertion ends this helper but not
// the calling test, which goes on with a failure recorded.
void Tap(const engine::RectTransform& target) {
  Vector2 at;
  ASSERT_TRUE(engine::UiSystem::ScreenCentre(target, at));
  engine::Input::InjectTouch(7, engine::TouchPhase::Began, at);
  engine::Engine::Current().StepFrames(1);
  engine::Input::InjectTouch(7, engine::TouchPhase::Ended, at);
  engine::Engine::Current().StepFrames(2);
}

class WorldMap : public damworks_test::ShippedGame {
 protected:
  // The A/B sample is stored with the saved game; the next launch on the same data sees it.
  void RelaunchInSample(const std::string& sample) {
    auto* kit = Vantor::Quillon::VtManager::instance();
    // The stored value joins version and sample: version 3 and control would give 3-control.
    kit->dataManager->SetPlayerSample(std::to_string(kit->vtConfig.ABVersion) + "-" + sample);
    // Destroys the running game, so a reference into it taken before this call is dead afterwards.
    Launch();
  }
  // Opens the map by its button and returns the script of the variant in force. Call it after
  // RelaunchInSample, as the choice is read from the running game.
  MenumapScript& Open() {
    Tap(*game->menuGame->bOpenMap->GetComponent<engine::RectTransform>());
    MenumapScript* shown = game->ABminimapEntire() ? game->menumapScriptAB.Get() : game->menumapScript.Get();
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    Seconds(0.5f);  // the opening pop
    return *shown;
  }
  static Transform& Picture(const MenumapScript& map) { return *map.mapCurrentImage->transform(); }
  Vantor::DamController& Dam() const { return *Vantor::LevelLoader::Current()->currentMap->_dam; }
  // Sits on the same object as the dam and stands for its marker: switching it off removes the
  // marker.
  Vantor::MinimapUiElement& DamElement() const { return *Dam().GetComponent<Vantor::MinimapUiElement>(); }
  // Where a marker sits on the picture, from its middle.
  static Vector3 OnPicture(const Transform& marker) {
    // Adds the layer's offset to the marker's own, which holds as long as the layer is neither
    // turned nor scaled.
    return marker.parent()->localPosition() + marker.localPosition();
  }
};

TEST_F(WorldMap, TheFixedMapsPictureCoversTheChainAndSlidesToKeepTheBeaverInView) {
  RelaunchInSample("control");
  ASSERT_FALSE(game->ABminimapEntire());
  MenumapScript& map = Open();
  ASSERT_FALSE(map.IsCameraMap());
  ASSERT_NE(map.PlayerMarker(), nullptr);
  ASSERT_NE(map.MarkerOf(Entity::Static, *Dam().transform()), nullptr);

  // The chain's south-west and north-east corners land on the picture's corners.
  const Vector2 size = map.mapCurrentImage->GetComponent<engine::RectTransform>()->sizeDelta();
  // WorldToMap gives a place inside the marker layer, so the layer's own position is added before
  // comparing with the picture. The picture's origin is the middle of its bottom edge: x runs from
  // minus half the width to plus half, y from 0 to the full height.
  const Transform& layer = *map.playerUIParent;
  const Vector2 sw = map.WorldToMap({-55, 0, -55});
  const Vector2 ne = map.WorldToMap({55, 0, 750});
  EXPECT_NEAR(layer.localPosition().x + sw.x, -size.x * 0.5f, 0.5f);
  EXPECT_NEAR(layer.localPosition().y + sw.y, 0.0f, 0.5f);
  EXPECT_NEAR(layer.localPosition().x + ne.x, size.x * 0.5f, 0.5f);
  EXPECT_NEAR(layer.localPosition().y + ne.y, size.y, 0.5f);

  // The slide: the picture follows the beaver's marker once it rises above 10.
  struct Case {
    float markerY;
    float pictureDrop;
  };
  for (const Case& c : std::vector<Case>{{-40, 0}, {10, 0}, {25, 15}, {900, 890}}) {
    SCOPED_TRACE(c.markerY);
    // Turns the map's formula around: marker y = z * scaleMultiplierY + positionOffset.y, so this
    // z puts the marker at the wanted height.
    const float z = (c.markerY - map.positionOffset.y) / map.scaleMultiplierY;
    beaver->transform()->SetPosition({0, 1, z});
    Engine().StepFrames(1);
    const float y = map.PlayerMarker()->localPosition().y;
    EXPECT_NEAR(y, c.markerY, 0.5f);
    // Up to 10 the picture stays at its base offset; beyond that it drops by the excess, so 25
    // gives 15 and 900 gives 890. The marker's measured height is used, which keeps its own error
    // out of this tight tolerance.
    EXPECT_NEAR(Picture(map).localPosition().y, map.seasonsBackgroundsOffset.y - std::max(0.0f, y - 10.0f), 0.01f);
  }
  // The beaver's marker turns with it.
  beaver->transform()->SetEulerAngles({0, 90, 0});
  Engine().StepFrames(1);
  // Yaw runs clockwise seen from above while screen rotation runs counterclockwise, so 90 shows as
  // -90, which is 270.
  EXPECT_NEAR(std::fmod(map.PlayerMarker()->localEulerAngles().z + 360.0f, 360.0f), 270.0f, 1.0f);
}

// A resumed game builds its current map where the world starts; the picture still shows it as
// the chain's second island.
TEST_F(WorldMap, AfterARestartOnTheSecondMapTheFixedMapShowsTheBeaverAndDamOnIt) {
  RelaunchInSample("control");
  Vantor::DamController* dam = &Dam();
  // Plays the first map to its end. The wait follows the last step too, so the game has moved on
  // to the second map before it is launched again.
  for (int s = 0; s < dam->StepCount(); ++s) {
    for (const auto& site : dam->_steps[static_cast<size_t>(s)]->constructions()) {
      site->DropResource(site->RequiredResources() - site->CurrentResources());
      Engine().StepFrames(2);
    }
    Seconds(2.5f);
  }
  Launch();
  ASSERT_EQ(Vantor::LevelLoader::Current()->currentMap->currentLevelIndex, 1);
  MenumapScript& map = Open();
  // The inverse of the marker's vertical mapping: it gives the z along the whole chain that the
  // marker stands for, not the z in the rebuilt world.
  auto chainZ = [&](const Transform& marker) {
    return (marker.localPosition().y - map.positionOffset.y) / map.scaleMultiplierY;
  };
  const float spacing = Vantor::LevelLoader::Current()->currentMap->nextMapOffset.z;
  for (const Transform* marker : {map.PlayerMarker(), map.MarkerOf(Entity::Static, *Dam().transform())}) {
    ASSERT_NE(marker, nullptr);
    // The marker must lie within half a spacing of the second island. If the spacing were 100,
    // that would be a z between 50 and 150, while a marker placed by the beaver's raw position
    // would be near 0.
    EXPECT_GT(chainZ(*marker), spacing * 0.5f);
    EXPECT_LT(chainZ(*marker), spacing * 1.5f);
  }
}

TEST_F(WorldMap, AMarkerGoesWithItsElementAndMarkersStayWhileTheMapIsClosed) {
  RelaunchInSample("control");
  // The map is not opened in this test: its markers exist already and are kept up to date in
  // number while it is closed.
  MenumapScript& map = *game->menumapScript;
  const int statics = map.MarkerCount(Entity::Static);
  ASSERT_GT(statics, 0);
  EXPECT_EQ(map.MarkerCount(Entity::Player), 1);
  // Takes effect at once; no frame is stepped before the count.
  DamElement().SetEnabled(false);
  EXPECT_EQ(map.MarkerCount(Entity::Static), statics - 1);
  EXPECT_EQ(map.MarkerOf(Entity::Static, *Dam().transform()), nullptr);
  DamElement().SetEnabled(true);
  EXPECT_EQ(map.MarkerCount(Entity::Static), statics);
  ASSERT_NE(map.MarkerOf(Entity::Static, *Dam().transform()), nullptr);
  // Closed, nothing is moved.
  Transform* beaverMarker = map.PlayerMarker();
  const Vector3 before = beaverMarker->localPosition();
  // A move of 20 would shift the marker on an open map, so an exactly equal y shows that no update
  // ran.
  beaver->transform()->SetPosition(beaver->transform()->position() + Vector3{0, 0, 20});
  Engine().StepFrames(2);
  EXPECT_EQ(beaverMarker->localPosition().y, before.y);
}

TEST_F(WorldMap, TheCameraMapPansWithinItsLimitsZoomsBetweenItsSizesAndKeepsMarkersOnThePicture) {
  RelaunchInSample("minimap-all-levels");
  ASSERT_TRUE(game->ABminimapEntire());
  MenumapScript& map = Open();
  ASSERT_TRUE(map.IsCameraMap());
  engine::Camera& camera = *map.cameraAB;
  Transform& rig = *camera.transform()->parent();
  EXPECT_FALSE(rig.gameObject()->activeSelf());  // draws only while dragged
  EXPECT_NEAR(rig.position().z, beaver->transform()->position().z + MenumapScript::CAMERA_AHEAD, 0.5f);

  // Drag far up and to the left: the camera moves the other way, up to its limits.
  Vector2 at;
  ASSERT_TRUE(engine::UiSystem::ScreenCentre(*map.mapCurrentImage->GetComponent<engine::RectTransform>(), at));
  engine::Input::InjectTouch(4, engine::TouchPhase::Began, at);
  Engine().StepFrames(1);
  for (int i = 1; i <= 60; ++i) {
    // Every position is counted from the starting point, so the finger ends 720 to the left and
    // 1800 up.
    engine::Input::InjectTouch(4, engine::TouchPhase::Moved, at + Vector2{-12.0f * i, 30.0f * i});
    Engine().StepFrames(1);
  }
  EXPECT_TRUE(map.isMovingMap());
  EXPECT_TRUE(rig.gameObject()->activeSelf());
  // The pan is the camera's local offset from its rig: x may reach 40 and z -60, while y has to
  // stay 0 so that the height does not change.
  const Vector3 panned = camera.transform()->localPosition();
  EXPECT_GT(panned.x, 1.0f);
  EXPECT_LE(panned.x, 40.0f);
  EXPECT_LT(panned.z, -1.0f);
  EXPECT_GE(panned.z, -60.0f);
  EXPECT_EQ(panned.y, 0.0f);
  engine::Input::InjectTouch(4, engine::TouchPhase::Ended, at);
  Engine().StepFrames(2);
  EXPECT_FALSE(map.isMovingMap());
  EXPECT_FALSE(rig.gameObject()->activeSelf());

  // The dam's marker sits where the map camera sees the dam, after the pan and at every zoom.
  engine::Slider* zoom = map.GetComponentInChildren<engine::Slider>();
  ASSERT_NE(zoom, nullptr);
  const float picture = map.mapCurrentImage->GetComponent<engine::RectTransform>()->sizeDelta().x;
  struct Case {
    float slider;
    float size;
  };
  // The size runs from 60 at slider 0 to 25 at 1, so 0.5 gives 60 - 0.5 * 35 = 42.5. Values
  // outside 0 to 1 are clamped: 2 gives 25 and -1 gives 60.
  for (const Case& c : std::vector<Case>{{0.0f, 60.0f}, {1.0f, 25.0f}, {0.5f, 42.5f}, {2.0f, 25.0f}, {-1.0f, 60.0f}}) {
    SCOPED_TRACE(c.slider);
    zoom->SetRange(-1.0f, 2.0f);  // lets the test reach values beyond the slider's own range
    zoom->SetValue(c.slider);
    EXPECT_NEAR(camera.orthographicSize(), c.size, 0.01f);
    // Viewport coordinates run from 0 to 1, so 0.5 is the middle and 0.75 lies a quarter of the
    // width to the right. The width serves for both axes, which holds for a square picture. No
    // frame is stepped since the slider changed, so the change itself has to move the markers.
    const Vector3 seen = camera.WorldToViewportPoint(Dam().transform()->position());
    const Vector3 marker = OnPicture(*map.MarkerOf(Entity::Static, *Dam().transform()));
    EXPECT_NEAR(marker.x, (seen.x - 0.5f) * picture, 2.0f);
    EXPECT_NEAR(marker.y, (seen.y - 0.5f) * picture, 2.0f);
  }

  // Closing puts the camera back over its rig.
  Tap(*game->menuGame->bCloseMapAB->GetComponent<engine::RectTransform>());
  EXPECT_FALSE(map.gameObject()->activeSelf());
  EXPECT_EQ(camera.transform()->localPosition(), Vector3::Zero());
}

// The maps as a player sees them, written next to the tests for a look.
class WorldMapPictures : public WorldMap {
 protected:
  void SetUp() override {
    // Has to precede the base SetUp, which launches the game and picks offscreen drawing or
    // headless by this flag.
    drawn = true;
    WorldMap::SetUp();
  }
  // Parts of the sampled box, from 0 to 1. They need not add up to 1: a pixel may match none, and
  // sand such as 230, 210, 170 counts as both land and shore.
  struct Shares {
    float land = 0;   // green over blue
    float sea = 0;    // deep blue
    float shore = 0;  // sand
  };
  // What the box around a widget's centre shows.
  Shares Look(const engine::RectTransform& widget, float half, const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. If the read fails and h stays 0, the box is empty and the shares are 0.
    EXPECT_TRUE(engine::RenderSystem::Current()->ReadPixels(rgba, w, h));
    engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/" + file, rgba, w, h);
    Vector2 c;
    EXPECT_TRUE(engine::UiSystem::ScreenCentre(widget, c));
    // The half size is given for a screen 2688 high and scaled to the real one: 400 becomes 200 at
    // a height of 1344.
    const float r = half * static_cast<float>(h) / 2688.0f;
    int land = 0, sea = 0, shore = 0, all = 0;
    for (int y = static_cast<int>(c.y - r); y < static_cast<int>(c.y + r); ++y) {
      for (int x = static_cast<int>(c.x - r); x < static_cast<int>(c.x + r); ++x) {
        // The box may reach past the screen; such pixels are left out of the total as well.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        land += p[1] > p[2] + 20 ? 1 : 0;
        sea += p[2] > p[1] + 20 && p[2] > p[0] + 60 ? 1 : 0;
        shore += p[0] > 200 && p[1] > 180 && p[2] > 140 && p[2] + 15 < p[0] ? 1 : 0;
        ++all;
      }
    }
    // Avoids a division by zero when no pixel of the box was on the screen.
    if (all == 0) return {};
    const auto count = static_cast<float>(all);
    return {static_cast<float>(land) / count, static_cast<float>(sea) / count, static_cast<float>(shore) / count};
  }
};

TEST_F(WorldMapPictures, BothVariantsOnTheSameSavedGameShowLandAndSea) {
  RelaunchInSample("control");
  Engine().StepFrames(5);
  // Called for the saved picture; its shares are not compared.
  Look(*game->menuGame->bOpenMap->GetComponent<engine::RectTransform>(), 100, "start-view.png");
  MenumapScript& fixed = Open();
  // Looks at the parent, because the fixed picture itself slides with the beaver and its centre
  // may lie away from the part in view.
  const auto& fixedView = *fixed.mapCurrentImage->transform()->parent()->GetComponent<engine::RectTransform>();
  const Shares onFixed = Look(fixedView, 400, "world-map-fixed.png");
  EXPECT_GT(onFixed.land, 0.2f);
  EXPECT_GT(onFixed.sea, 0.05f);

  RelaunchInSample("minimap-all-levels");
  MenumapScript& camera = Open();
  const auto& cameraView = *camera.mapCurrentImage->GetComponent<engine::RectTransform>();
  engine::Slider* zoom = camera.GetComponentInChildren<engine::Slider>();
  // Slider 0 is the widest view, size 60, and 1 the closest, size 25. Two frames run after either
  // change so that the pixels show it.
  zoom->SetValue(0.0f);
  Engine().StepFrames(2);
  const Shares out = Look(cameraView, 400, "world-map-camera-out.png");
  zoom->SetValue(1.0f);
  Engine().StepFrames(2);
  const Shares in = Look(cameraView, 400, "world-map-camera-in.png");
  EXPECT_GT(out.land, 0.2f);
  EXPECT_GT(in.land, 0.2f);
  // Zoomed out, the island's shore and the sea beyond it show; zoomed in, land and the river fill the view.
  EXPECT_GT(out.shore, in.shore + 0.05f);
  EXPECT_GT(out.sea, 0.05f);
}

}  // namespace
