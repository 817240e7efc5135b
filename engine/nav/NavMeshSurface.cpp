/*
 * Gathers the solid, static colliders below an object into one world-space triangle list, builds
 * navigation data from it and keeps that data registered with NavMesh while the component is
 * enabled. OnEnable builds only when no data is held yet, so switching the component off and on
 * again reuses the earlier result. OnDisable ends the registration but keeps the data. _loadedId
 * links these steps: it is nonzero while the data is registered, and only then does BuildNavMesh
 * exchange the registration itself.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The six faces of a local box, each wound so that its triangles face outwards.
void AddBox(const Matrix4x4& toWorld, Vector3 center, Vector3 half, std::vector<Vector3>& vertices,
            std::vector<uint32_t>& indices) {
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      Vector3 outward;
      outward[axis] = side;
      Vector3 quad[4];
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        Vector3 p;
        p[axis] = side * half[axis];
        p[u] = us[k] * half[u];
        p[v] = vs[k] * half[v];
        quad[k] = p;
      }
      // The axes u, v and axis follow in cyclic order, so the cross product is 4 * half[u] *
      // half[v] along +axis. It agrees with outward on side +1 and opposes it on side -1, where
      // the index order is reversed.
      const bool flip = Vector3::Dot(Vector3::Cross(quad[1] - quad[0], quad[2] - quad[0]), outward) < 0.0f;
      const auto base = static_cast<uint32_t>(vertices.size());
      for (const Vector3& p : quad) vertices.push_back(toWorld.MultiplyPoint3x4(center + p));
      if (flip) {
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      } else {
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
    }
  }
}

}  // namespace

void NavMeshSurface::CollectTriangles(const GameObject& root, uint32_t layerMask, std::vector<Vector3>& vertices,
                                      std::vector<uint32_t>& indices) {
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren<Collider>(colliders);
  for (Collider* c : colliders) {
    if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
    // The layer is a bit position: a collider on layer 3 is taken only when the mask contains 1u
    // << 3 = 8.
    if (!(layerMask & (1u << c->gameObject()->layer()))) continue;
    const Matrix4x4& toWorld = c->transform()->localToWorldMatrix();
    if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      const auto base = static_cast<uint32_t>(vertices.size());
      for (const Vector3& p : mesh->vertices()) vertices.push_back(toWorld.MultiplyPoint3x4(p));
      // A mesh counts its indices from its own first vertex. With 8 vertices already collected,
      // its index 2 becomes 10.
      for (uint32_t i : mesh->indices()) indices.push_back(base + i);
    } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      AddBox(toWorld, box->center(), box->size() * 0.5f, vertices, indices);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      const float r = sphere->radius();
      AddBox(toWorld, sphere->center(), {r, r, r}, vertices, indices);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
      const float r = capsule->radius();
      Vector3 half{r, r, r};
      // The height includes both caps, so half of it reaches the tip. It never falls below the
      // radius: height 1 with radius 0.8 gives 0.8, not 0.5.
      half[capsule->direction()] = std::max(capsule->height() * 0.5f, r);
      AddBox(toWorld, capsule->center(), half, vertices, indices);
    }
  }
}

bool NavMeshSurface::BuildNavMesh() {
  const auto started = std::chrono::steady_clock::now();
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  CollectTriangles(*gameObject(), _layerMask, vertices, indices);
  std::string error;
  std::unique_ptr<NavMeshData> built = NavMeshData::Build(vertices, indices, _settings, error);
  // A failed build returns before _data is touched, so an earlier mesh stays held and registered.
  if (!built) {
    Log::Error("nav", "navigation mesh of '" + name() + "' not built: " + error);
    return false;
  }
  // A big map takes a noticeable part of a second; say so in the load log.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  Log::Info("nav", "navigation mesh of '" + name() + "': " + std::to_string(built->polygonCount()) + " polygons from " +
                       std::to_string(indices.size() / 3) + " triangles in " + std::to_string(ms.count()) + " ms");
  _data = std::move(built);
  // During OnEnable the id is still 0 and OnEnable registers the data itself; adding it here as
  // well would register it twice.
  if (_loadedId != 0) {
    NavMesh::RemoveNavMeshData(_loadedId);
    _loadedId = NavMesh::AddNavMeshData(_data);
  }
  return true;
}

void NavMeshSurface::OnEnable() {
  if (!_data && !BuildNavMesh()) return;
  _loadedId = NavMesh::AddNavMeshData(_data);
}

void NavMeshSurface::OnDisable() {
  NavMesh::RemoveNavMeshData(_loadedId);
  _loadedId = 0;
}

void NavMeshSurface::Describe(ComponentFields<NavMeshSurface>& f) {
  f.Field("settings", &NavMeshSurface::_settings).Field("layerMask", &NavMeshSurface::_layerMask);
}

}  // namespace engine
