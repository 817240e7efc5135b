#pragma once

namespace scenegen {

struct Kit;

// Scenes/UiDemo: the interface widgets on one screen (a counter its button raises, a slider, a
// toggle, a scroll view of cards, a cooldown clock, a pulsing arrow), for looking at and tapping.
void WriteUiDemoScene(Kit& kit);

}  // namespace scenegen
