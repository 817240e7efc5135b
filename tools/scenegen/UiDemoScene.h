#pragma once

namespace scenegen {

class SceneOutput;
class UiBuilder;

// Scenes/UiDemo: the interface widgets on one screen (a counter its button raises, a slider, a
// toggle, a scroll view of cards, a cooldown clock, a pulsing arrow), for looking at and tapping.
void WriteUiDemoScene(SceneOutput& output, const UiBuilder& ui);

}  // namespace scenegen
