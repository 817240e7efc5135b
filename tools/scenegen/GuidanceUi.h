#pragma once

namespace engine {
class Scene;
}
namespace Vantor {
class MenuGame;
}

namespace scenegen {

class UiBuilder;

// The HUD's arrow to the next goal with the icon of what it needs, the tutorial that aims it,
// and the first launch's "drag anywhere to move".
void AddGuidance(engine::Scene& scene, Vantor::MenuGame& hud, const UiBuilder& ui);

}  // namespace scenegen
