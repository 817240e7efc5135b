#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

// Walks its object along paths on the loaded navigation meshes, once per frame: it accelerates
// towards the next corner, brakes before the end, stays on the mesh surface and turns (yaw only)
// towards where it goes. Paths are computed at once, never pending.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);
  static void Describe(ComponentFields<NavMeshAgent>& f);

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }
  // Degrees per second.
  float angularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float degrees) { _angularSpeed = degrees; }
  float acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration) { _acceleration = acceleration; }
  float radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  float stoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
  bool autoBraking() const { return _autoBraking; }
  void SetAutoBraking(bool brake) { _autoBraking = brake; }
  bool updateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool update) { _updateRotation = update; }

  // Heads for target: a partial path is followed to its end. False when no path starts here.
  bool SetDestination(Vector3 target);
  // Follows a computed path (complete or partial); false for an invalid one.
  bool SetPath(const NavMeshPath& path);
  // A path from the agent's position, without following it.
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  void ResetPath();
  // Moves onto the mesh point nearest position, dropping the path; false when no mesh is near.
  bool Warp(Vector3 position);

  bool hasPath() const { return _hasPath; }
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const { return _pathStatus; }
  const std::vector<Vector3>& pathCorners() const { return _corners; }
  Vector3 destination() const { return _destination; }
  // Along the path to its end; 0 without a path.
  float remainingDistance() const;
  bool isStopped() const { return _stopped; }
  void SetStopped(bool stopped) { _stopped = stopped; }
  Vector3 velocity() const { return _velocity; }
  bool isOnNavMesh() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Finds the mesh polygon under the agent again after its transform was moved by someone else.
  bool Snap(Vector3 position, bool move);

  float _speed = 3.5f;
  float _angularSpeed = 120.0f;
  float _acceleration = 8.0f;
  float _radius = 0.5f;
  float _stoppingDistance = 0.0f;
  bool _autoBraking = true;
  bool _updateRotation = true;
  bool _stopped = false;

  bool _hasPath = false;
  NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> _corners;
  size_t _nextCorner = 0;
  Vector3 _destination;
  Vector3 _velocity;
  int _meshId = 0;
  uint64_t _polygon = 0;
  Vector3 _placed;  // where the agent last put its transform
  bool _warned = false;
};

}  // namespace engine
