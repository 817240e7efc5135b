/*
 * Builds the services template and the objects that a playable scene shares, and wires their
 * references in code. WriteKitScenes saves the configuration text and then the VtManager template,
 * whose services hang under one root together with the advert and settings canvases. BuildGameRoot
 * assembles the Game object: stores first, then the HUD, the state menus, the shop and the world
 * maps, and finally the pointers from Game to these screens. Sibling order on the menu canvas
 * decides what draws on top, so the order of those calls matters. BuildDaylight adds the camera
 * and the sun independently of the rest.
 */
#include "tools/scenegen/KitScenes.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ABTestingManager.h"
#include "src/core/DataManager.h"
#include "src/core/GameSaver.h"
#include "src/core/VtConfig.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/game/MenuLose.h"
#include "src/game/MenuWin.h"
#include "src/game/TitleView.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/ResourcesManager.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/FBManager.h"
#include "src/services/GdprManager.h"
#include "src/services/I18nManager.h"
#include "src/services/MmpManager.h"
#include "src/services/NoInternetManager.h"
#include "src/services/PushNotificationManager.h"
#include "src/services/RequestManager.h"
#include "src/services/SettingManager.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"
#include "src/shop/MenuShop.h"
#include "src/ui/HudProgress.h"
#include "src/ui/StepBanner.h"
#include "tools/scenegen/AdvertScreens.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/ShopScreen.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/WorldMapUi.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Quillon = Vantor::Quillon;

namespace {

constexpr Color GREEN = Color::FromBytes(76, 175, 80);
constexpr Color ORANGE = Color::FromBytes(255, 152, 0);
constexpr Color BLUE = Color::FromBytes(33, 150, 243);
constexpr Color RED = Color::FromBytes(229, 57, 53);
constexpr Color PURPLE = Color::FromBytes(142, 68, 173);
// The fourth value is opacity out of 255: DARK at 235 is nearly solid, while SHADE at 150 covers
// about 59 percent and lets the game show through.
constexpr Color DARK = Color::FromBytes(33, 43, 54, 235);
constexpr Color SHADE = Color::FromBytes(0, 0, 0, 150);
// Anchors are fractions of the parent with y growing upwards, so an offset from TOP_RIGHT needs
// negative x and y to stay on the screen, as in {-110, -110}.
constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};
constexpr Vector2 BOTTOM{0.5f, 0.0f};
constexpr Vector2 BOTTOM_RIGHT{1.0f, 0.0f};

// Creates the object in the parent's own scene and returns the component, not the object. It suits
// services that need no further wiring; those with a canvas go through their own builder.
template <class T>
T* Child(GameObject* parent, const char* name) {
  return GameObject::CreateIn(*parent->scene(), name, parent->transform())->AddComponent<T>();
}

// WriteKitScenes turns the result into JSON. Fields not set here keep the defaults of VtConfig.
Quillon::VtConfig KitConfig() {
  Quillon::VtConfig config;
  config.ABVersion = 1;
  config.ABSamples = {"minimap-all-levels", "beavers-healing", "no-respawn-fix"};
  config.InterstitialInterval = 30.0f;
  config.rewardedResetDelay = true;
  // The house network serves these units.
  config.AndroidInterstitial = "house-interstitial";
  config.AndroidRewarded = "house-rewarded";
  config.AndroidBanner = "house-banner";
  // No white strip over the game while the banner's advert loads.
  config.TransparentBannerBackground = true;
  // A placeholder the maker replaces with the game's real privacy page.
  config.privacyPolicyUrl = "https://example.com/damworks/privacy";
  return config;
}

