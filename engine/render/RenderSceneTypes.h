#pragma once

namespace engine {

// Makes drawing known to scene files once: renderers, cameras, the sun and particle systems with
// their fields, the names of their enums, and loaders by resource path for meshes
// ("Meshes/Box": a small JSON file naming a built-in primitive), materials ("Materials/Bark":
// see MaterialFile) and textures (.png). Both RenderSystem constructors do it; again does nothing.
void RegisterRenderSceneTypes();

}  // namespace engine
