#pragma once

namespace engine {
class GameObject;
}

namespace scenegen {

class UiBuilder;

// The game's own advert network on the advert manager's object: its full-screen card with the
// countdown, and the banner's content over the manager's strip.
void BuildHouseAdverts(engine::GameObject* manager, engine::GameObject* bannerStrip, const UiBuilder& ui);

}  // namespace scenegen
