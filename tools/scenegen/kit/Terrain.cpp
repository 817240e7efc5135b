#include "tools/scenegen/kit/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/render/HeightGrid.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::Color;
using engine::Vector3;

namespace {

float Smooth(float t) {
  t = engine::Mathf::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

// A value in [-1, 1] fixed by the corner's place alone, so two maps agree where they meet.
float Hash(float x, float z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::lround(x * 8.0f))) * 73856093u ^
               static_cast<uint32_t>(static_cast<int32_t>(std::lround(z * 8.0f))) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// Grid lines every step from -half to half (every third one out at sea, beyond fine), with the
// given lines added where the ground bends; a regular line too close to one of them gives way.
std::vector<float> Lines(float half, float step, float fine, std::vector<float> bends) {
  std::vector<float> lines;
  const int cells = static_cast<int>(std::lround(2.0f * half / step));
  for (int i = 0; i <= cells; ++i) {
    const float at = -half + 2.0f * half * static_cast<float>(i) / static_cast<float>(cells);
    const bool edge = i == 0 || i == cells;
    if (!edge && std::fabs(at) > fine && (i % 3 != 0 || cells - i < 3)) continue;
    const bool crowded =
        std::any_of(bends.begin(), bends.end(), [&](float b) { return std::fabs(b - at) < 0.35f * step; });
    if (edge || !crowded) lines.push_back(at);
  }
  for (float b : bends) {
    if (b > -half && b < half) lines.push_back(b);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end(), [](float a, float b) { return std::fabs(a - b) < 0.05f; }),
              lines.end());
  return lines;
}

float Round(float v) { return std::round(v * 100.0f) / 100.0f; }

}  // namespace

Terrain::Terrain(const TerrainRule& rule, const MapPlan& plan, std::vector<LevelPlace> level)
    : _rule(rule), _plan(plan), _level(std::move(level)) {
  // Hills where they keep their margin from every level place, apart from each other.
  Dice dice(plan.seed + 29u);
  const float room = plan.halfSize - _rule.beachWidth;
  for (int tries = 0; tries < 400 && static_cast<int>(_hills.size()) < _rule.hills; ++tries) {
    const float x = dice.Range(-room, room), z = dice.Range(-room, room);
    const float radius = dice.Range(_rule.hillRadius[0], _rule.hillRadius[1]);
    // A rounded hill is steepest at mid-slope, pi / 2 times its mean; a cone is as steep throughout.
    const float steepest =
        _rule.hillSteepest * radius / (plan.look.hillMesh == "Cone" ? 1.0f : 0.5f * engine::Mathf::PI);
    const float height = std::min(dice.Range(_rule.hillHeight[0], _rule.hillHeight[1]), steepest);
    if (Openness(x, z, _rule.hillMargin) < 1.0f) continue;
    const bool apart = std::all_of(_hills.begin(), _hills.end(), [&](const Hill& o) {
      return std::hypot(o.x - x, o.z - z) > 0.8f * (o.radius + radius);
    });
    if (apart) _hills.push_back({x, z, height, radius});
  }
  const float tile = 0.5f * plan.nextMapOffset.z;
  const float fordEdge = 0.5f * FORD_WIDTH;
  const float fine = plan.halfSize + 4.0f;  // past the shore's waterline
  _xs =
      Lines(tile, _rule.cellSize, fine, {-fordEdge - _rule.fordBlend, -fordEdge, fordEdge, fordEdge + _rule.fordBlend});
  const float r = plan.riverZ;
  const float mid = 0.5f * (_rule.bedHalfWidth + _rule.bankTop);
  _zs = Lines(tile, _rule.cellSize, fine,
              {r - _rule.bankTop, r - mid, r - _rule.bedHalfWidth, r + _rule.bedHalfWidth, r + mid, r + _rule.bankTop,
               -plan.halfSize, plan.halfSize});
  _heights.reserve(_xs.size() * _zs.size());
  for (float z : _zs) {
    for (float x : _xs) _heights.push_back(Round(ShapeAt(x, z)));
  }
}

float Terrain::InlandOf(float x, float z) const { return _plan.halfSize - std::max(std::fabs(x), std::fabs(z)); }

// A wave round the island, in [-1, 1]: by the angle about its middle, a whole number of waves
// to the turn, so it runs on round the corners without a seam.
float Terrain::ShoreWave(float x, float z, float phase) const {
  const float turn = std::atan2(z, x);
  const float waves = std::round(8.0f * _plan.halfSize / _rule.wobbleLength);
  const float seeded = phase + static_cast<float>(_plan.seed % 628u) * 0.01f;
  return (std::sin(waves * turn + seeded) + 0.5f * std::sin(2.0f * waves * turn + 2.0f * seeded)) / 1.5f;
}

