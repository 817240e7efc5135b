/*
 * Runs the shop panel, which shows either one level upgrade or a row of power cards. Callers open
 * it with DisplayShop and then fill it with UpdateUpgrade or UpdatePower, each of which hides the
 * other's content. Upgrades and powers are granted in the callback of a rewarded ad, after which
 * the view is refreshed and closed. The paging arrows depend on how many cards are in play and on
 * the scroll position, so UpdatePower recomputes them after changing the cards.
 */
#include "src/shop/MenuShop.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/construction/StackDatas.h"
#include "src/core/DataManager.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/player/PlayerDatas.h"
#include "src/player/PowerHeld.h"
#include "src/player/SkinController.h"
#include "src/services/AdsManager.h"
#include "src/services/SoundManager.h"

namespace Vantor {

namespace {
constexpr float PAGE_TOLERANCE = 0.01f;

// Accepts a component or a game object. A null widget fails both casts, so unset references need
// no check by the caller.
void SetShown(engine::Object* widget, bool shown) {
  if (auto* c = dynamic_cast<engine::Component*>(widget)) c->gameObject()->SetActive(shown);
  if (auto* o = dynamic_cast<engine::GameObject*>(widget)) o->SetActive(shown);
}

// Replaces the listeners instead of adding one, because UpdatePower binds the same buttons on each
// refresh and a single tap would otherwise run the action several times.
void OnClickOnly(engine::Button& button, std::function<void()> action) {
  button.onClick().RemoveAllListeners();
  button.onClick().AddListener(std::move(action));
}
}  // namespace

void MenuShop::Describe(engine::ComponentFields<MenuShop>& f) {
  f.Field("_closeButton", &MenuShop::_closeButton)
      .Field("_closeBackButton", &MenuShop::_closeBackButton)
      .Field("_nextButton", &MenuShop::_nextButton)
      .Field("_backButton", &MenuShop::_backButton)
      .Field("_levelText", &MenuShop::_levelText)
      .Field("_resourceText", &MenuShop::_resourceText)
      .Field("_timeText", &MenuShop::_timeText)
      .Field("_resourceImage", &MenuShop::_resourceImage)
      .Field("_scrollRect", &MenuShop::_scrollRect)
      .Field("_skinController", &MenuShop::_skinController)
      .Field("_upgradeButton", &MenuShop::_upgradeButton)
      .Field("_upgradeContainer", &MenuShop::_upgradeContainer)
      .Field("_powerContainers", &MenuShop::_powerContainers)
      .Method("Toggle", &MenuShop::Toggle);
}

void MenuShop::Awake() {
  AMenu::Awake();
  engine::Lifetime* self = GetLifetime();
  for (auto* close : {_closeButton.Get(), _closeBackButton.Get()}) {
    if (close) close->onClick().AddListener(self, [this] { Hide(); });
  }
  if (_backButton) _backButton->onClick().AddListener(self, [this] { Prev(); });
  if (_upgradeButton) _upgradeButton->onClick().AddListener(self, [this] { Upgrade(); });
  if (_nextButton) _nextButton->onClick().AddListener(self, [this] { Next(); });
  if (_scrollRect) _scrollRect->onValueChanged().AddListener(self, [this](engine::Vector2 p) { OnScroll(p); });
  for (const auto& card : _powerContainers) {
    engine::Button* button = card ? card->GetComponentInChildren<engine::Button>(true) : nullptr;
    // Stored even when null, so that index i here and in _powerContainers means the same card;
    // unlockButton relies on that.
    _unlockPowerButtons.emplace_back(button);
    if (!button) continue;
    if (card->IsExtra()) {
      // An extra power is owned: its button equips, so the price badge goes and the label widens.
      engine::Transform* b = button->transform();
      // The child order is fixed: index 0 is the label and index 1 the badge. A button with fewer
      // children skips the missing step.
      if (b->childCount() > 1) b->GetChild(1)->gameObject()->SetActive(false);
      if (b->childCount() > 0) {
        if (auto* label = dynamic_cast<engine::RectTransform*>(b->GetChild(0))) label->SetRight(0.0f);
      }
    } else {
      const PowerType power = card->Power();
      OnClickOnly(*button, [this, power] { UnlockPower(power); });
    }
  }
}

engine::Button* MenuShop::unlockButton(size_t card) const {
  return card < _unlockPowerButtons.size() ? _unlockPowerButtons[card].Get() : nullptr;
}

bool MenuShop::IsOpen() const { return gameObject()->activeSelf(); }

void MenuShop::PlaySelect(const char* sound, float volume, float pitch) {
  if (auto* s = vtManager()->soundManager.Get()) s->PlayEffect(sound, volume, pitch, "", 0.03f);
}

void MenuShop::Display() {
  DisplayShop();
  UpdateUpgrade(-1);
}

void MenuShop::DisplayUpgrades(int level) {
  DisplayShop();
  UpdateUpgrade(level);
}

void MenuShop::DisplayPowers() {
  DisplayShop();
  UpdatePower();
}

void MenuShop::DisplayShop() {
  PlaySelect("SelectShop", 0.5f);
  gameObject()->SetActive(true);
  engine::Transform* t = transform();
  t->SetLocalScale(engine::Vector3::Zero());
  // Stops a closing tween that is still running; otherwise its completion could switch off the
  // panel that has just been reopened.
  engine::Tweens::Kill(static_cast<engine::Object*>(t));
  engine::Tweens::Scale(*t, 1.0f, OPEN_SECONDS);
}

// The panel stays active until the shrink ends, so IsOpen still returns true during the animation
// and a Toggle in that time closes again instead of reopening.
void MenuShop::Hide() {
  engine::Transform* t = transform();
  engine::Tweens::Kill(static_cast<engine::Object*>(t));
  engine::GameObject* panel = gameObject();
  engine::Tweens::Scale(*t, 0.0f, OPEN_SECONDS).OnComplete([panel] { panel->SetActive(false); });
  if (Game* g = game(); g && g->menuGame) g->menuGame->CheckHideShopButton();
}

void MenuShop::Toggle() {
  if (IsOpen()) {
    Hide();
    return;
  }
  // DisplayShop requests the same sound straight afterwards; it has the same id, so the 0.03
  // repeat guard in SoundManager drops the second request.
  PlaySelect("SelectShop", 0.5f);
  DisplayShop();
  UpdatePower();
}

void MenuShop::UpdateUpgrade(int level) {
  SetActivePowers(false);
  // _level moves only to a level above the player's. With the player at 2, asking for 3 sets
  // _level to 3 and shows its row. With the player at 3 and _level already at 4, asking for 3
  // changes nothing, and the mismatch below hides the offer.
  if (dataManager()->PlayerLevel() < level) _level = level;
  const PlayerDatas* table = PlayerDatas::Instance();
  const PlayerLevelData* row = table ? table->GetLevelData(_level) : nullptr;
  const bool shown = row && _level == level;
  SetShown(_upgradeContainer.Get(), shown);
  if (shown) {
    if (_levelText) _levelText->SetText("LEVEL " + std::to_string(row->level));
    if (_timeText) _timeText->SetText(row->breakRateDisplay);
    if (_resourceText) _resourceText->SetText("x" + std::to_string(row->itemMultiplier));
    const StackDatas* stacks = StackDatas::Instance();
    const StackData* stack = stacks ? stacks->GetData(row->itemType) : nullptr;
    if (_resourceImage && stack) _resourceImage->SetSprite(stack->sprite);
    if (_skinController) _skinController->SetUpgradeSkin(row->level);
  } else {
    SetShown(_nextButton.Get(), false);
  }
}

void MenuShop::Upgrade() {
  // The answer comes through a callback, when the menu may no longer exist, hence the Ref that is
  // tested first. Without a reward nothing changes.
  vtManager()->adsManager->ShowRewarded([self = engine::Ref<MenuShop>(this)](bool rewarded) {
    if (!rewarded || !self) return;
    self->PlaySelect("SelectOk", 0.5f);
    self->dataManager()->SetPlayerLevel(self->_level);
    if (Character* beaver = self->player()->Character()) {
      beaver->SetUpgrade(self->_level);
      beaver->Glow();
    }
    // Moves the offer on: after buying level 3 the player is at 3 and _level at 4, so the refresh
    // prepares row 4, or hides the container if the table has no such row.
    self->_level += 1;
    self->UpdateUpgrade(self->_level);
    self->Hide();
  });
}

// Ordinary cards are offers and appear only while their power is locked. Extra cards always
// appear, and their button switches between equipping and unequipping.
void MenuShop::UpdatePower() {
  SetShown(_upgradeContainer.Get(), false);
  Player* p = player();
  for (size_t i = 0; i < _powerContainers.size(); ++i) {
    PowerHeld* card = _powerContainers[i].Get();
    if (!card) continue;
    const PowerType power = card->Power();
    engine::Button* button = unlockButton(i);
    if (!card->IsExtra()) {
      const bool locked = !p->HasUnlocked(power);
      card->gameObject()->SetActive(locked);
      if (locked && button) OnClickOnly(*button, [this, power] { UnlockPower(power); });
      continue;
    }
    card->gameObject()->SetActive(true);
    if (!button) continue;
    const bool equipped = p->HasEquiped(power);
    if (auto* label = button->GetComponentInChildren<engine::Text>(true))
      label->SetText(equipped ? "UNEQUIP" : "EQUIP");
    // The handler keeps the equipped state from the time of binding, so it must refresh after each
    // change to bind the opposite action. Unequipping means equipping Empty.
    OnClickOnly(*button, [this, power, equipped] {
      player()->EquipPower(equipped ? PowerType::Empty : power);
      UpdatePower();
    });
  }
  // The set of visible cards may have changed without any scrolling, so the arrows are worked out
  // again here.
  if (_scrollRect) OnScroll(_scrollRect->normalizedPosition());
}

void MenuShop::UnlockPower(PowerType powerType) {
  vtManager()->adsManager->ShowRewarded([self = engine::Ref<MenuShop>(this), powerType](bool rewarded) {
    if (!rewarded || !self) return;
    self->PlaySelect("SelectOk", 0.5f);
    self->player()->UnlockPower(powerType);
    if (Character* beaver = self->player()->Character()) beaver->Glow();
    // Refreshing before the close takes the card just unlocked out of the row, unless it is an
    // extra one.
    self->UpdatePower();
    self->Hide();
  });
}

// Gives the scroll distance between neighbouring cards when the row spans 0 to 1: five cards give
// 0.25, two give 1. One card or none gives 0, which avoids dividing by zero and tells Next and
// Prev not to move.
float MenuShop::ScrollRatio() const {
  int n = 0;
  for (const auto& card : _powerContainers) {
    if (card && (card->IsExtra() || !player()->HasUnlocked(card->Power()))) ++n;
  }
  return n - 1 < 1 ? 0.0f : 1.0f / static_cast<float>(n - 1);
}

// Dereferences _scrollRect unchecked; Next and Prev test it before calling.
void MenuShop::TweenScrollTo(float x) {
  engine::Tweens::NormalizedPosition(*_scrollRect, engine::Vector2{x, 0.0f}, PAGE_SECONDS);
}

// With no step to take (fewer than two cards) the view stays where it is.
void MenuShop::Next() {
  PlaySelect("SelectMove", 1.0f, engine::Random::Range(0.8f, 1.2f));
  const float r = ScrollRatio();
  if (!_scrollRect || r <= 0.0f) return;
  const float x = _scrollRect->horizontalNormalizedPosition();
  // Finds the first stop beyond the current one. With a step of 0.25 and x at 0.2499, t passes 0
  // and 0.25 and ends at 0.5; without the tolerance it would stop at 0.25 and the view would
  // barely move.
  float t = 0.0f;
  while (t - PAGE_TOLERANCE <= x) t += r;
  TweenScrollTo(t);
}

void MenuShop::Prev() {
  PlaySelect("SelectMove", 0.5f, engine::Random::Range(0.8f, 1.2f));
  const float r = ScrollRatio();
  if (!_scrollRect || r <= 0.0f) return;
  const float x = _scrollRect->horizontalNormalizedPosition();
  // Mirrors Next from the right end: with a step of 0.25 and x at 0.5, t goes from 1 through 0.75
  // and 0.5 to 0.25.
  float t = 1.0f;
  while (t + PAGE_TOLERANCE >= x) t -= r;
  TweenScrollTo(t);
}

// Counts the cards' own active flags, so it gives 0 after SetActivePowers(false), whatever the
// player has unlocked.
int MenuShop::ShownCards() const {
  int n = 0;
  for (const auto& card : _powerContainers) {
    if (card && card->gameObject()->activeSelf()) ++n;
  }
  return n;
}

void MenuShop::OnScroll(engine::Vector2 position) {
  if (ShownCards() < 2) {
    SetShown(_nextButton.Get(), false);
    SetShown(_backButton.Get(), false);
    return;
  }
  // Each arrow disappears within half a step of its end. Three cards give a step of 0.5 and h of
  // 0.25, so next shows below 0.75 and back above 0.25.
  const float h = ScrollRatio() * 0.5f;
  SetShown(_nextButton.Get(), position.x < 1.0f - h);
  SetShown(_backButton.Get(), position.x > h);
}

void MenuShop::SetActivePowers(bool value) {
  for (const auto& card : _powerContainers) {
    if (card) card->gameObject()->SetActive(value);
  }
}

}  // namespace Vantor
