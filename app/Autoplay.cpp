#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/construction/Construction.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/core/DataManager.h"
#include "src/core/VtManager.h"
#include "src/creatures/Animal.h"
#include "src/creatures/BeaverAnimal.h"
#include "src/creatures/Health.h"
#include "src/creatures/PlayerAnimal.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/IdleController.h"
#include "src/player/Player.h"
#include "src/player/PowerHeld.h"
#include "src/resources/Breakable.h"
#include "src/resources/Inventory.h"
#include "src/resources/Pickup.h"
#include "src/services/AdsManager.h"
#include "src/services/HouseAdProvider.h"
#include "src/shop/MenuShop.h"
#include "src/shop/Shop.h"

namespace damworks {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

Vector2 Centre(const engine::Button& button) {
  engine::Vector3 corners[4];
  button.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The part of the zone the beaver must stand in: its trigger, or the site itself.
Vector3 ZoneOf(const Vantor::Construction& site, std::vector<engine::Collider*>& zones) {
  zones.clear();
  site.GetComponentsInChildren<engine::Collider>(zones);
  for (engine::Collider* zone : zones) {
    if (zone->isTrigger() && zone->CompareTag("Construction")) return zone->transform()->position();
  }
  return site.transform()->position();
}

}  // namespace

bool Autoplay::FindGame() {
  if (_beaver && _inventory && _loader && _hud && _shop && _player && _data) return true;
  engine::World& world = engine::World::Current();
  _beaver = world.FindFirst<Vantor::Character>(false);
  _inventory = _beaver ? _beaver->GetComponent<Vantor::Inventory>() : nullptr;
  _loader = Vantor::LevelLoader::Current();
  Vantor::Game* game = world.FindFirst<Vantor::Game>();
  _hud = game ? game->menuGame.Get() : nullptr;
  _self = _beaver ? _beaver->GetComponent<Vantor::PlayerAnimal>() : nullptr;
  _shop = game ? game->menuShop.Get() : nullptr;
  _player = world.FindFirst<Vantor::Player>();
  _data = world.FindFirst<Vantor::DataManager>();
  return _beaver && _inventory && _loader && _hud && _shop && _player && _data;
}

Vantor::Construction* Autoplay::OpenSite() const {
  Vantor::Map* map = _loader->currentMap.Get();
  Vantor::DamController* dam =
      map && map->gameObject()->scene() == &engine::World::Current().ActiveScene() ? map->_dam.Get() : nullptr;
  if (!dam) return nullptr;
  std::vector<Vantor::Construction*>& sites = _sites;
  sites.clear();
  dam->GetComponentsInChildren<Vantor::Construction>(sites);
  // The site the beaver can fill soonest: one it already carries for, else the first open one.
  Vantor::Construction* first = nullptr;
  for (Vantor::Construction* site : sites) {
    if (!site->IsActive() || site->IsCompleted()) continue;
    if (_inventory->GetResources(site->CurrentResource()) > 0) return site;
    if (!first) first = site;
  }
  return first;
}

Vantor::Breakable* Autoplay::NearestBreakable(int kind, Vector3 from) const {
  Vantor::Breakable* best = nullptr;
  float bestDistance = 0.0f;
  for (Vantor::Breakable* b : Vantor::Breakable::Enabled().items()) {
    if (b->IsDead() || static_cast<int>(b->_ItemType()) != kind || Ignored(b)) continue;
    const float d = Vector3::Distance(Flat(b->transform()->position()), Flat(from));
    if (!best || d < bestDistance) {
      best = b;
      bestDistance = d;
    }
  }
  return best;
}

Vantor::Pickup* Autoplay::NearestPickup(Vector3 from) const {
  Vantor::Pickup* best = nullptr;
  float bestDistance = PICKUP_REACH;
  const engine::Scene* active = &engine::World::Current().ActiveScene();
  for (Vantor::Pickup* piece : Vantor::Pickup::Enabled().items()) {
    if (piece->gameObject()->scene() != active || piece->IsDestroyed() || !piece->CanGrab() || Ignored(piece)) continue;
    const float d = Vector3::Distance(Flat(piece->transform()->position()), Flat(from));
    if (d < bestDistance) {
      best = piece;
      bestDistance = d;
    }
  }
  return best;
}

// The creatures of the loaded maps and the companions the lodges released into the scene; those
// released since come in at the next scan.
void Autoplay::ScanCreatures() {
  _creatures.clear();
  _foundCreatures.clear();
  for (const engine::Ref<Vantor::Map>& map : _loader->levels()) {
    if (map) map->GetComponentsInChildren<Vantor::Animal>(_foundCreatures);
  }
  engine::Scene& scene = engine::World::Current().ActiveScene();
  for (int i = 0; i < scene.rootCount(); ++i) {
    if (!scene.GetRoot(i)->GetComponent<Vantor::Map>()) {
      scene.GetRoot(i)->GetComponentsInChildren<Vantor::Animal>(_foundCreatures);
    }
  }
  for (Vantor::Animal* a : _foundCreatures) {
    // A map may sit in the active scene as well as in the chain.
    const bool known = std::any_of(_creatures.begin(), _creatures.end(),
                                   [a](const engine::Ref<Vantor::Animal>& c) { return c.Get() == a; });
    if (a != _self.Get() && !known) _creatures.emplace_back(a);
  }
}

bool Autoplay::MeetThreat(Vector3 position) {
  if (!_self) return false;
  Vantor::Animal* threat = nullptr;
  float distance = 0.0f;
  for (const engine::Ref<Vantor::Animal>& a : _creatures) {
    if (!a || !a->enabled() || a->enemy() != _self.Get()) continue;
    const float d = Vector3::Distance(a->transform()->position(), position);
    if (!threat || d < distance) {
      threat = a.Get();
      distance = d;
    }
  }
  if (!threat || distance > (_fleeing ? SAFE_DISTANCE : THREAT_RANGE)) {
    _fleeing = false;
    return false;
  }
  engine::Button* strike = _hud->bQuake.Get();
  if (strike && strike->gameObject()->activeInHierarchy() && strike->interactable() && distance <= STRIKE_RANGE) {
    Tap(strike);
    return true;
  }
  _fleeing = _fleeing || _beaver->Health()->Ratio() < FLEE_HEALTH;
  if (!_fleeing) return false;  // healthy enough to keep working with it about
  Steer(position - threat->transform()->position());
  CheckStuck(position);
  return true;
}

void Autoplay::OnUpdate() {
  if (!FindGame()) return;
  const double now = engine::Time::GameTimeDouble();
  if (now >= _nextReport) {
    _nextReport = now + REPORT_SECONDS;
    Report();
  }
  if (now >= _nextScan) {
    _nextScan = now + CREATURE_SCAN_SECONDS;
    ScanCreatures();
  }
  ReportProgress();
  if (_tapPending) {
    // The second frame of a tap: the finger lifts over the button.
    _tapPending = false;
    if (_tapTarget) Input::InjectTouch(FINGER, TouchPhase::Ended, Centre(*_tapTarget));
    return;
  }
  // Adverts run in real time while the game stands still.
  if (WatchAdvert()) return;
  if (now < _nextDecision) return;
  _nextDecision = now + DECIDE_SECONDS;
  Decide();
}

void Autoplay::Decide() {
  Vantor::IdleController* controller = _beaver->controller();
  if (controller && controller->FreezeStop()) {
    // The level transfer or a dam show holds the beaver.
    LetGo();
    return;
  }
  if (Shop()) return;
  if (MeetThreat(_beaver->transform()->position())) return;
  const int index = _loader->currentMapIndex;
  if (index != _mapIndex) {
    if (_mapIndex >= 0) {
      std::printf("[autoplay] map %d's dam done after %.0f s of game time\n", _mapIndex,
                  engine::Time::GameTimeDouble() - _mapStarted);
    }
    _mapIndex = index;
    _mapStarted = engine::Time::GameTimeDouble();
  }
  const Vector3 position = _beaver->transform()->position();
  Vantor::Construction* site = OpenSite();
  if (!site) {
    LetGo();
    return;
  }
  const int kind = static_cast<int>(site->CurrentResource());
  const int carried = _inventory->GetResources(site->CurrentResource());
  const int missing = site->RequiredResources() - site->CurrentResources();
  Vantor::Breakable* source = carried < missing ? NearestBreakable(kind, position) : nullptr;
  const bool atSite = carried > 0 && Vector3::Distance(Flat(ZoneOf(*site, _zones)), Flat(position)) < ZONE_REACH;
  // Delivers once it carries enough, a good load, or some while nothing of the kind stands; once
  // at the site it stays until it has dropped all it carries of the kind.
  if (atSite || carried >= missing || carried >= LOAD || (carried > 0 && !source)) {
    _ignored.clear();  // a fresh look at everything on the next trip
    const Vector3 zone = ZoneOf(*site, _zones);
    if (_hud->bBarrage->gameObject()->activeInHierarchy()) {
      Tap(_hud->bBarrage.Get());
      return;
    }
    if (Vector3::Distance(Flat(zone), Flat(position)) < ZONE_CENTRE) {
      LetGo();  // in the zone, waiting for the drops
      return;
    }
    Steer(zone - position);
    CheckStuck(position);
    return;
  }
  // Pieces lying about are picked up before anything else is broken.
  if (Vantor::Pickup* piece = NearestPickup(position)) {
    Chase(piece);
    Steer(piece->transform()->position() - position);
    CheckStuck(position);
    return;
  }
  if (!source) {
    LetGo();  // everything of the kind is regrowing
    return;
  }
  // Walks into the breakable: the tool in front of the mouth does the breaking.
  Chase(source);
  Steer(source->transform()->position() - position);
  CheckStuck(position);
}

bool Autoplay::Ignored(const engine::Component* target) const {
  for (const engine::Ref<engine::Component>& ignored : _ignored) {
    if (ignored.Get() == target) return true;
  }
  return false;
}

void Autoplay::Chase(engine::Component* target) {
  const double now = engine::Time::GameTimeDouble();
  if (_target.Get() != target) {
    _target = target;
    _targetSince = now;
  } else if (now - _targetSince > GIVE_UP_SECONDS) {
    // Out of reach (beyond the shore, behind something): left alone from now on.
    if (_ignored.size() >= MAX_IGNORED) _ignored.erase(_ignored.begin());
    _ignored.emplace_back(target);
    _target = nullptr;
  }
}

void Autoplay::CheckStuck(Vector3 position) {
  const double now = engine::Time::GameTimeDouble();
  if (Vector3::Distance(position, _lastPosition) > 1.0f) {
    _lastPosition = position;
    _lastProgress = now;
  } else if (now - _lastProgress > STUCK_SECONDS && now >= _passUntil) {
    // Sidestep, then carry on past the obstacle before heading for the target again.
    _detourUntil = now + DETOUR_SECONDS;
    _passUntil = _detourUntil + DETOUR_SECONDS;
    _passDirection = _heading;
    _detourSide = -_detourSide;
    _lastProgress = now;
  }
}

void Autoplay::Steer(Vector3 direction) {
  direction = Flat(direction);
  if (direction.Magnitude() < 1e-3f) {
    LetGo();
    return;
  }
  // Along one world axis at a time, x first: a beaver turned to a diagonal at every physics step
  // does not advance (its interpolated body is put back where it was drawn).
  // Once walking along z, a small sideways drift does not turn it back.
  _alongZ = std::fabs(direction.x) < (_alongZ ? 2.0f * AXIS_SLACK : AXIS_SLACK);
  direction = _alongZ ? Vector3{0, 0, direction.z > 0 ? 1.0f : -1.0f} : Vector3{direction.x > 0 ? 1.0f : -1.0f, 0, 0};
  const double now = engine::Time::GameTimeDouble();
  if (now < _detourUntil) {
    direction = Vector3{_passDirection.z, 0.0f, -_passDirection.x} * _detourSide;
  } else if (now < _passUntil) {
    direction = _passDirection;
  } else {
    _heading = direction;
  }
  if (!_rig) _rig = engine::World::Current().FindFirst<Vantor::Cam>();
  const engine::Transform* view = _rig && _rig->vtCamera ? _rig->vtCamera->transform() : nullptr;
  Vector3 forward = view ? Flat(view->forward()) : Vector3{0, 0, 1};
  Vector3 right = view ? Flat(view->right()) : Vector3{1, 0, 0};
  forward = forward.Magnitude() > 1e-3f ? forward / forward.Magnitude() : Vector3{0, 0, 1};
  right = right.Magnitude() > 1e-3f ? right / right.Magnitude() : Vector3{1, 0, 0};
  const Vector2 stick{Vector3::Dot(direction, right), Vector3::Dot(direction, forward)};
  const float reach = static_cast<float>(engine::Screen::Height()) * 0.08f;
  if (_thumb == Thumb::Up) {
    _thumbStart = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                   static_cast<float>(engine::Screen::Height()) * 0.3f};
    Input::InjectTouch(FINGER, TouchPhase::Began, _thumbStart);
    _thumb = Thumb::Down;
    return;  // the drag starts from here next frame
  }
  Input::InjectTouch(FINGER, TouchPhase::Moved, _thumbStart + stick * reach);
}

