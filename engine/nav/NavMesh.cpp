/*
 * Keeps the list of loaded navigation meshes and answers nearest-point and path queries over them
 * with Detour. The static calls go to the newest living NavMesh, found through g_current. Point
 * and path queries both begin in Nearest, which tries each loaded mesh, and a path then stays on
 * the one mesh its start was found on. With no system alive, a query fails and one error is
 * logged.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavNative.h"
#include "engine/nav/NavSceneTypes.h"

namespace engine {

namespace {

constexpr int MAX_PATH_POLYS = 512;
constexpr int MAX_CORNERS = 256;
// How far from the mesh a path's start and end may lie.
constexpr Vector3 PATH_END_EXTENTS{1.0f, 2.0f, 1.0f};

// The static flag limits the error to once per process, since agents may ask every frame. Callers
// still have to handle null.
NavMesh* RequireNavigation() {
  NavMesh* nav = NavMesh::Current();
  static bool warned = false;
  if (!nav && !warned) {
    warned = true;
    Log::Error("nav", "navigation used with no NavMesh system in the engine; nothing is found");
  }
  return nav;
}

}  // namespace

namespace {
// The running engine's navigation, kept here because agents ask for it every frame.
NavMesh* g_current = nullptr;
}  // namespace

// Systems nest: the new one takes over the static calls and remembers the one before it, which the
// destructor puts back.
NavMesh::NavMesh() : _previous(g_current) {
  g_current = this;
  RegisterNavSceneTypes();
}
NavMesh::~NavMesh() {
  if (g_current == this) g_current = _previous;
}

NavMesh* NavMesh::Current() { return g_current; }

// Ids start at 1 and are not reused, so 0 can mean failure (no system or null data) and an id kept
// after removal matches nothing.
int NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
  NavMesh* nav = RequireNavigation();
  if (!nav || !data) return 0;
  const int id = nav->_nextId++;
  nav->_loaded.push_back({id, std::move(data)});
  return id;
}

void NavMesh::RemoveNavMeshData(int id) {
  if (NavMesh* nav = Current()) std::erase_if(nav->_loaded, [id](const Loaded& l) { return l.id == id; });
}

// On a tie the mesh loaded first wins. The outputs are written only when something is found, and
// the returned pointer goes into _loaded, so it must not be kept across an add or remove.
const NavMesh::Loaded* NavMesh::Nearest(Vector3 point, Vector3 halfExtents, Vector3* nearest, uint64_t* polygon) const {
  const Loaded* best = nullptr;
  float bestDistance = 0.0f;
  for (const Loaded& l : _loaded) {
    NavMeshData::Native& n = l.data->native();
    dtPolyRef ref = 0;
    float at[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // checked.
    if (dtStatusFailed(n.query->findNearestPoly(Floats(point), Floats(halfExtents), &n.filter, &ref, at)) || !ref)
      continue;
    const float d = Vector3::Distance(ToVector(at), point);
    if (!best || d < bestDistance) {
      best = &l;
      bestDistance = d;
      if (nearest) *nearest = ToVector(at);
      if (polygon) *polygon = ref;
    }
  }
  return best;
}

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
  (void)areaMask;  // one walkable area
  hit = NavMeshHit{};
  NavMesh* nav = RequireNavigation();
  if (!nav || !(maxDistance > 0.0f)) return false;
  Vector3 nearest;
  if (!nav->Nearest(point, {maxDistance, maxDistance, maxDistance}, &nearest, nullptr)) return false;
  const float d = Vector3::Distance(nearest, point);
  // The search volume is a box, whose corners lie farther away than maxDistance. With maxDistance
  // 1, a point off by 0.9 in both x and z passes the box but is 1.27 away and is refused here.
  if (d > maxDistance) return false;
  hit.position = nearest;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
  (void)areaMask;
  // Cleared first, so every failure below leaves the path invalid and empty.
  path.ClearCorners();
  NavMesh* nav = RequireNavigation();
  if (!nav) return false;
  Vector3 start;
  uint64_t startPoly = 0;
  const Loaded* mesh = nav->Nearest(from, PATH_END_EXTENTS, &start, &startPoly);
  if (!mesh) return false;
  const auto startRef = static_cast<dtPolyRef>(startPoly);
  NavMeshData::Native& n = mesh->data->native();
  dtPolyRef endRef = 0;
  float end[3];
  // Polygon references mean something only within their own mesh, so the target is looked up in
  // the start's mesh. A target near none of its polygons gives false, not a partial path.
  if (dtStatusFailed(n.query->findNearestPoly(Floats(to), Floats(PATH_END_EXTENTS), &n.filter, &endRef, end)) ||
      !endRef)
    return false;

  static dtPolyRef polys[MAX_PATH_POLYS];
  int count = 0;
  const dtStatus status =
      n.query->findPath(startRef, endRef, Floats(start), end, &n.filter, polys, &count, MAX_PATH_POLYS);
  if (dtStatusFailed(status) || count == 0) return false;
  // The second test also catches a route cut off at MAX_PATH_POLYS, whose last polygon is not the
  // target's.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
  if (partial) {
    // The reachable point nearest the target, on the last polygon reached.
    n.query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  }
  // Three floats per corner, so corner 2 starts at index 6. The buffer is shared by all calls,
  // hence the copy into path.
  static float corners[MAX_CORNERS * 3];
  int cornerCount = 0;
  if (dtStatusFailed(n.query->findStraightPath(Floats(start), end, polys, count, corners, nullptr, nullptr,
                                               &cornerCount, MAX_CORNERS)) ||
      cornerCount == 0)
    return false;
  path._corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path._corners.push_back(ToVector(corners + 3 * i));
  path._status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
