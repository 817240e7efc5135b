/*
 * Turns a triangle soup into a Detour navigation mesh ready for queries. Build checks the input,
 * has Recast voxelize it, filter and shrink the walkable area and trace it into polygons, then
 * packs those into a single Detour tile and creates the query and filter that path searches use.
 * Each stage reads the results of the one before, so their order is fixed. Any failure returns
 * null with a reason in error.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>

#include "engine/nav/NavNative.h"

namespace engine {

namespace {

// Detour's own limit per polygon is 6, so this cannot be raised.
constexpr int VERTS_PER_POLY = 6;
// Node pool of a path search. A search that runs out returns the best route found so far, so a
// larger pool reaches farther at the cost of memory.
constexpr int QUERY_NODES = 4096;
constexpr unsigned short WALKABLE_FLAG = 1;

// Owns Recast's intermediate products for the length of one build.
struct Intermediate {
  // Freed by the destructor, so each early return in Build releases whatever was made up to then.
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~Intermediate() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

NavMeshData::NavMeshData() : _native(std::make_unique<Native>()) {}
// Defined here because Native is incomplete in the header, and unique_ptr needs the full type to
// delete it.
NavMeshData::~NavMeshData() = default;

int NavMeshData::polygonCount() const { return _native->polygons; }
Vector3 NavMeshData::boundsMin() const { return ToVector(_native->boundsMin); }
Vector3 NavMeshData::boundsMax() const { return ToVector(_native->boundsMax); }

std::unique_ptr<NavMeshData> NavMeshData::Build(const std::vector<Vector3>& vertices,
                                                const std::vector<uint32_t>& indices, const NavMeshBuildSettings& s,
                                                std::string& error) {
  if (vertices.empty() || indices.size() < 3 || indices.size() % 3 != 0) {
    error = "no triangles to build a navigation mesh from";
    return nullptr;
  }
  // Recast indexes the vertices without checking, so a bad index has to be caught here.
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      error = "triangle index out of range";
      return nullptr;
    }
  }
  // Recast reads three consecutive floats per vertex, so Vector3 must stay exactly three packed
  // floats.
  const float* verts = Floats(vertices.front());
  const int nv = static_cast<int>(vertices.size());
  const int nt = static_cast<int>(indices.size() / 3);
  const int* tris = reinterpret_cast<const int*>(indices.data());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Recast wants these in cells. Height and radius round up and climb rounds down, so the mesh
  // never promises more room than the agent has: with cells of 0.25 a radius of 0.6 is 2.4 cells
  // and becomes 3, and with a cell height of 0.2 a climb of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells: at a cell size of 0.25, 64 cells are 4 square units. Smaller isolated
  // patches are dropped, and regions under 400 cells (25 square units) are merged into neighbours
  // where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = VERTS_PER_POLY;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch * 1.0f;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  // Heights are rounded up to whole cells: starting half a cell low keeps flat ground at round
  // heights off the rounding edge, and the half cell comes off again below.
  cfg.bmin[1] -= 0.5f * cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Intermediate work;
  if (!rcCreateHeightfield(&ctx, *work.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "navigation grid too large";
    return nullptr;
  }
  // Triangles start as not walkable, and the next call marks only those within the slope limit.
  // The rest are still rasterized, as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris, nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nv, tris, areas.data(), nt, *work.solid, cfg.walkableClimb)) {
    error = "could not rasterize the triangles";
    return nullptr;
  }
  // This filter makes low obstacles walkable again when they can be stepped onto, so it runs
  // first; later it could undo what the ledge and headroom filters ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *work.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *work.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *work.solid);
  // Eroding by the agent radius before regions are built insets the mesh from walls and edges, so
  // the agent's centre may go right up to the mesh border.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *work.solid, *work.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *work.compact) || !rcBuildDistanceField(&ctx, *work.compact) ||
      !rcBuildRegions(&ctx, *work.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *work.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *work.contours) ||
      !rcBuildPolyMesh(&ctx, *work.contours, cfg.maxVertsPerPoly, *work.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *work.polys, *work.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *work.detail)) {
    error = "Recast could not build the walkable surface";
    return nullptr;
  }
  rcPolyMesh& pm = *work.polys;
  // Recast succeeds even when nothing is walkable, so the empty result is caught here with a more
  // useful message.
  if (pm.npolys == 0) {
    error = "no walkable surface (are the upward faces wound with Cross(b - a, c - a) pointing up?)";
    return nullptr;
  }
  // A polygon without flags is rejected by the query filter. Walkable ones get the flag that the
  // filter includes, and area 0 in place of Recast's own number.
  std::vector<unsigned short> flags(static_cast<size_t>(pm.npolys), 0);
  for (int i = 0; i < pm.npolys; ++i) {
    if (pm.areas[i] == RC_WALKABLE_AREA) {
      pm.areas[i] = 0;
      flags[static_cast<size_t>(i)] = WALKABLE_FLAG;
    }
  }

  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = flags.data();
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = work.detail->meshes;
  params.detailVerts = work.detail->verts;
  params.detailVertsCount = work.detail->nverts;
  params.detailTris = work.detail->tris;
  params.detailTriCount = work.detail->ntris;
  // World units here, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  // With a cell height of 0.2 and ground at 0, the grid starts at -0.1 and the ground rounds up to
  // cell 1, which would put a polygon vertex at 0.1. An origin of -0.2 brings it back to 0.
  params.bmin[1] -= 0.5f * cfg.ch;
  params.bmax[1] -= 0.5f * cfg.ch;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets nearest-polygon lookups skip most of the tile instead of testing every polygon.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "Detour could not pack the mesh (too many vertices for one tile?)";
    return nullptr;
  }

  // The constructor is private, so make_unique cannot be used.
  std::unique_ptr<NavMeshData> result(new NavMeshData());
  result->_settings = s;
  Native& n = *result->_native;
  n.mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA makes the mesh own data, but only once init has succeeded; on failure it is
  // still ours to free.
  if (!n.mesh || dtStatusFailed(n.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "Detour could not load the mesh";
    return nullptr;
  }
  n.query = dtAllocNavMeshQuery();
  if (!n.query || dtStatusFailed(n.query->init(n.mesh, QUERY_NODES))) {
    error = "Detour could not create a query";
    return nullptr;
  }
  n.filter.setIncludeFlags(WALKABLE_FLAG);
  n.filter.setExcludeFlags(0);
  n.polygons = pm.npolys;
  // Taken from the grid and not from params, so the lower bound sits half a cell height below the
  // lowest input vertex.
  rcVcopy(n.boundsMin, pm.bmin);
  rcVcopy(n.boundsMax, pm.bmax);
  return result;
}

}  // namespace engine