void Autoplay::LetGo() {
  if (_thumb == Thumb::Up) return;
  Input::InjectTouch(FINGER, TouchPhase::Ended, _thumbStart);
  _thumb = Thumb::Up;
}

bool Autoplay::Tap(engine::Button* button) {
  if (_thumb == Thumb::Down) {
    LetGo();  // a free finger for the button; the tap comes at the next decision
    return false;
  }
  Input::InjectTouch(FINGER, TouchPhase::Began, Centre(*button));
  _tapTarget = button;
  _tapPending = true;
  return true;
}

bool Autoplay::WatchAdvert() {
  Vantor::Quillon::VtManager* vt = Vantor::Quillon::VtManager::instance();
  Vantor::Quillon::AdsManager* ads = vt ? vt->adsManager.Get() : nullptr;
  if (!ads || !ads->IsInterstitialOrRewardedVisible()) {
    if (_watching) {
      // What the advert paid for (a panel closing, a level-up) settles before the next tap.
      _watching = false;
      _nextDecision = engine::Time::GameTimeDouble() + SETTLE_SECONDS;
    }
    return false;
  }
  _watching = true;
  LetGo();
  auto* house = ads->GetComponent<Vantor::Quillon::HouseAdProvider>();
  if (!house || !house->_closeButton || !house->_closeButton->gameObject()->activeInHierarchy()) return true;
  // A rewarded video is closed only once its reward is earned; its countdown says when.
  const std::string& countdown = house->_countdown ? house->_countdown->text() : std::string();
  if (ads->rewardedVisible() && (countdown.empty() || countdown.back() != '!')) return true;
  Tap(house->_closeButton.Get());
  return true;
}

