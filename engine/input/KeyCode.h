#pragma once

namespace engine {

// The keys the game and its desktop controls use.
enum class KeyCode {
  None,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  W,
  A,
  S,
  D,
  Space,
  Return,
  Escape,
  Backspace,
  P,
  Count  // number of keys, not a key
};

}  // namespace engine
