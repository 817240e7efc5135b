#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Vantor {
class Breakable;
class Cam;
class Character;
class Construction;
class ConstructionDam;
class Inventory;
class LevelLoader;
class MenuGame;
class MenuShop;
class Pickup;
class Player;
class DataManager;
class Shop;
}  // namespace Vantor
namespace engine {
class Button;
}

namespace damworks {

// A player made of code: it reads the world as a player sees it and answers only with the
// player's inputs, a thumb on the joystick and taps on the HUD's buttons. It builds the current
// dam site by site: breaks the nearest breakable of the kind the open site needs, collects the
// pieces, walks into the site's zone, presses the build button and waits; the level transfer
// then carries it to the next map. Now and then, when a rewarded video is ready, it walks into a
// shop zone of the map and buys what it offers: the next level, a power, or an extra look to
// equip. It sits through every advert and closes it once it may. Progress goes to standard
// output every 10 s of game time, and a short line whenever the progress a save keeps (map, dam
// step, resources delivered) moves.
class Autoplay : public engine::EngineSystem {
 public:
  static constexpr float REPORT_SECONDS = 10.0f;
  static constexpr float DECIDE_SECONDS = 0.02f;
  static constexpr float STUCK_SECONDS = 2.0f;
  static constexpr float DETOUR_SECONDS = 1.0f;
  static constexpr int FINGER = 7;
  // Closer than this along x, the beaver walks along z.
  static constexpr float AXIS_SLACK = 0.4f;
  // Pieces closer than this are fetched before anything else.
  static constexpr float PICKUP_REACH = 15.0f;
  // A piece or breakable not reached in this long is given up.
  static constexpr float GIVE_UP_SECONDS = 20.0f;
  // Carrying this many, it goes and delivers.
  static constexpr int LOAD = 6;
  // Standing this close to a site's zone centre it waits; within reach it does not leave.
  static constexpr float ZONE_CENTRE = 0.8f;
  static constexpr float ZONE_REACH = 1.6f;
  static constexpr size_t MAX_IGNORED = 64;
  // Game seconds between two visits to a shop, the first one included.
  static constexpr float SHOP_VISIT_SECONDS = 60.0f;
  // Taps on a buy button per visit, in case the video fails to show.
  static constexpr int MAX_BUY_TRIES = 3;
  // Game seconds it waits after an advert closes.
  static constexpr float SETTLE_SECONDS = 0.5f;

  void OnUpdate() override;

 private:
  enum class Thumb { Up, Down };

  bool FindGame();
  Vantor::Construction* OpenSite() const;
  Vantor::Breakable* NearestBreakable(int kind, engine::Vector3 from) const;
  Vantor::Pickup* NearestPickup(engine::Vector3 from) const;
  void Decide();
  // Holds the joystick so that the beaver heads along a world direction (flat), or lets go.
  void Steer(engine::Vector3 direction);
  void LetGo();
  // A tap takes two frames: the finger goes down, then lifts over the button.
  // False when the thumb had to lift first.
  bool Tap(engine::Button* button);
  // True while an advert covers the screen; closes it once its close button may be used.
  bool WatchAdvert();
  // True while it is busy with a shop: walking to a zone, buying, closing the panel.
  bool Shop();
  // The shop panel is open: buys one thing, then closes it.
  void UseShopPanel();
  // A zone of the current map with something to buy, or null.
  Vantor::Shop* ShopWithAnOffer() const;
  void CheckStuck(engine::Vector3 position);
  bool Ignored(const engine::Component* target) const;
  // Follows a target, giving it up when it takes too long.
  void Chase(engine::Component* target);
  void Report();
  void ReportProgress();
  std::string Describe() const;

  engine::Ref<Vantor::Character> _beaver;
  engine::Ref<Vantor::Inventory> _inventory;
  engine::Ref<Vantor::LevelLoader> _loader;
  engine::Ref<Vantor::MenuGame> _hud;
  engine::Ref<Vantor::MenuShop> _shop;
  engine::Ref<Vantor::Player> _player;
  engine::Ref<Vantor::DataManager> _data;
  engine::Ref<engine::Button> _tapTarget;
  engine::Ref<Vantor::Shop> _visit;
  double _nextShopVisit = SHOP_VISIT_SECONDS;
  int _buyTries = 0;
  bool _panelOpen = false;
  bool _watching = false;
  engine::Ref<Vantor::Cam> _rig;  // the camera rig steering is relative to
  // Kept between searches so that the bot's frames do not allocate.
  mutable std::vector<Vantor::Construction*> _sites;
  std::vector<engine::Collider*> _zones;
  mutable std::vector<Vantor::Shop*> _shops;
  Thumb _thumb = Thumb::Up;
  engine::Vector2 _thumbStart;
  bool _tapPending = false;
  double _nextDecision = 0.0;
  double _nextReport = 0.0;
  // Moving without getting anywhere: a short detour to the side.
  engine::Vector3 _lastPosition;
  double _lastProgress = 0.0;
  double _detourUntil = 0.0;
  double _passUntil = 0.0;
  float _detourSide = 1.0f;
  engine::Vector3 _heading;
  engine::Vector3 _passDirection;
  bool _alongZ = false;
  engine::Ref<engine::Component> _target;
  double _targetSince = 0.0;
  std::vector<engine::Ref<engine::Component>> _ignored;
  int _mapIndex = -1;
  double _mapStarted = 0.0;
  struct Progress {
    int map = -1;
    int step = 0;
    int delivered = 0;
    bool operator==(const Progress&) const = default;
  };
  Progress _progress;
  std::vector<Vantor::ConstructionDam*> _damSites;
};

}  // namespace damworks
