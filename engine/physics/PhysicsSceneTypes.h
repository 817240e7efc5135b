#pragma once

namespace engine {

// Makes bodies and colliders known to scene files once, with their fields and enum names.
// The PhysicsWorld does it when it is made; calling it again does nothing.
void RegisterPhysicsSceneTypes();

}  // namespace engine
