#pragma once

namespace engine {

// Makes the animator and the look-at constraint known to scene files once: what turns and poses
// objects each frame without physics. No system owns them, so whoever loads scenes calls it;
// calling it again does nothing.
void RegisterAnimSceneTypes();

}  // namespace engine
