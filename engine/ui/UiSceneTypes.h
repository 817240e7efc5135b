#pragma once

namespace engine {

// Makes the interface known to scene files once: its component classes with their fields,
// the names of its enums, and loaders for sprites (.png) and fonts (.ttf) by resource path.
// The UiSystem does it when it is made; calling it again does nothing.
void RegisterUiSceneTypes();

}  // namespace engine