// The settings screen: a dark backdrop that closes it, a panel with the three toggles, the
// version line and a close button. Hidden until shown.
void BuildSettings(GameObject* manager, const UiBuilder& ui) {
  // The component sits on the manager and not on the content, so hiding the content leaves the
  // component's own object active.
  auto* settings = manager->AddComponent<Quillon::SettingManager>();
  engine::Canvas* canvas = ui.ScreenCanvas(*manager->scene(), "SettingsCanvas", 20);
  // Moved under the manager so that the canvas belongs to the root's hierarchy and is saved with
  // it.
  canvas->transform()->SetParent(manager->transform(), false);
  engine::RectTransform* content = ui.Fill("Content", canvas->transform());
  content->gameObject()->SetActive(false);
  settings->content = content->gameObject();
  // Made before the panel, so the panel draws over it.
  engine::Image* backdrop = ui.Fill("BlackBG", content->transform())->gameObject()->AddComponent<engine::Image>();
  backdrop->SetColor(SHADE);
  settings->bCloseBlackBG = backdrop->gameObject()->AddComponent<engine::Button>();
  engine::Image* panel = ui.Panel("Panel", content->transform(), CENTER, {0, 0}, {980, 1250}, DARK, true);
  ui.Label("Title", ui.Element("TitleBox", panel->transform(), {0.5f, 1.0f}, {0, -120}, {900, 150})->transform(),
           "SETTINGS", 84, Color::White());
  settings->bClose = ui.Button("Close", panel->transform(), TOP_RIGHT, {-90, -90}, {120, 120}, RED, "X");
  // The box is 720 high. Toggles centred 110 below its top, in its middle and 110 above its bottom
  // are 250 apart, which at 170 high leaves gaps of 80.
  engine::RectTransform* buttons = ui.Element("Buttons", panel->transform(), CENTER, {0, 60}, {900, 720});
  settings->panelBts = buttons->gameObject();
  settings->bSoundEffect =
      ui.Button("SoundEffect", buttons->transform(), {0.5f, 1.0f}, {0, -110}, {760, 170}, GREEN, "SOUND");
  settings->bSoundMusic = ui.Button("SoundMusic", buttons->transform(), CENTER, {0, 0}, {760, 170}, BLUE, "MUSIC");
  settings->bVibration =
      ui.Button("Vibration", buttons->transform(), {0.5f, 0.0f}, {0, 110}, {760, 170}, ORANGE, "VIBRATION");
  // The toggles are tinted white when on and grey when off, so their colour lives in the sprite.
  const std::pair<engine::Button*, std::pair<const char*, Color>> toggles[] = {
      {settings->bSoundEffect.Get(), {"Green", GREEN}},
      {settings->bSoundMusic.Get(), {"Blue", BLUE}},
      {settings->bVibration.Get(), {"Orange", ORANGE}}};
  for (const auto& [button, look] : toggles) {
    auto* image = button->GetComponent<engine::Image>();
    // This line and the next belong together: the sprite carries the colour and the white tint
    // shows it as it is.
    image->SetSprite(ui.Rounded(look.first, look.second));
    image->SetColor(Color::White());
  }
  settings->bLang = ui.Button("Language", panel->transform(), {0.5f, 0.0f}, {0, 330}, {360, 140}, PURPLE, "EN");
  settings->bDataPrivacy = ui.Button("Privacy", panel->transform(), {0.5f, 0.0f}, {0, 190}, {560, 120},
                                     Color::FromBytes(96, 125, 139), "PRIVACY");
  engine::RectTransform* version = ui.Element("Version", panel->transform(), {0.5f, 0.0f}, {0, 70}, {900, 80});
  settings->tVersion = ui.Label("Text", version->transform(), "v", 40, Color(1, 1, 1, 0.75f));
  settings->bVersion = version->gameObject()->AddComponent<engine::Button>();
  // Invisible, but it gives the version line's button a graphic over its whole 900 by 80 box to
  // take taps.
  version->gameObject()->AddComponent<engine::Image>()->SetColor(Color::Clear());
}

// The advert overlays: a dim screen during a delayed interstitial, a spinner, the banner strip.
void BuildAdverts(GameObject* manager, const UiBuilder& ui) {
  auto* ads = manager->AddComponent<Quillon::AdsManager>();
  // The order rises from 10 for the menus through 20 for the settings to 30 here, so adverts cover
  // both.
  engine::Canvas* canvas = ui.ScreenCanvas(*manager->scene(), "AdsCanvas", 30);
  canvas->transform()->SetParent(manager->transform(), false);
  engine::Image* overlay = ui.Fill("Interstitial", canvas->transform())->gameObject()->AddComponent<engine::Image>();
  overlay->SetColor(SHADE);
  ads->iInterstitial = overlay->gameObject();
  // A child of the overlay, so it can show only while the overlay is active. The banner hangs on
  // the canvas instead and can show without it.
  engine::Image* loader = ui.Panel("Loader", overlay->transform(), CENTER, {0, 0}, {200, 200}, Color::White(), false);
  loader->SetSprite(ui.circle);
  ads->iLoader = loader->gameObject();
  // Centred 90 above the bottom edge and 180 high, the strip covers heights 0 to 180.
  ads->iBanner =
      ui.Panel("Banner", canvas->transform(), BOTTOM, {0, 90}, {1248, 180}, Color::White(), false)->gameObject();
  // Has to follow the assignment above, because it receives the banner through iBanner.
  BuildHouseAdverts(manager, ads->iBanner.Get(), ui);
}

