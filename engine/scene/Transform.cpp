/*
 * Stores each transform's placement as local values and derives the world placement from them on
 * demand. Setters, even those that take world values, end in a write to the local fields and
 * MarkDirty, which flags the whole subtree; reads of position, rotation or matrix go through
 * UpdateWorld, which refreshes the ancestors first. SetParent relinks the sibling lists, where
 * top-level transforms sit in their scene's _roots, and then tells the World so that activation
 * follows. Watched transforms that move are also gathered in one static list shared by all
 * instances, which TakeWatchedMoves hands out.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Transform::~Transform() {
  // The shared list holds raw pointers, so a transform that dies while queued has to leave it.
  if (_watchedMoveQueued) std::erase(s_watchedMoves, this);
}

// A surplus call is ignored, because the unsigned count would wrap below zero. A queued entry
// stays, so a transform can still be handed out once after its last watch ends.
void Transform::Unwatch() {
  if (_watchers > 0) --_watchers;
}

void Transform::TakeWatchedMoves(std::vector<Transform*>& out) {
  out.clear();
  // The swap leaves out's old storage for the next round. Clearing the flags lets transforms queue
  // again, but their destructor then no longer removes them from anywhere: use the pointers before
  // anything is deleted.
  out.swap(s_watchedMoves);
  for (Transform* t : out) t->_watchedMoveQueued = false;
}

// Walks the whole subtree even if it is already dirty, so _changeCount also grows for moves that
// nobody has read in between.
void Transform::MarkDirty() {
  _dirty = true;
  _hasChanged = true;
  ++_changeCount;
  if (_watchers > 0 && !_watchedMoveQueued) {
    _watchedMoveQueued = true;
    s_watchedMoves.push_back(this);
  }
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  // Below a dirty transform everything is dirty, because MarkDirty goes down and this method
  // refreshes the parent first. A clean flag therefore answers without a look at the ancestors.
  if (!_dirty) return;
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  if (_parent) {
    _parent->UpdateWorld();
    // Rotation is chained separately from the matrix, which also carries scale; normalizing keeps
    // rounding errors from growing with depth.
    _worldRotation = (_parent->_worldRotation * _localRotation).Normalized();
    _localToWorld = _parent->_localToWorld * local;
  } else {
    _worldRotation = _localRotation;
    _localToWorld = local;
  }
  _worldPosition = {_localToWorld.m[12], _localToWorld.m[13], _localToWorld.m[14]};
  _dirty = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return _worldPosition;
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  MarkDirty();
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent * local, hence local is inverse(parent) * world.
  SetLocalRotation(_parent ? (Quaternion::Inverse(_parent->rotation()) * rotation).Normalized()
                           : rotation.Normalized());
}

void Transform::SetLocalRotation(Quaternion rotation) {
  _localRotation = rotation.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetRotation(rotation);
  SetPosition(position);
}

Vector3 Transform::lossyScale() const {
  // Not cached: multiplies per axis up to the root, so a local scale of 3 under a parent of 2
  // gives 6.
  if (!_parent) return _localScale;
  return Vector3::Scale(_parent->lossyScale(), _localScale);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undo translation, rotation and scale one by one: exact for unskewed hierarchies.
  Vector3 p = world;
  const Transform* chain[64];
  int n = 0;
  for (const Transform* t = this; t && n < 64; t = t->_parent) chain[n++] = t;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* t = chain[i];
    p = Quaternion::Inverse(t->_localRotation) * (p - t->_localPosition);
    // A zero scale has no inverse; that axis becomes 0 instead of infinity or NaN.
    p = {t->_localScale.x != 0 ? p.x / t->_localScale.x : 0.0f, t->_localScale.y != 0 ? p.y / t->_localScale.y : 0.0f,
         t->_localScale.z != 0 ? p.z / t->_localScale.z : 0.0f};
  }
  return p;
}

Vector3 Transform::TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  // Subtracting the image of the origin cancels the translation and leaves rotation and scale.
  return InverseTransformPoint(world) - InverseTransformPoint(Vector3::Zero());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 direction = worldPoint - position();
  // The limit is a squared length: a target nearer than 0.00001 units gives no usable direction,
  // and the rotation stays.
  if (direction.SqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    SetLocalRotation(_localRotation * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

std::vector<Transform*>& Transform::SiblingList() const {
  if (_parent) return _parent->_children;
  return gameObject()->scene()->_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  // Read before _parent changes, since all three values are derived through the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // SiblingList depends on _parent, so the old list must be fetched before the new parent is set.
  auto& oldList = SiblingList();
  oldList.erase(std::find(oldList.begin(), oldList.end(), this));
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    if (parent->gameObject()->scene() != gameObject()->scene()) {
      Scene::MoveHierarchy(*gameObject(), *parent->gameObject()->scene());
    }
  } else {
    gameObject()->scene()->_roots.push_back(this);
  }

  if (worldPositionStays) {
    if (parent) {
      const Vector3 ps = parent->lossyScale();
      _localPosition = parent->InverseTransformPoint(worldPosition);
      _localRotation = (Quaternion::Inverse(parent->rotation()) * worldRotation).Normalized();
      // Divides the parent's scale out: a world scale of 6 under a parent of 2 is stored as 3.
      _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                     ps.z != 0 ? worldScale.z / ps.z : 0.0f};
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
  }
  // Needed even when the local values are kept, because the parent changed. It comes before
  // HierarchyChanged so that callbacks run from there read the new placement.
  MarkDirty();
  World::Current().HierarchyChanged(*gameObject());
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : _children) {
    if (c->gameObject()->name() == head) {
      if (slash == std::string_view::npos) return c;
      // Several children may share a name: for "a/b", an "a" without a "b" is passed over and the
      // next "a" is tried.
      if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingList();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal: with 3 siblings, SetAsLastSibling passes 3, the shortened list has
  // 2, and the insert lands at the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, const_cast<Transform*>(this));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

}  // namespace engine
