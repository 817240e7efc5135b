/*
 * Tests a sphere or a point against a Bullet shape after moving the query into the shape's local
 * space. Spheres, boxes and capsules go through one signed distance; triangle meshes are walked
 * triangle by triangle, measuring the closest point on each. Other shape types answer false. The
 * world transform must be rotation and translation only, because invXform inverts by transposing.
 */
#include <algorithm>

#include "engine/physics/PhysicsState.h"

namespace engine {

namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  // Corners and edges are ruled out in turn before the face, so the order of the returns matters.
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  // For a=(0,0,0), b=(1,0,0), c=(0,1,0) and p=(0.5,-1,0), vc is -1, d1 is 0.5 and d3 is -0.5,
  // giving (0.5,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Only points projecting inside the face get here; va, vb and vc are the corner weights before
  // division by their sum.
  const btScalar denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// The center must be in mesh space. Bullet's callback cannot stop the walk, so touched makes the
// remaining triangles cheap.
struct SphereTriangleTest : btTriangleCallback {
  btVector3 center;
  btScalar radiusSquared;
  bool touched = false;
  void processTriangle(btVector3* t, int, int) override {
    if (!touched && (ClosestOnTriangle(center, t[0], t[1], t[2]) - center).length2() <= radiusSquared) touched = true;
  }
};

// Distance from the local point to the solid, negative inside (boxes, spheres, capsules only).
bool ConvexDistance(const btCollisionShape& shape, const btVector3& p, btScalar& distance) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      distance = p.length() - static_cast<const btSphereShape&>(shape).getRadius();
      return true;
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      // With half extents 1, p=(2,0,0) gives q=(1,-1,-1) and distance 1; p=(0.5,0,0) gives -0.5,
      // the nearest face.
      const btVector3 q(std::abs(p.x()) - h.x(), std::abs(p.y()) - h.y(), std::abs(p.z()) - h.z());
      const btVector3 outside(std::max<btScalar>(q.x(), 0), std::max<btScalar>(q.y(), 0), std::max<btScalar>(q.z(), 0));
      distance = outside.length() + std::min<btScalar>(std::max(q.x(), std::max(q.y(), q.z())), 0);
      return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      btVector3 onAxis(0, 0, 0);
      // Half height excludes the caps, so this is the nearest point on the core segment.
      onAxis[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
      distance = (p - onAxis).length() - capsule.getRadius();
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& world, const btVector3& center,
                        btScalar radius) {
  const btVector3 local = world.invXform(center);
  btScalar distance;
  if (ConvexDistance(shape, local, distance)) return distance <= radius;
  const int type = shape.getShapeType();
  // Guards the cast to btConcaveShape below.
  if (type != TRIANGLE_MESH_SHAPE_PROXYTYPE && type != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
  SphereTriangleTest test;
  test.center = local;
  test.radiusSquared = radius * radius;
  const auto& mesh = static_cast<const btConcaveShape&>(shape);
  // Ground right above or below the centre settles most queries from a handful of triangles.
  const btScalar thin = radius * btScalar(0.01);
  // A miss here proves nothing, so the full box must follow.
  mesh.processAllTriangles(&test, local - btVector3(thin, radius, thin), local + btVector3(thin, radius, thin));
  if (test.touched) return true;
  const btVector3 extent(radius, radius, radius);
  // The box reaches past the sphere at its corners, so each triangle is still measured.
  mesh.processAllTriangles(&test, local - extent, local + extent);
  return test.touched;
}

bool PointInsideConvex(const btCollisionShape& shape, const btTransform& world, const btVector3& point) {
  btScalar distance;
  // Strictly negative: a point exactly on the surface is not inside.
  return ConvexDistance(shape, world.invXform(point), distance) && distance < 0;
}

}  // namespace engine