// Assembles the template in a scene of its own, apart from the playable scenes.
void WriteRootManager(SceneOutput& output, const UiBuilder& ui) {
  auto scene = output.NewScene("VtManager");
  GameObject* root = GameObject::CreateIn(*scene, "VtManager");
  auto* vt = root->AddComponent<Quillon::VtManager>();
  // Found by path, so the configuration text must already have been written when this runs.
  vt->configAsset = engine::Resources::Load<engine::TextAsset>("Config/VtConfig");
  Child<Quillon::VtDataManager>(root, "VtDataManager");
  Child<Quillon::ABTestingManager>(root, "ABTestingManager");
  Child<Quillon::AnalyticsManager>(root, "AnalyticsManager");
  Child<Quillon::RequestManager>(root, "RequestManager");
  Child<Quillon::MmpManager>(root, "MmpManager");
  Child<Quillon::GdprManager>(root, "GdprManager");
  Child<Quillon::FBManager>(root, "FBManager");
  Child<Quillon::I18nManager>(root, "I18nManager");
  Child<Quillon::NoInternetManager>(root, "NoInternetManager");
  Child<Quillon::PushNotificationManager>(root, "PushNotificationManager");
  Child<Quillon::VibrationManager>(root, "VibrationManager");
  Child<Quillon::SoundManager>(root, "SoundManager");
  // These two start as bare objects instead of going through Child, because their builders add the
  // component along with its canvas and references.
  BuildAdverts(GameObject::CreateIn(*scene, "AdsManager", root->transform()), ui);
  BuildSettings(GameObject::CreateIn(*scene, "SettingManager", root->transform()), ui);
  // Only the root is handed over, so anything meant for the template has to be parented beneath
  // it.
  output.Write("VtManager", {root});
}

// A full-screen menu with a title and one big button, over a backdrop of that colour.
template <class Menu>
Menu* StateMenu(GameObject* canvas, const UiBuilder& ui, const char* name, const char* title, const char* button,
                Color colour, engine::Ref<engine::Button> Menu::*field,
                Color backdrop = Color::FromBytes(20, 90, 140, 200)) {
  // The member pointer says which button field to fill, such as MenuHome::bPlay, so one function
  // serves menus whose buttons have different names.
  engine::RectTransform* screen = ui.Fill(name, canvas->transform());
  auto* menu = screen->gameObject()->AddComponent<Menu>();
  screen->gameObject()->AddComponent<engine::Image>()->SetColor(backdrop);
  // Outlined, so the title reads over the world as well as over a backdrop.
  ui.Label("Title", ui.Element("TitleBox", screen->transform(), CENTER, {0, 420}, {1100, 300})->transform(), title, 150,
           Color::White())
      ->SetOutline(Color::FromBytes(30, 40, 60), 9.0f);
  menu->*field = ui.Button("Button", screen->transform(), CENTER, {0, -300}, {640, 220}, colour, button);
  // Each menu made here starts hidden and stays so until something activates it.
  screen->gameObject()->SetActive(false);
  return menu;
}

}  // namespace

