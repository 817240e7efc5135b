/*
 * Builds the house advert's two surfaces in a scene: a full-screen card on its own canvas under
 * the manager, and a banner that fills the given strip. The provider component is added to the
 * manager first, and each widget it drives is stored in one of its fields as soon as it is made.
 * Both surfaces are switched off once they are wired.
 */
#include "tools/scenegen/AdvertScreens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/HouseAdProvider.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;

// Neither object is checked for null, and the manager must already be in a scene, because the
// canvas is created in that one.
void BuildHouseAdverts(engine::GameObject* manager, engine::GameObject* bannerStrip, const UiBuilder& ui) {
  auto* house = manager->AddComponent<Vantor::Quillon::HouseAdProvider>();
  // Above every other screen, so nothing shows through or takes touches while an advert runs.
  engine::Canvas* canvas = ui.ScreenCanvas(*manager->scene(), "HouseAdCanvas", 40);
  canvas->transform()->SetParent(manager->transform(), false);
  engine::Image* screen = ui.Fill("Advert", canvas->transform())->gameObject()->AddComponent<engine::Image>();
  screen->SetColor(Color::FromBytes(18, 24, 32));
  // The card, countdown and close button all hang below this object, so switching it on or off
  // covers the whole advert.
  house->_screen = screen->gameObject();
  engine::Image* card =
      ui.Panel("Card", screen->transform(), {0.5f, 0.5f}, {0, 80}, {1080, 1900}, Color::White(), true);
  house->_card = card;
  // The button shares the card's own object, so the full card area is one click target.
  house->_cardButton = card->gameObject()->AddComponent<engine::Button>();
  house->_cardButton->SetTransition(engine::Transition::None);
  engine::Transform* c = card->transform();
  ui.Label("Tag", ui.Element("TagBox", c, {0.0f, 1.0f}, {170, -70}, {260, 80})->transform(), "AD", 44,
           Color(1, 1, 1, 0.8f));
  engine::Image* icon = ui.Panel("Icon", c, {0.5f, 0.5f}, {0, 260}, {620, 620}, Color(1, 1, 1, 0.35f), false);
  icon->SetSprite(ui.circle);
  // The icon and ring take no raycasts, which leaves touches on them to the card's button.
  icon->SetRaycastTarget(false);
  house->_icon = icon->transform();
  engine::Image* ring = ui.Panel("Ring", icon->transform(), {0.5f, 0.5f}, {0, 0}, {420, 420}, Color::White(), false);
  ring->SetSprite(ui.rounded);
  ring->SetRaycastTarget(false);
  house->_title = ui.Label("Title", ui.Element("TitleBox", c, {0.5f, 0.5f}, {0, -220}, {1000, 180})->transform(),
                           "DAMWORKS", 120, Color::White());
  house->_line = ui.Label("Line", ui.Element("LineBox", c, {0.5f, 0.5f}, {0, -400}, {980, 160})->transform(), "", 56,
                          Color::White());
  house->_line->SetWrap(true);
  ui.Label("Play", ui.Element("PlayBox", c, {0.5f, 0.0f}, {0, 250}, {760, 140})->transform(), "PLAY NOW IN DAMWORKS",
           54, Color(1, 1, 1, 0.9f));
  engine::Image* track = ui.Panel("Track", c, {0.5f, 0.0f}, {0, 110}, {900, 36}, Color(0, 0, 0, 0.3f), true);
  engine::Image* progress =
      ui.Panel("Progress", track->transform(), {0.5f, 0.5f}, {0, 0}, {900, 36}, Color::White(), false);
  // The bar is as large as its track and shows progress by fill alone: an amount of 0.5 would
  // cover 450 of the 900 units.
  progress->SetFillMethod(engine::FillMethod::Horizontal);
  progress->SetFillAmount(0.0f);
  house->_progress = progress;
  house->_countdown = ui.Label(
      "Countdown", ui.Element("CountdownBox", screen->transform(), {0.5f, 1.0f}, {0, -110}, {900, 120})->transform(),
      "", 70, Color::White());
  // Parented to the screen and not to the card, so closing is not a press inside the card's
  // button.
  house->_closeButton = ui.Button("Close", screen->transform(), {1.0f, 1.0f}, {-110, -110}, {140, 140},
                                  Color::FromBytes(69, 90, 100), "X");
  screen->gameObject()->SetActive(false);

  engine::RectTransform* banner = ui.Fill("HouseBanner", bannerStrip->transform());
  banner->gameObject()->AddComponent<engine::Image>()->SetColor(Color::FromBytes(255, 193, 7));
  house->_banner = banner->gameObject();
  house->_bannerButton = banner->gameObject()->AddComponent<engine::Button>();
  house->_bannerButton->SetTransition(engine::Transition::None);
  house->_bannerText = ui.Label("Text", banner->transform(), "", 46, Color::FromBytes(33, 43, 54));
  banner->gameObject()->SetActive(false);
}

}  // namespace scenegen