Vantor::Shop* Autoplay::ShopWithAnOffer() const {
  Vantor::Map* map = _loader->currentMap.Get();
  if (!map) return nullptr;
  _shops.clear();
  map->GetComponentsInChildren<Vantor::Shop>(_shops);
  for (Vantor::Shop* zone : _shops) {
    // A power zone is worth the walk while one of the three powers with a button is locked.
    const bool powersLeft = !_player->HasUnlocked(Vantor::PowerType::Fly) ||
                            !_player->HasUnlocked(Vantor::PowerType::Rage) ||
                            !_player->HasUnlocked(Vantor::PowerType::Quake);
    if (zone->_isPower ? powersLeft : _data->PlayerLevel() < zone->_level) return zone;
  }
  return nullptr;
}

bool Autoplay::Shop() {
  const double now = engine::Time::GameTimeDouble();
  if (_shop->IsOpen()) {
    if (!_panelOpen) _buyTries = 0;  // opened by walking in, planned or not
    _panelOpen = true;
    UseShopPanel();
    return true;
  }
  _panelOpen = false;
  if (!_visit) {
    Vantor::Quillon::AdsManager* ads = Vantor::Quillon::VtManager::instance()->adsManager.Get();
    if (now < _nextShopVisit || !ads || !ads->IsRewardBasedVideo()) return false;
    _visit = ShopWithAnOffer();
    if (!_visit) return false;
    _nextShopVisit = now + SHOP_VISIT_SECONDS;
  }
  const Vector3 position = _beaver->transform()->position();
  const Vector3 zone = _visit->transform()->position();
  if (Vector3::Distance(Flat(zone), Flat(position)) < ZONE_CENTRE || now >= _nextShopVisit - GIVE_UP_SECONDS) {
    // There, yet the panel did not open (nothing left to offer), or the walk took too long.
    _visit = nullptr;
    return false;
  }
  Steer(zone - position);
  CheckStuck(position);
  return true;
}