// The shore does not run ruler-straight: the beach reaches further inland in places, and out
// past the island's edge in others.
float Terrain::BeachWidthAt(float x, float z) const {
  return _rule.beachWidth + 0.5f * _rule.wobble * ShoreWave(x, z, 0.0f);
}
float Terrain::BeachOutAt(float x, float z) const { return _rule.beachOut * (0.5f + 0.5f * ShoreWave(x, z, 2.1f)); }

float Terrain::Openness(float x, float z, float margin) const {
  if (margin <= 0.0f) return 1.0f;
  float open = Smooth((std::fabs(z - _plan.riverZ) - _rule.bankTop) / margin);
  open = std::min(open, Smooth((InlandOf(x, z) - BeachWidthAt(x, z)) / margin));
  for (const LevelPlace& p : _level) {
    const float dx = std::max({p.x0 - x, 0.0f, x - p.x1});
    const float dz = std::max({p.z0 - z, 0.0f, z - p.z1});
    open = std::min(open, Smooth(std::hypot(dx, dz) / margin));
  }
  return open;
}

float Terrain::ShapeAt(float x, float z) const {
  // The shore: level land, a beach down to the island's edge, then the shelf into the sea.
  const float inland = InlandOf(x, z);
  const float beach = BeachWidthAt(x, z);
  const float out = BeachOutAt(x, z);
  float h = inland >= beach  ? 0.0f
            : inland >= 0.0f ? engine::Mathf::Lerp(_rule.edgeHeight, 0.0f, Smooth(inland / beach))
            : inland >= -out
                ? _rule.edgeHeight + 0.1f * inland / std::max(out, 0.1f)
                : engine::Mathf::Lerp(_rule.edgeHeight - 0.1f, _rule.seaFloor, Smooth((-inland - out) / _rule.shelf));
  // The river's channel: straight banks down to a level bed, out through the beach to the sea.
  const float fromRiver = std::fabs(z - _plan.riverZ);
  h = std::min(h, engine::Mathf::Lerp(
                      _rule.riverBed, 0.0f,
                      engine::Mathf::Clamp01((fromRiver - _rule.bedHalfWidth) / (_rule.bankTop - _rule.bedHalfWidth))));
  // Sandbars across the straits: on to the next map always, back to the one before past the first.
  const bool strait = z > 0.0f || _plan.chainIndex > 0;
  if (strait && inland < beach) {
    const float side = std::fabs(x) - 0.5f * FORD_WIDTH;
    h = std::max(h,
                 engine::Mathf::Lerp(_rule.fordHeight, _rule.seaFloor, engine::Mathf::Clamp01(side / _rule.fordBlend)));
  }
  // Swells and hills on open land only.
  const float hillRoom = Openness(x, z, _rule.hillMargin);
  const bool cones = _plan.look.hillMesh == "Cone";
  float hills = 0.0f;
  for (const Hill& hill : _hills) {
    const float t = std::hypot(x - hill.x, z - hill.z) / hill.radius;
    if (t >= 1.0f) continue;
    hills = std::max(hills, hill.height * (cones ? 1.0f - t : 0.5f * (1.0f + std::cos(engine::Mathf::PI * t))));
  }
  const float riseRoom = Openness(x, z, _rule.riseMargin);
  const float k = 2.0f * engine::Mathf::PI / _rule.riseLength;
  const float phase = static_cast<float>(_plan.seed % 1000u) * 0.013f;
  const float swell =
      (std::sin(x * k + phase) * std::cos(z * 0.8f * k - phase) + 0.5f * std::sin((x + 1.7f * z) * 0.6f * k)) / 1.5f;
  h += hills * hillRoom + _rule.riseHeight * (0.5f + 0.5f * swell) * riseRoom;
  // Above the sea a small lift per corner breaks the slopes into facets.
  if (h > SEA_LEVEL + 0.3f) h += _rule.facets * Hash(x, z, _plan.seed) * riseRoom;
  return h;
}

Color Terrain::ColourAt(Vector3 corner) const {
  const BiomeLook& look = _plan.look;
  const float x = corner.x, z = corner.z, h = corner.y;
  const float inland = InlandOf(x, z);
  const Color bed = look.sea * 0.6f + look.beach * 0.4f;
  const Color seaFloor = look.beach * 0.6f + look.sea * 0.4f;
  // Land darkens a little in the swells and turns to the hill colour up the hills.
  Color c = Color::Lerp(look.ground, look.hill, Smooth(h / _rule.hillColourHeight));
  // Sand along the shore, fading out into the sea floor.
  const float beach = BeachWidthAt(x, z);
  c = Color::Lerp(look.beach, c, Smooth((inland - 0.3f * beach) / (0.7f * beach)));
  const float out = BeachOutAt(x, z);
  if (inland < -out) c = Color::Lerp(look.beach, seaFloor, Smooth((-inland - out) / _rule.shelf));
  // Damp banks and the river's bed.
  const float fromRiver = std::fabs(z - _plan.riverZ);
  if (fromRiver < _rule.bankTop + 0.5f && h < 0.3f) {
    const float wet = Smooth((_rule.bankTop + 0.5f - fromRiver) / (_rule.bankTop + 0.5f - _rule.bedHalfWidth));
    c = Color::Lerp(c, Color::Lerp(look.beach * 0.8f + look.ground * 0.2f, bed, wet), wet);
  }
  c = c * (1.0f + _rule.colourJitter * Hash(x + 0.5f, z - 0.5f, _plan.seed + 7u));
  c.a = 1.0f;
  return c;
}

