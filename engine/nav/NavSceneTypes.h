#pragma once

namespace engine {

// Makes navigation surfaces and agents known to scene files once, with their settings.
// The NavMesh system does it when it is made; calling it again does nothing.
void RegisterNavSceneTypes();

}  // namespace engine
