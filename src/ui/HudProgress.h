#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Text;
}  // namespace engine

namespace Vantor {

// The HUD's progress line: the map's number in the chain and the step its dam is on, for
// example "Map 3 · Dam 2/4". It sits on a text and rewrites it only when either changes.
class HudProgress : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<HudProgress>& f);

  // What the line says for a map (0 first) and its dam's step (0 first) out of a count.
  static std::string Line(int mapIndex, int step, int stepCount);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Text* _text = nullptr;
  int _shownMap = -1, _shownStep = -1, _shownCount = -1;
};

}  // namespace Vantor
