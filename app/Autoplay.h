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
class Pickup;
}  // namespace Vantor

namespace damworks {

// A player made of code: it reads the world as a player sees it and answers only with the
// player's inputs, a thumb on the joystick and taps on the HUD's buttons. It builds the current
// dam site by site: breaks the nearest breakable of the kind the open site needs, collects the
// pieces, walks into the site's zone, presses the build button and waits; the level transfer
// then carries it to the next map. Progress goes to standard output every 10 s of game time, and
// a short line whenever the progress a save keeps (map, dam step, resources delivered) moves.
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
  void TapBuildButton();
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
  engine::Ref<Vantor::Cam> _rig;  // the camera rig steering is relative to
  // Kept between searches so that the bot's frames do not allocate.
  mutable std::vector<Vantor::Construction*> _sites;
  std::vector<engine::Collider*> _zones;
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
