#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace scenegen {

// Gives a map's root the sky, fog and ambient light of its biome ("Default", "Forest", ...).
void AddBiomeAtmosphere(engine::GameObject& mapRoot, const std::string& biome);

}  // namespace scenegen
