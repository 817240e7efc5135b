#include "app/Autoplay.h"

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
#include "src/construction/Construction.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/IdleController.h"
#include "src/resources/Breakable.h"
#include "src/resources/Inventory.h"
#include "src/resources/Pickup.h"

namespace damworks {

using engine::Vector2;
using engine::Vector3;
using engine::Input;
using engine::TouchPhase;

namespace {


Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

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
  if (_beaver && _inventory && _loader && _hud) return true;
  engine::World& world = engine::World::Current();
  _beaver = world.FindFirst<Vantor::Character>(false);
  _inventory = _beaver ? _beaver->GetComponent<Vantor::Inventory>() : nullptr;
  _loader = Vantor::LevelLoader::Current();
  Vantor::Game* game = world.FindFirst<Vantor::Game>();
  _hud = game ? game->menuGame.Get() : nullptr;
  return _beaver && _inventory && _loader && _hud;
}

Vantor::Construction* Autoplay::OpenSite() const {
  Vantor::Map* map = _loader->currentMap.Get();
  Vantor::DamController* dam = map && map->gameObject()->scene() == &engine::World::Current().ActiveScene()
                                   ? map->_dam.Get()
                                   : nullptr;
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

void Autoplay::OnUpdate() {
  if (!FindGame()) return;
  const double now = engine::Time::GameTimeDouble();
  if (now >= _nextReport) {
    _nextReport = now + REPORT_SECONDS;
    Report();
  }
  ReportProgress();
  if (_tapPending) {
    // The second frame of a tap: the finger lifts over the button.
    _tapPending = false;
    engine::Vector3 corners[4];
    _hud->bBarrage->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    Input::InjectTouch(FINGER, TouchPhase::Ended, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    return;
  }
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
      TapBuildButton();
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
    _thumbStart = {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.3f};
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

void Autoplay::TapBuildButton() {
  if (_thumb == Thumb::Down) {
    LetGo();  // a free finger for the button; the tap comes at the next decision
    return;
  }
  engine::Vector3 corners[4];
  _hud->bBarrage->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  Input::InjectTouch(FINGER, TouchPhase::Began, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  _tapPending = true;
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
