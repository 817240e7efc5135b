/*
 * Steers a creature over the navigation mesh. Start snaps it to the mesh and notes the agent's
 * speed, which GoTo and ResetSpeed restore later. GoTo applies the cooldown that Update runs down,
 * then SetDestination picks a full path, a partial one or the nearest mesh point.
 * FindClosestNavPoint answers the zero vector for "nothing found", which its callers test against
 * NO_POINT.
 */
#include "src/creatures/AgentController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Transform.h"
#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"

namespace Vantor {

namespace {
// Compared with a squared length, so it matches points within 0.00001 of the origin.
constexpr float NO_POINT = 1e-10f;
}

void AgentController::Describe(engine::ComponentFields<AgentController>& f) {
  f.Method("TpOnSurface", &AgentController::TpOnSurface)
      .Method("ResetSpeed", &AgentController::ResetSpeed)
      .Method("Disable", &AgentController::Disable);
}

void AgentController::Awake() {
  VtBehaviour::Awake();
  _navMeshAgent = GetComponent<engine::NavMeshAgent>();
}

void AgentController::Start() {
  TpOnSurface();
  _initialSpeed = _navMeshAgent->speed();
}

void AgentController::Update() {
  // An advert on screen holds the countdown, like the rest of play.
  const Quillon::VtManager* vt = vtManager();
  if (vt && vt->adsManager && vt->adsManager->IsInterstitialOrRewardedVisible()) return;
  if (_cooldown > 0.0f) _cooldown -= engine::Time::DeltaTime();
}

void AgentController::TpOnSurface() {
  const engine::Vector3 p = FindClosestNavPoint(transform()->position(), SNAP_RADIUS);
  // No mesh anywhere near: staying put beats being thrown to the world's origin.
  if (p.SqrMagnitude() < NO_POINT) return;
  transform()->SetPosition(p);
  // The agent tracks its own place on the mesh, so it has to be moved along with the transform.
  if (_navMeshAgent && _navMeshAgent->enabled()) _navMeshAgent->Warp(p);
}

engine::Vector3 AgentController::FindClosestNavPoint(engine::Vector3 destination, float distance) {
  // The radius doubles after each miss until one above the limit has failed too: from 5 with a
  // limit of 50 it would try 5, 10, 20, 40 and 80. The starting distance must be above zero, or it
  // would never grow and a miss would loop forever.
  for (;;) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(destination, hit, distance)) return hit.position;
    if (distance > MAX_SEARCH_RADIUS) return engine::Vector3::Zero();
    distance *= 2.0f;
  }
}

void AgentController::GoTo(engine::Vector3 target, bool resetSpeed, float coolDown) {
  _navMeshAgent->SetEnabled(true);
  if (resetSpeed) _navMeshAgent->SetSpeed(_initialSpeed);
  // A non-zero coolDown gives way to a countdown still running; zero goes through at once and
  // clears it. The agent is enabled and its speed reset even when the order is dropped here.
  if (coolDown != 0.0f && _cooldown > 0.0f) return;
  _cooldown = coolDown;
  SetDestination(target);
}

void AgentController::SetDestination(engine::Vector3 destination) {
  _navMeshAgent->ResetPath();
  engine::NavMeshPath path;
  if (_navMeshAgent->CalculatePath(destination, path)) {
    switch (path.status()) {
      case engine::NavMeshPathStatus::PathComplete: _navMeshAgent->SetPath(path); break;
      // The target cannot be reached, so the agent goes to the last corner the path does reach.
      case engine::NavMeshPathStatus::PathPartial: HeadFor(path.corners().back()); break;
      // The old path is already cleared, so the agent is left without one.
      case engine::NavMeshPathStatus::PathInvalid: break;
    }
    return;
  }
  const engine::Vector3 p = FindClosestNavPoint(destination, DESTINATION_RADIUS);
  if (p.SqrMagnitude() >= NO_POINT) HeadFor(p);
}

void AgentController::HeadFor(engine::Vector3 point) { _navMeshAgent->SetDestination(point); }

void AgentController::SetSpeed(float newSpeed, bool setAsInitialSpeed, float duration) {
  const float former = _navMeshAgent->speed();
  _navMeshAgent->SetSpeed(newSpeed);
  if (setAsInitialSpeed) _initialSpeed = newSpeed;
  // Zero or less makes the change last.
  if (duration <= 0.0f) return;
  // The callback ends with this component, so the captured this is still alive when it runs.
  InvokeCallback(
      duration,
      [this, former, setAsInitialSpeed] {
        _navMeshAgent->SetSpeed(former);
        if (setAsInitialSpeed) _initialSpeed = former;
      },
      false);
}

void AgentController::ResetSpeed() { _navMeshAgent->SetSpeed(_initialSpeed); }
float AgentController::GetSpeed() const { return _navMeshAgent->speed(); }
void AgentController::SetRange(float rangeMultiplier) {
  // Scales the present radius, so calls add up: 0.5 doubled twice gives 2.
  _navMeshAgent->SetRadius(_navMeshAgent->radius() * rangeMultiplier);
}
void AgentController::Disable() { _navMeshAgent->SetEnabled(false); }

}  // namespace Vantor
