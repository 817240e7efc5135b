/*
 * Keeps a counter and its text in step: Start and Add both end in Show, which writes the label if
 * there is one.
 */
#include "src/ui/CountLabel.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Vantor {

void CountLabel::Describe(engine::ComponentFields<CountLabel>& f) {
  f.Field("_label", &CountLabel::_label)
      .Field("_count", &CountLabel::_count)
      .Field("_max", &CountLabel::_max)
      .Method("Add", &CountLabel::Add);
}

void CountLabel::Start() { Show(); }

void CountLabel::Add() {
  // At 10 of 10, min(11, 10) leaves 10; a scene count above the most drops to it on the first Add.
  _count = std::min(_count + 1, _max);
  Show();
}

void CountLabel::Show() {
  if (_label) _label->SetText(std::to_string(_count) + "/" + std::to_string(_max));
}

}  // namespace Vantor
