#pragma once

#include "src/game/AMenu.h"

namespace Vantor {

// A world-map panel. The maps and creatures it shows come with the world map; for now it opens
// and closes.
class MenumapScript : public AMenu {};

}  // namespace Vantor
