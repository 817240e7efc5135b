#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Chooses the axes for Rotate and Translate: the world's or the object's own.
enum class Space { World, Self };

// Placement of a game object relative to its parent, and the hierarchy itself.
// World values are cached and recomputed only after something above changed.
class Transform final : public Component {
 public:
  Transform(const Transform&) = delete;

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);
  // World scale, ignoring skew.
  Vector3 lossyScale() const;
  // Worked out from the quaternion on each call, so the angles may differ from those that were set
  // while meaning the same rotation.
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  // Undoes rotation only, so the length of the vector is kept whatever the scale.
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;
  // Refers to the cache itself, so its contents change when the transform is next updated.
  const Matrix4x4& localToWorldMatrix() const;
  // Inverts anew on each call; keep the result when converting many points.
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.position(), worldUp); }
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void Translate(Vector3 translation, Space relativeTo = Space::Self);

  Transform* parent() const { return _parent; }
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(_children.size()); }
  // The index is not checked; it must be from 0 to childCount() - 1.
  Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
  // This is the live list. Copy it before a loop that reparents or destroys children, as both
  // change it.
  const std::vector<Transform*>& children() const { return _children; }
  // The direct child with that name, or a path "a/b/c" of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Set whenever the world placement changes; whoever mirrors transforms clears it.
  bool hasChanged() const { return _hasChanged; }
  // Grows whenever this transform's world placement may have changed; readers that keep their
  // own copy of a placement compare it instead of the matrix.
  uint32_t changeCount() const { return _changeCount; }
  void SetHasChanged(bool changed) { _hasChanged = changed; }

  // A mirror of many transforms that rarely move (the physics of static colliders) watches
  // them and is handed those that moved, instead of looking at each of them every step.
  // Watches are counted; a moved parent moves its watched children too.
  void Watch() { ++_watchers; }
  void Unwatch();
  // Every watched transform that moved since the last call, each once; out is overwritten.
  static void TakeWatchedMoves(std::vector<Transform*>& out);

 private:
  friend class GameObject;
  friend class World;
  friend class Scene;
  Transform() = default;
  ~Transform() override;

  void MarkDirty();
  void UpdateWorld() const;
  std::vector<Transform*>& SiblingList() const;

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  bool _hasChanged = true;
  uint32_t _changeCount = 0;
  uint32_t _watchers = 0;
  bool _watchedMoveQueued = false;
  static inline std::vector<Transform*> s_watchedMoves;

  // Starts true so that the first read fills the cache; the values below mean nothing while it is
  // set.
  mutable bool _dirty = true;
  mutable Vector3 _worldPosition;
  mutable Quaternion _worldRotation;
  mutable Matrix4x4 _localToWorld;
};

}  // namespace engine
