#pragma once

#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Drives the navigation agent on its object: snaps onto the mesh, goes to points with an
// optional cool-down between new targets, copes with partial paths and changes speed for a while.
class AgentController : public VtBehaviour {
 public:
  static constexpr float SNAP_RADIUS = 0.3f;
  static constexpr float DESTINATION_RADIUS = 0.1f;
  static constexpr float MAX_SEARCH_RADIUS = 20.0f;

  static void Describe(engine::ComponentFields<AgentController>& f);

  engine::NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }

  void TpOnSurface();
  // The nearest mesh point within distance, widening the search by doubling it up to past
  // MAX_SEARCH_RADIUS; the zero vector when none is found.
  static engine::Vector3 FindClosestNavPoint(engine::Vector3 destination, float distance);
  // A new target is taken only when coolDown is 0 or the last cool-down has run out.
  void GoTo(engine::Vector3 target, bool resetSpeed, float coolDown);
  void SetDestination(engine::Vector3 destination);
  // With a duration > 0 the former speed comes back after that many seconds of game time.
  void SetSpeed(float newSpeed, bool setAsInitialSpeed, float duration);
  void ResetSpeed();
  float GetSpeed() const;
  void SetRange(float rangeMultiplier);
  void Disable();

  float cooldown() const { return _cooldown; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void HeadFor(engine::Vector3 point);

  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  float _initialSpeed = 0.0f;
  float _cooldown = 0.0f;
};

}  // namespace Vantor