void BuildDaylight(engine::Scene& scene) {
  GameObject* cameraObject = GameObject::CreateIn(scene, "Main Camera");
  cameraObject->SetTag("MainCamera");
  // From 30 up and 30 back, a tilt of 48 degrees meets the ground about 27 ahead (30 / tan 48°),
  // so the view starts out centred near z = -3.
  cameraObject->transform()->SetPosition({0, 30, -30});
  cameraObject->transform()->SetEulerAngles({48, 0, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(Color::FromBytes(135, 206, 250));
  camera->SetFieldOfView(50.0f);
  camera->SetFarClipPlane(400.0f);
  GameObject* sun = GameObject::CreateIn(scene, "Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->SetColor(Color::FromBytes(255, 244, 229));
  light->SetIntensity(1.1f);
  light->SetShadows(true);
}

// Expects a scene without a Game object, since it always creates a new one. The caller adds the
// camera and the sun separately.
void BuildGameRoot(engine::Scene& scene, const UiBuilder& ui) {
  GameObject* root = GameObject::CreateIn(scene, "Game");
  auto* game = root->AddComponent<Vantor::Game>();
  Child<Vantor::DataManager>(root, "DataManager");
  Child<Vantor::ResourcesManager>(root, "ResourcesManager");
  Child<Vantor::GameSaver>(root, "GameSaver");

  // One canvas holds the HUD and the state menus, and it travels with the Game object once
  // parented to it.
  GameObject* canvas = ui.ScreenCanvas(scene, "Menus", 10)->gameObject();
  canvas->transform()->SetParent(root->transform(), false);

  // The HUD first, so that full-screen menus draw over it.
  engine::RectTransform* hudScreen = ui.Fill("MenuGame", canvas->transform());
  auto* hud = hudScreen->gameObject()->AddComponent<Vantor::MenuGame>();
  engine::Transform* h = hudScreen->transform();
  hud->bBack = ui.Button("Back", h, TOP_LEFT, {110, -110}, {150, 150}, Color::FromBytes(96, 125, 139), "", ui.back);
  hud->bSetting =
      ui.Button("Settings", h, TOP_RIGHT, {-110, -110}, {150, 150}, Color::FromBytes(96, 125, 139), "", ui.gear);
  // The right column steps down by 180 (-110, -290, -470); with buttons 150 high that leaves gaps
  // of 30.
  hud->bShop = ui.Button("Shop", h, TOP_RIGHT, {-110, -290}, {150, 150}, ORANGE, "", ui.bag);
  hud->bOpenMap = ui.Button("Map", h, TOP_RIGHT, {-110, -470}, {150, 150}, BLUE, "", ui.map);
  // The power column stands clear of the advert banner's strip along the bottom (180 high).
  hud->bFly = ui.Button("Fly", h, BOTTOM_RIGHT, {-140, 720}, {240, 170}, Color::FromBytes(3, 169, 244), "FLY");
  hud->bRage = ui.Button("Rage", h, BOTTOM_RIGHT, {-140, 520}, {240, 170}, RED, "RAGE");
  // The lowest of the power column: centred at 320 and 170 high, it ends at 235, which leaves 55
  // above the banner strip. The buttons above it follow in steps of 200.
  hud->bQuake = ui.Button("Quake", h, BOTTOM_RIGHT, {-140, 320}, {240, 170}, Color::FromBytes(121, 85, 72), "QUAKE");
  hud->bBarrage = ui.Button("Build", h, BOTTOM, {0, 420}, {300, 300}, GREEN, "", ui.hammer);
  // The build button starts hidden, unlike the HUD's other buttons.
  hud->bBarrage->gameObject()->SetActive(false);
  // Where the player is in the chain, always in view between the corner buttons.
  engine::Image* progress = ui.Panel("Progress", h, {0.5f, 1.0f}, {0, -110}, {600, 110}, DARK, true);
  // Only shows information, so touches must pass through it to whatever lies beneath.
  progress->SetRaycastTarget(false);
  engine::Text* line = ui.Label("Line", progress->transform(), "Map 1", 54, Color::White());
  line->SetOutline(Color::FromBytes(0, 0, 0, 200), 3.0f);
  // Sits on the same object as the text it belongs to; "Map 1" is only the starting text.
  line->gameObject()->AddComponent<Vantor::HudProgress>();
  // The banner of a finished step, over the dam view.
  auto* banner =
      ui.Element("StepBanner", h, {0.5f, 0.72f}, {0, 0}, {900, 200})->gameObject()->AddComponent<Vantor::StepBanner>();
  // The label is a child of the banner, so it moves and hides with it. Its anchor puts the banner
  // 72 percent of the way up the screen.
  banner->_label = ui.Label("Line", banner->transform(), "Step 1/3", 120, Color::FromBytes(255, 213, 79));
  banner->_label->SetOutline(Color::FromBytes(62, 39, 35), 8.0f);

  // The title screen lets the island show through, seen from the camera that circles it.
  auto* home = StateMenu<Vantor::MenuHome>(canvas, ui, "MenuHome", "DAMWORKS", "PLAY", GREEN, &Vantor::MenuHome::bPlay,
                                           Color::FromBytes(20, 90, 140, 40));
  // Added after StateMenu has already hidden the screen, so the view joins an inactive object.
  home->gameObject()->AddComponent<Vantor::TitleView>();
  auto* lose = StateMenu<Vantor::MenuLose>(canvas, ui, "MenuLose", "OUCH!", "RETRY", ORANGE, &Vantor::MenuLose::bRetry);
  auto* win = StateMenu<Vantor::MenuWin>(canvas, ui, "MenuWin", "DAM DONE!", "NEXT", GREEN, &Vantor::MenuWin::bNext);

  // Built after the state menus on the same canvas, so the shop comes later in sibling order.
  Vantor::MenuShop* shop = BuildShopScreen(canvas, ui);

  // Needs the finished canvas, root and HUD, so it can't move above them. It returns two map
  // scripts.
  const WorldMaps maps = BuildWorldMaps(*canvas, *root, *hud, ui);

  // Game reaches its screens through these references, so a new screen needs a field set here as
  // well as being built.
  game->menuHome = home;
  game->menuGame = hud;
  game->menuLose = lose;
  game->menuWin = win;
  game->menuShop = shop;
  // Both maps are built and handed over in every scene; the choice between them is not made here.
  game->menumapScript = maps.fixed;
  game->menumapScriptAB = maps.camera;
}

// The order is fixed: the root manager's template loads the configuration that the first line
// writes.
void WriteKitScenes(SceneOutput& output, const UiBuilder& ui) {
  output.WriteText("Config/VtConfig", engine::Json::Write(KitConfig()));
  WriteRootManager(output, ui);
}

}  // namespace scenegen
