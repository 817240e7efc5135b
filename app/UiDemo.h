#pragma once

#include "app/AppOptions.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace damworks {

// The widgets of the interface demo screen, for whoever looks at or taps them.
struct UiDemo {
  engine::Text* counter = nullptr;  // "7/20", over the resource panel
  engine::Button* build = nullptr;  // adds one to the counter
  engine::Text* buildLabel = nullptr;
  engine::Slider* zoom = nullptr;
  engine::ScrollRect* cards = nullptr;
  engine::Toggle* sound = nullptr;
  engine::Image* cooldown = nullptr;  // a radial clock fill that runs round
  engine::Image* arrow = nullptr;     // pulses
};

// Builds the demo screen in the running engine's active scene: a HUD-like panel with a counter,
// a button, a slider, a toggle, a scroll view of cards, a cooldown clock and a pulsing arrow.
// The engine needs a UiSystem and a TweenSystem.
UiDemo BuildUiDemo();

// `damworks --ui-demo`: the demo screen in a window, or offscreen with --screenshot FILE
// (written after --seconds of game time, 1 by default). Returns the process exit code.
int RunUiDemo(const AppOptions& options);

}  // namespace damworks
