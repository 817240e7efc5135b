#pragma once

namespace engine {
class GameObject;
}  // namespace engine
namespace Vantor {
class Health;
}  // namespace Vantor

namespace scenegen {

class UiBuilder;

// A small bar over a creature's head, height above its feet, that pops in at the first hit or
// heal and shrinks away at death. It takes no touches, so it never hides the joystick.
void AddHealthBar(const UiBuilder& ui, engine::GameObject& root, Vantor::Health& health, float height);

}  // namespace scenegen
