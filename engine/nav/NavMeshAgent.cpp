/*
 * Moves an object along a path of corners, keeping it on a navigation mesh. Snap ties the agent to
 * a mesh id and polygon, SetDestination or SetPath stores the corners, and Update takes one step
 * per frame towards the next corner through Detour. _placed, _meshId and _polygon describe the
 * same spot and must change together: Update compares _placed with the transform to notice outside
 * moves. ResetPath ends a walk, on arrival as well as on request.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavNative.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr Vector3 SNAP_EXTENTS{1.0f, 2.0f, 1.0f};
constexpr float CORNER_REACHED = 0.05f;
constexpr int MAX_VISITED = 16;

// The mesh is looked up by id at each use instead of keeping a pointer, so a mesh removed in the
// meantime gives null. Id 0 means no mesh.
NavMeshData::Native* MeshOf(int id) {
  NavMesh* nav = NavMesh::Current();
  if (!nav || id == 0) return nullptr;
  for (const NavMesh::Loaded& l : nav->loaded())
    if (l.id == id) return &l.data->native();
  return nullptr;
}

float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

// Copies the settings and the stopped flag only. Path, velocity and mesh keep their defaults, so
// the copy has to find its own place on a mesh.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      _speed(o._speed),
      _angularSpeed(o._angularSpeed),
      _acceleration(o._acceleration),
      _radius(o._radius),
      _stoppingDistance(o._stoppingDistance),
      _autoBraking(o._autoBraking),
      _updateRotation(o._updateRotation),
      _stopped(o._stopped) {}

// With move false the transform stays put and only the mesh and polygon are looked up. On failure
// _meshId becomes 0, which makes Update try again each frame.
bool NavMeshAgent::Snap(Vector3 position, bool move) {
  NavMesh* nav = NavMesh::Current();
  Vector3 nearest;
  uint64_t polygon = 0;
  const NavMesh::Loaded* mesh = nav ? nav->Nearest(position, SNAP_EXTENTS, &nearest, &polygon) : nullptr;
  if (!mesh) {
    _meshId = 0;
    return false;
  }
  _meshId = mesh->id;
  _polygon = polygon;
  if (move) transform()->SetPosition(nearest);
  // Read back from the transform because Update tests for exact equality; a stored value that
  // differed slightly would look like an outside move every frame.
  _placed = transform()->position();
  return true;
}

bool NavMeshAgent::isOnNavMesh() const { return MeshOf(_meshId) != nullptr; }

void NavMeshAgent::OnEnable() {
  if (!Snap(transform()->position(), true) && !_warned) {
    _warned = true;
    Log::Warning("nav", "agent '" + name() + "' is not close enough to a navigation mesh");
  }
}

void NavMeshAgent::OnDisable() {
  ResetPath();
  _meshId = 0;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  return NavMesh::CalculatePath(transform()->position(), target, NavMesh::ALL_AREAS, path);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isOnNavMesh() && !Snap(transform()->position(), false)) {
    if (!_warned) {
      _warned = true;
      Log::Warning("nav", "SetDestination on agent '" + name() + "', which is not on a navigation mesh");
    }
    return false;
  }
  NavMeshPath path;
  // On failure the path already being followed is left as it was.
  if (!CalculatePath(target, path)) return false;
  const bool set = SetPath(path);
  // SetPath has set the destination to the last corner, which for a partial path is not the
  // requested target.
  if (set) _destination = target;
  return set;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty()) return false;
  _corners = path.corners();
  // Corner 0 is the path's start, so walking begins at corner 1 unless it is the only one.
  // Velocity is kept, so a new path bends the motion without a halt.
  _nextCorner = _corners.size() > 1 ? 1 : 0;
  _pathStatus = path.status();
  _destination = _corners.back();
  _hasPath = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  _hasPath = false;
  _corners.clear();
  _nextCorner = 0;
  _pathStatus = NavMeshPathStatus::PathInvalid;
  _velocity = Vector3{};
}

bool NavMeshAgent::Warp(Vector3 position) {
  // The path is dropped even when no mesh is found near position.
  ResetPath();
  return Snap(position, true);
}

// Measured from _placed: with the next corner 3 units away and one more 4 units after it, the
// result is 7.
float NavMeshAgent::remainingDistance() const {
  if (!_hasPath || _corners.empty()) return 0.0f;
  float d = Vector3::Distance(_placed, _corners[_nextCorner]);
  for (size_t i = _nextCorner; i + 1 < _corners.size(); ++i) d += Vector3::Distance(_corners[i], _corners[i + 1]);
  return d;
}

void NavMeshAgent::Update() {
  const float dt = Time::DeltaTime();
  if (dt <= 0.0f) return;
  Transform& t = *transform();
  const Vector3 position = t.position();
  NavMeshData::Native* mesh = MeshOf(_meshId);
  // Moved by someone else (a teleport, a respawn) or its mesh went away: find the mesh again.
  if (!mesh || !(position == _placed)) {
    // The path survives an outside move, and the agent heads for the same corner from its new
    // place.
    if (!Snap(position, false)) {
      _velocity = Vector3{};
      return;
    }
    mesh = MeshOf(_meshId);
  }
  // Stopping keeps the path, so a released agent goes on along it, accelerating from zero.
  if (!_hasPath || _stopped) {
    _velocity = Vector3{};
    return;
  }
  while (_nextCorner + 1 < _corners.size() && Flat(_corners[_nextCorner] - position) < CORNER_REACHED) ++_nextCorner;
  const float remaining = remainingDistance();
  const bool lastCorner = _nextCorner + 1 == _corners.size();
  // Only the last corner can end the walk. The small floor lets an agent with stopping distance 0
  // arrive despite rounding.
  if (lastCorner && remaining <= std::max(_stoppingDistance, 1e-3f)) {
    ResetPath();  // arrived
    return;
  }

  Vector3 toCorner = _corners[_nextCorner] - position;
  // Steering is horizontal; height comes from the mesh after the move.
  toCorner.y = 0.0f;
  const float distance = toCorner.Magnitude();
  const Vector3 direction = toCorner.Normalized();
  float wanted = _speed;
  // The highest speed that can still brake to zero in the distance left, from v = sqrt(2ad). With
  // acceleration 8, 0.25 units left allow 2 units per second, while 1 unit allows 4, capped by the
  // default speed of 3.5.
  if (_autoBraking && lastCorner)
    wanted = std::min(wanted, std::sqrt(2.0f * _acceleration * std::max(remaining - _stoppingDistance, 0.0f)));
  _velocity = Vector3::MoveTowards(_velocity, direction * wanted, _acceleration * dt);
  Vector3 step = _velocity * dt;
  if (Flat(step) > distance) step = toCorner;  // never past the corner

  const auto start = static_cast<dtPolyRef>(_polygon);
  const Vector3 goal = position + step;
  dtPolyRef visited[MAX_VISITED];
  int visitedCount = 0;
  float result[3];
  // Detour slides the step along the mesh border, so the result may fall short of goal. On failure
  // the path is kept and the next frame tries again.
  if (dtStatusFailed(mesh->query->moveAlongSurface(start, Floats(position), Floats(goal), &mesh->filter, result,
                                                   visited, &visitedCount, MAX_VISITED)) ||
      visitedCount == 0) {
    _velocity = Vector3{};
    return;
  }
  // The last polygon visited holds the new position and is where the next frame's move starts.
  _polygon = visited[visitedCount - 1];
  float height;
  // moveAlongSurface does not fit the height to the surface, so it is taken from the polygon.
  if (dtStatusSucceed(mesh->query->getPolyHeight(visited[visitedCount - 1], result, &height))) result[1] = height;
  t.SetPosition(ToVector(result));
  _placed = t.position();
  // Near zero speed the direction is mostly noise, so the facing is left alone. At 120 degrees per
  // second a 0.02 s frame turns at most 2.4 degrees.
  if (_updateRotation && Flat(_velocity) > 0.01f) {
    const Quaternion facing = Quaternion::LookRotation({_velocity.x, 0.0f, _velocity.z});
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), facing, _angularSpeed * dt));
  }
}

void NavMeshAgent::Describe(ComponentFields<NavMeshAgent>& f) {
  // Fields are bound to the members, not the setters, so the clamp in SetSpeed does not run for
  // values set this way.
  f.Field("speed", &NavMeshAgent::_speed)
      .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
      .Field("acceleration", &NavMeshAgent::_acceleration)
      .Field("radius", &NavMeshAgent::_radius)
      .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::_autoBraking)
      .Field("updateRotation", &NavMeshAgent::_updateRotation)
      .Field("isStopped", &NavMeshAgent::_stopped)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
