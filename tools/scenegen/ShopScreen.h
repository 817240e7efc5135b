#pragma once

namespace engine {
class GameObject;
}
namespace Vantor {
class MenuShop;
}

namespace scenegen {

class UiBuilder;

// The shop panel with its two faces: the upgrade card and the paged row of power cards.
Vantor::MenuShop* BuildShopScreen(engine::GameObject* canvas, const UiBuilder& ui);

}  // namespace scenegen
