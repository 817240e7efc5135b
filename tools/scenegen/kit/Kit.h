#pragma once

#include "tools/scenegen/kit/Content.h"
#include "tools/scenegen/kit/Paints.h"

namespace scenegen {

class SceneOutput;
class UiBuilder;

// What every builder works with: where files go, the interface builder, the paints and the
// content read from data/. A new builder takes a Kit& and adds its own concern.
struct Kit {
  SceneOutput& out;
  const UiBuilder& ui;
  const Content& content;
  Paints paints;
};

}  // namespace scenegen