void Autoplay::UseShopPanel() {
  // Nothing is tapped while the panel grows or shrinks.
  if (_shop->transform()->localScale().x < 0.99f) return;
  engine::Button* buy = nullptr;
  if (_buyTries < MAX_BUY_TRIES) {
    if (_shop->_upgradeContainer && _shop->_upgradeContainer->activeInHierarchy()) {
      buy = _shop->_upgradeButton.Get();
    } else {
      // The first locked power; with all of them unlocked, an extra look when none is worn.
      bool extraWorn = false;
      for (const auto& card : _shop->_powerContainers)
        extraWorn |= card && card->IsExtra() && _player->HasEquiped(card->Power());
      for (int pass = 0; pass < 2 && !buy; ++pass) {
        for (size_t i = 0; i < _shop->_powerContainers.size() && !buy; ++i) {
          Vantor::PowerHeld* card = _shop->_powerContainers[i].Get();
          if (!card || !card->gameObject()->activeInHierarchy() || card->IsExtra() != (pass == 1)) continue;
          if (pass == 0 || !extraWorn) buy = _shop->unlockButton(i);
        }
      }
    }
  }
  if (buy) {
    if (Tap(buy)) {
      ++_buyTries;
      const auto* label = buy->GetComponentInChildren<engine::Text>(true);
      std::printf("[autoplay %5.0f s] shop: taps %s\n", engine::Time::GameTimeDouble(),
                  label ? label->text().c_str() : "buy");
    }
    return;
  }
  _visit = nullptr;
  Tap(_shop->_closeButton.Get());
}

