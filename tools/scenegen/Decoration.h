#pragma once

namespace engine {
class GameObject;
}

namespace scenegen {

struct Kit;
struct MapPlan;

// Scatters a map's small decoration over its banks, the pieces its biome's row of
// data/decoration.json names: grass tufts and flowers, cacti and dunes, snow drifts and ice, dark
// rock and ash. Nothing collides; the river and the dam's works stay clear so the view of them
// does too.
void AddDecoration(Kit& kit, engine::GameObject& mapRoot, const MapPlan& plan);

}  // namespace scenegen
