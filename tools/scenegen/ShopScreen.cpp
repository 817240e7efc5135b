/*
 * Builds the shop popup under a canvas: a dimmed full-screen backdrop, a panel, and in it a
 * clipped row of power cards and an upgrade card with a picture of the beaver. BuildShopScreen
 * creates the MenuShop first and passes it to the helpers, which store the widgets they make in
 * its fields. The upgrade card also sets up a model and a camera in the same scene, outside the
 * canvas, and ties the camera to its picture. Prefabs/Beaver has to be loadable by then, or the
 * card is built without its preview.
 */
#include "tools/scenegen/ShopScreen.h"

#include <cstdio>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/player/CharacterAnimationSound.h"
#include "src/player/PowerHeld.h"
#include "src/player/SkinController.h"
#include "src/shop/MenuShop.h"
#include "src/shop/SkinPreview.h"
#include "src/ui/AutoRotate.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::Vector2;

namespace {

constexpr Color DARK = Color::FromBytes(33, 43, 54, 235);
constexpr Color SHADE = Color::FromBytes(0, 0, 0, 150);
constexpr Color GREEN = Color::FromBytes(76, 175, 80);
constexpr Color GOLD = Color::FromBytes(255, 193, 7);
constexpr Color RED = Color::FromBytes(229, 57, 53);
constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr float CARD_WIDTH = 720.0f;
constexpr float CARD_SPACING = 40.0f;
constexpr float CARD_STEP = CARD_WIDTH + CARD_SPACING;

struct PowerCard {
  Vantor::PowerType power;
  bool extra;
  const char* name;
  const char* line;
  Color colour;
};
// The order here is the order of the cards in the row and in the shop's _powerContainers. PowerRow
// takes its count from this table, so a new entry widens the row by itself.
constexpr PowerCard POWER_CARDS[] = {
    {Vantor::PowerType::Fly, false, "FLY", "Wings lift you over rivers", Color::FromBytes(3, 169, 244)},
    {Vantor::PowerType::Rage, false, "RAGE", "A flaming mane breaks all around", RED},
    {Vantor::PowerType::Quake, false, "QUAKE", "Stone fists shake the ground", Color::FromBytes(121, 85, 72)},
    {Vantor::PowerType::Gift, true, "GIFT", "A ribbon-wrapped beaver", Color::FromBytes(233, 30, 99)},
    {Vantor::PowerType::Ice, true, "ICE", "Crystals from ears to tail", Color::FromBytes(0, 172, 193)},
    {Vantor::PowerType::Love, true, "LOVE", "Hearts all over", Color::FromBytes(240, 98, 146)},
};

// A purchase button: its label first, then the badge that says it costs one advert.
engine::Button* PayButton(const UiBuilder& ui, engine::Transform* parent, Vector2 position, const char* label,
                          Color colour) {
  // The empty label keeps Button from adding its own text, whose box would reach under the badge.
  engine::Button* button = ui.Button("Buy", parent, {0.5f, 0.0f}, position, {560, 150}, colour, "");
  engine::RectTransform* text = ui.Fill("Label", button->transform());
  // Ends the label's box where the badge begins: the badge is 150 wide and centred 95 from the
  // right edge, so it covers 20 to 170 from that edge and leaves the text 560 - 170 = 390.
  text->SetRight(170.0f);
  engine::Text* t = text->gameObject()->AddComponent<engine::Text>();
  t->SetText(label);
  t->SetFontSize(62);
  t->SetBold(true);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetRaycastTarget(false);
  engine::Image* badge = ui.Panel("AdBadge", button->transform(), {1.0f, 0.5f}, {-95, 0}, {150, 110}, GOLD, true);
  badge->SetRaycastTarget(false);
  ui.Label("Text", badge->transform(), "AD", 56, Color::FromBytes(33, 43, 54));
  return button;
}

// Far under the island, where only its own camera sees it.
constexpr engine::Vector3 PREVIEW_SPOT{0.0f, -500.0f, 0.0f};

// A copy of the beaver's model in front of a camera that draws into the card's picture.
void SkinPreviewRig(Vantor::MenuShop* shop, engine::Image* picture) {
  auto beaver = engine::Resources::Load<engine::Prefab>("Prefabs/Beaver");
  // Only the Model child is copied, not the whole prefab, so components on the beaver's root stay
  // out of the shop. A missing prefab or child ends here with a message, and the rest of the card
  // is still built.
  engine::Transform* model = beaver ? beaver->Root()->transform()->Find("Model") : nullptr;
  if (!model) {
    std::fprintf(stderr, "scenegen: the shop's preview needs Prefabs/Beaver and its Model\n");
    return;
  }
  engine::Scene& scene = *picture->gameObject()->scene();
  // Made without a parent, so it is a root beside the canvas and stays active while the shop
  // screen is switched off.
  engine::GameObject* rig = engine::GameObject::CreateIn(scene, "ShopPreview");
  rig->transform()->SetPosition(PREVIEW_SPOT);
  engine::GameObject* copy = engine::Instantiate(*model->gameObject(), rig->transform());
  copy->transform()->SetLocalPosition({});
  copy->transform()->SetLocalEulerAngles({0, 200, 0});  // turned a little towards the light
  // Only the looks: the footstep sounds belong to the playing beaver's body.
  engine::DestroyImmediate(copy->GetComponent<Vantor::CharacterAnimationSound>());
  shop->_skinController = copy->GetComponent<Vantor::SkinController>();
  // It turns slowly on the card, showing its new look from every side.
  copy->AddComponent<Vantor::AutoRotate>()->_speed = 45.0f;
  engine::GameObject* eye = engine::GameObject::CreateIn(scene, "PreviewCamera", rig->transform());
  eye->transform()->SetLocalPosition({0, 1.1f, -3.4f});
  // LookAt takes a world point, so PREVIEW_SPOT is added here, while the position above is local
  // to the rig. From height 1.1 the eye looks slightly down at height 0.75.
  eye->transform()->LookAt(PREVIEW_SPOT + engine::Vector3{0, 0.75f, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClear::SolidColor);
  camera->SetBackgroundColor(Color(0, 0, 0, 0));
  camera->SetFieldOfView(35.0f);
  // The beaver is about 3.4 units from the eye, well inside 10, while anything near height 0 lies
  // some 500 units above and is cut off.
  camera->SetFarClipPlane(10.0f);
  // On the rig, which is active from the start: the camera must draw into the picture before the
  // shop first opens, never onto the screen.
  auto* preview = rig->AddComponent<Vantor::SkinPreview>();
  preview->_camera = camera;
  preview->_image = picture;
}

// ui.Label stretches its text over its parent, so each text here gets a box Element of its own to
// place it. The level, time, resource icon and multiplier go into the shop's fields; the captions
// are not stored there.
void UpgradeCard(Vantor::MenuShop* shop, engine::Transform* panel, const UiBuilder& ui) {
  engine::Image* card = ui.Panel("Upgrade", panel, CENTER, {0, -40}, {900, 1100}, Color::FromBytes(55, 71, 79), true);
  engine::Transform* c = card->transform();
  shop->_upgradeContainer = card->gameObject();
  shop->_levelText = ui.Label("Level", ui.Element("LevelBox", c, {0.5f, 1.0f}, {0, -120}, {800, 140})->transform(),
                              "LEVEL 2", 110, GOLD);
  ui.Label("Hint", ui.Element("HintBox", c, {0.5f, 1.0f}, {0, -250}, {800, 90})->transform(), "A STRONGER BEAVER", 50,
           Color(1, 1, 1, 0.8f));
  ui.Label("Speed", ui.Element("SpeedCaption", c, CENTER, {-200, 170}, {360, 80})->transform(), "BREAK EVERY", 44,
           Color(1, 1, 1, 0.75f));
  shop->_timeText = ui.Label("Time", ui.Element("TimeBox", c, CENTER, {-200, 60}, {360, 130})->transform(), "0.45s", 96,
                             Color::White());
  ui.Label("Yield", ui.Element("YieldCaption", c, CENTER, {200, 170}, {360, 80})->transform(), "YIELD", 44,
           Color(1, 1, 1, 0.75f));
  engine::Image* icon = ui.Panel("Resource", c, CENTER, {140, 60}, {130, 130}, Color::White(), false);
  icon->SetRaycastTarget(false);
  shop->_resourceImage = icon;
  shop->_resourceText =
      ui.Label("Multiplier", ui.Element("MultiplierBox", c, CENTER, {290, 60}, {170, 130})->transform(), "x2", 96,
               Color::White());
  engine::Image* picture = ui.Panel("Preview", c, CENTER, {0, -165}, {340, 340}, Color::White(), false);
  picture->SetRaycastTarget(false);
  SkinPreviewRig(shop, picture);
  shop->_upgradeButton = PayButton(ui, c, {0, 130}, "UPGRADE", GREEN);
}

// Builds the paged face: a window 800 wide over a longer row of cards. A card is 720 wide with 40
// free on either side, so one fits the window, and moving the row by CARD_STEP brings up the next.
void PowerRow(Vantor::MenuShop* shop, engine::Transform* panel, const UiBuilder& ui) {
  engine::Image* view = ui.Panel("Powers", panel, CENTER, {0, -40}, {800, 1100}, Color(0, 0, 0, 0), false);
  view->gameObject()->AddComponent<engine::RectMask2D>();
  constexpr int count = static_cast<int>(std::size(POWER_CARDS));
  // The width is 760 * 6 + 40 = 4600, the same as the layout below adds up to: 40 + 6 * 720 + 5 *
  // 40 + 40. The row can then travel 4600 - 800 = 3800, which is five steps of 760.
  engine::RectTransform* content =
      ui.Element("Content", view->transform(), {0.0f, 0.5f}, {0, 0}, {CARD_STEP * count + 40.0f, 1100});
  // With the pivot on the left edge, the row starts at the window's left side and changes length
  // on the right when cards hide. The position is set again to count from the new pivot.
  content->SetPivot({0.0f, 0.5f});
  content->SetAnchoredPosition({0, 0});
  // Unlocked powers' cards hide; the row closes up so that each page is one card.
  auto* row = content->gameObject()->AddComponent<engine::LayoutGroup>();
  row->SetSpacing(CARD_SPACING);
  row->SetPadding({CARD_SPACING, CARD_SPACING, 0.0f, 0.0f});
  row->SetFitContent(true);
  for (int i = 0; i < count; ++i) {
    const PowerCard& p = POWER_CARDS[i];
    engine::Image* card = ui.Panel(p.name, content->transform(), {0.0f, 0.5f},
                                   {400.0f + CARD_STEP * static_cast<float>(i), 0}, {CARD_WIDTH, 1060}, p.colour, true);
    auto* held = card->gameObject()->AddComponent<Vantor::PowerHeld>();
    held->Set(p.power, p.extra);
    engine::Transform* c = card->transform();
    engine::Image* medal = ui.Panel("Medal", c, CENTER, {0, 200}, {360, 360}, Color(1, 1, 1, 0.3f), false);
    medal->SetSprite(ui.circle);
    ui.Label("Name", medal->transform(), p.name, 96, Color::White());
    ui.Label("Kind", ui.Element("KindBox", c, {0.5f, 1.0f}, {0, -90}, {640, 90})->transform(),
             p.extra ? "SKIN" : "POWER", 50, Color(1, 1, 1, 0.85f));
    engine::Text* line = ui.Label("Line", ui.Element("LineBox", c, CENTER, {0, -110}, {640, 180})->transform(), p.line,
                                  52, Color::White());
    line->SetWrap(true);
    PayButton(ui, c, {0, 140}, p.extra ? "EQUIP" : "UNLOCK", Color::FromBytes(33, 43, 54, 220));
    shop->_powerContainers.emplace_back(held);
  }
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontalNormalizedPosition(0.0f);
  shop->_scrollRect = scroll;
  shop->_backButton = ui.Button("Back", panel, CENTER, {-480, -40}, {110, 180}, Color::FromBytes(96, 125, 139), "<");
  shop->_nextButton = ui.Button("Next", panel, CENTER, {480, -40}, {110, 180}, Color::FromBytes(96, 125, 139), ">");
}

}  // namespace

Vantor::MenuShop* BuildShopScreen(engine::GameObject* canvas, const UiBuilder& ui) {
  engine::RectTransform* screen = ui.Fill("MenuShop", canvas->transform());
  auto* shop = screen->gameObject()->AddComponent<Vantor::MenuShop>();
  engine::Image* backdrop = screen->gameObject()->AddComponent<engine::Image>();
  backdrop->SetColor(SHADE);
  // The button shares its object with the full-screen backdrop image, so a tap on the dim area
  // presses it. Transition None keeps the whole screen from reacting visibly to the press.
  shop->_closeBackButton = screen->gameObject()->AddComponent<engine::Button>();
  shop->_closeBackButton->SetTransition(engine::Transition::None);
  engine::Image* panel = ui.Panel("Panel", screen->transform(), CENTER, {0, 0}, {1100, 1500}, DARK, true);
  ui.Label("Title", ui.Element("TitleBox", panel->transform(), {0.5f, 1.0f}, {0, -110}, {1000, 150})->transform(),
           "SHOP", 84, Color::White());
  shop->_closeButton = ui.Button("Close", panel->transform(), {1.0f, 1.0f}, {-90, -90}, {120, 120}, RED, "X");
  // The panel itself takes taps, so only the dim backdrop around it closes the shop.
  panel->gameObject()->AddComponent<engine::Button>()->SetTransition(engine::Transition::None);
  // Both faces are centred on the same spot. The upgrade card comes later among the panel's
  // children, so it is drawn over the row if both are active.
  PowerRow(shop, panel->transform(), ui);
  UpgradeCard(shop, panel->transform(), ui);
  screen->gameObject()->SetActive(false);
  return shop;
}

}  // namespace scenegen
