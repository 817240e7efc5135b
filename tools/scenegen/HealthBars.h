#pragma once

namespace engine {
class GameObject;
}
namespace Vantor {
class Health;
}

namespace scenegen {

class UiBuilder;

// A small bar over a creature's head that shows its Health; hidden until the first hurt or heal.
void AddHealthBar(engine::GameObject& creature, Vantor::Health& health, float height, const UiBuilder& ui);

}  // namespace scenegen