float Terrain::GroundAt(float x, float z) const {
  auto cell = [](const std::vector<float>& lines, float v, float& t) {
    const auto it = std::upper_bound(lines.begin(), lines.end(), v);
    const size_t i = std::clamp<size_t>(static_cast<size_t>(it - lines.begin()), 1, lines.size() - 1) - 1;
    t = engine::Mathf::Clamp01((v - lines[i]) / (lines[i + 1] - lines[i]));
    return i;
  };
  float u, v;
  const size_t i = cell(_xs, x, u), j = cell(_zs, z, v);
  const size_t n = _xs.size();
  auto at = [&](size_t a, size_t b) { return _heights[b * n + a]; };
  // The cell's two triangles meet along the diagonal from (i, j) to (i + 1, j + 1).
  if (v >= u) return at(i, j) + u * (at(i + 1, j + 1) - at(i, j + 1)) + v * (at(i, j + 1) - at(i, j));
  return at(i, j) + u * (at(i + 1, j) - at(i, j)) + v * (at(i + 1, j + 1) - at(i + 1, j));
}

namespace {

// The triangles of mesh for which keep holds, with just the corners they use.
std::shared_ptr<engine::Mesh> Part(const engine::Mesh& mesh, const std::function<bool(Vector3 centre)>& keep) {
  const auto corners = mesh.vertices();
  const auto colours = mesh.colors();
  const auto indices = mesh.indices();
  std::vector<uint32_t> renumbered(corners.size(), UINT32_MAX);
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<uint32_t> kept;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vector3 centre = (corners[indices[t]] + corners[indices[t + 1]] + corners[indices[t + 2]]) * (1.0f / 3.0f);
    if (!keep(centre)) continue;
    for (size_t k = t; k < t + 3; ++k) {
      uint32_t& at = renumbered[indices[k]];
      if (at == UINT32_MAX) {
        at = static_cast<uint32_t>(vertices.size());
        vertices.push_back(corners[indices[k]]);
        colors.push_back(colours[indices[k]]);
      }
      kept.push_back(at);
    }
  }
  auto part = std::make_shared<engine::Mesh>();
  part->SetVertices(std::move(vertices));
  part->SetColors(std::move(colors));
  part->SetTriangles(kept);
  part->RecalculateNormals();
  part->SetFaceted(true);
  return part;
}

}  // namespace

Terrain::Meshes Terrain::BuildMeshes() const {
  const size_t n = _xs.size();
  const auto whole = engine::HeightGrid(
      _xs, _zs,
      [&](float x, float z) {
        const auto i = static_cast<size_t>(std::lower_bound(_xs.begin(), _xs.end(), x) - _xs.begin());
        const auto j = static_cast<size_t>(std::lower_bound(_zs.begin(), _zs.end(), z) - _zs.begin());
        return _heights[j * n + i];
      },
      [&](Vector3 corner) { return ColourAt(corner); });
  // Walked on: the island inside its shore walls and the sandbars across the straits. The sea
  // floor beyond is only seen.
  const float h = _plan.halfSize + 1.0f, ford = 0.5f * FORD_WIDTH + 1.0f;
  auto land = [&](Vector3 c) { return std::max(std::fabs(c.x), std::fabs(c.z)) <= h || std::fabs(c.x) <= ford; };
  return {Part(*whole, land), Part(*whole, [&](Vector3 c) { return !land(c); })};
}

void Terrain::Settle(engine::GameObject& object) const {
  engine::Transform* t = object.transform();
  Vector3 p = t->localPosition();
  float ground = GroundAt(p.x, p.z);
  constexpr float FOOT = 0.6f;
  for (const auto& [dx, dz] : {std::pair{FOOT, 0.0f}, {-FOOT, 0.0f}, {0.0f, FOOT}, {0.0f, -FOOT}}) {
    ground = std::min(ground, GroundAt(p.x + dx, p.z + dz));
  }
  p.y += ground;
  t->SetLocalPosition(p);
}

void Terrain::SettleChildren(engine::GameObject& group) const {
  engine::Transform* t = group.transform();
  for (int i = 0; i < t->childCount(); ++i) Settle(*t->GetChild(i)->gameObject());
}

}  // namespace scenegen
