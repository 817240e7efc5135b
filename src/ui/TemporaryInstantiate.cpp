/*
 * Spawns a copy of an object and starts a routine that destroys it after the given seconds; the
 * prefab overload checks its input and passes the root on.
 */
#include "src/ui/TemporaryInstantiate.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace Vantor {

namespace {
// The Ref is taken by value so that it lives in the coroutine's frame, and it is tested after the
// wait because the copy may have been destroyed by then.
engine::Routine DestroyAfter(engine::Ref<engine::GameObject> copy, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (copy) engine::Destroy(copy.Get());
}
}  // namespace

engine::GameObject* TemporaryInstantiate::Instantiate(const engine::GameObject& original, engine::Vector3 position,
                                                      engine::Quaternion rotation, float seconds) {
  engine::GameObject* copy = engine::Instantiate(original, position, rotation);
  StartRoutine(DestroyAfter(copy, seconds));
  return copy;
}

engine::GameObject* TemporaryInstantiate::Instantiate(const std::shared_ptr<engine::Prefab>& original,
                                                      engine::Vector3 position, engine::Quaternion rotation,
                                                      float seconds) {
  if (!original || !original->Root()) return nullptr;
  return Instantiate(*original->Root(), position, rotation, seconds);
}

}  // namespace Vantor