std::string Autoplay::Describe() const {
  std::string text;
  Vantor::Map* map = _loader->currentMap.Get();
  Vantor::DamController* dam = map ? map->_dam.Get() : nullptr;
  char line[96];
  const Vector3 at = _beaver->transform()->position();
  std::snprintf(line, sizeof line, "map %d, dam step %d/%d, beaver at (%.0f, %.0f, %.0f)", _loader->currentMapIndex,
                dam ? dam->ActualStep() : 0, dam ? dam->StepCount() : 0, at.x, at.y, at.z);
  text = line;
  if (dam) {
    std::vector<Vantor::Construction*> sites;
    dam->GetComponentsInChildren<Vantor::Construction>(sites);
    text += ", sites";
    for (Vantor::Construction* site : sites) {
      if (!site->IsActive() || site->IsCompleted()) continue;
      std::snprintf(line, sizeof line, " %s %d/%d", Vantor::ItemTypeName(site->CurrentResource()),
                    site->CurrentResources(), site->RequiredResources());
      text += line;
    }
  }
  text += ", carrying";
  bool any = false;
  for (int kind = 0; kind < 8; ++kind) {
    const int n = _inventory->GetResources(static_cast<Vantor::ItemType>(kind));
    if (n <= 0) continue;
    std::snprintf(line, sizeof line, " %s %d", Vantor::ITEM_TYPE_NAMES[kind], n);
    text += line;
    any = true;
  }
  if (!any) text += " nothing";
  const Vantor::Health* health = _beaver->Health();
  std::snprintf(line, sizeof line, ", health %.1f/%.0f", health->_Health(), health->StartHealth());
  text += line;
  std::string near;
  for (const engine::Ref<Vantor::Animal>& a : _creatures) {
    if (!a || !a->enabled()) continue;
    const float d = Vector3::Distance(a->transform()->position(), at);
    if (d > NEARBY) continue;
    const auto* companion = a->GetComponent<Vantor::BeaverAnimal>();
    const char* doing = a->enemy() == _self.Get()               ? " after the beaver"
                        : a->enemy()                            ? " fighting"
                        : companion && companion->IsGathering() ? " gathering"
                        : a->target()                           ? " following"
                                                                : "";
    std::snprintf(line, sizeof line, " %s %.0f m%s;", a->gameObject()->name().c_str(), d, doing);
    near += line;
  }
  if (!near.empty()) near.pop_back();
  text += ", near:" + (near.empty() ? std::string(" no creature") : near);
  return text;
}

void Autoplay::ReportProgress() {
  Progress progress;
  progress.map = _loader->currentMapIndex;
  Vantor::Map* map = _loader->currentMap.Get();
  if (Vantor::DamController* dam = map ? map->_dam.Get() : nullptr) {
    progress.step = dam->ActualStep();
    // The sites the dam's part of the save record counts.
    _damSites.clear();
    dam->GetComponentsInChildren<Vantor::ConstructionDam>(_damSites);
    for (const Vantor::ConstructionDam* site : _damSites) progress.delivered += site->CurrentResources();
  }
  if (progress == _progress) return;
  _progress = progress;
  std::printf("[progress %.2f s] map %d step %d delivered %d\n", engine::Time::GameTimeDouble(), progress.map,
              progress.step, progress.delivered);
  std::fflush(stdout);
}

void Autoplay::Report() {
  std::printf("[autoplay %5.0f s] %s\n", engine::Time::GameTimeDouble(), Describe().c_str());
  std::fflush(stdout);
}

}  // namespace damworks
