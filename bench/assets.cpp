/*
 * Measures the two steps of getting a map into a scene: reading its JSON text into a prefab, and
 * copying that prefab. Both use the same generated text of 222 objects, 200 of them with a Site
 * component, which must be registered before the text is read.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneReader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Site : public Component {
 public:
  // These names are the keys under "fields" in the generated text, covering a number, a vector and
  // a reference to another object.
  static void Describe(ComponentFields<Site>& f) {
    f.Field("required", &Site::_required).Field("offset", &Site::_offset).Field("dam", &Site::_dam);
  }

 private:
  int _required = 10;
  Vector3 _offset;
  Ref<GameObject> _dam;
};

// A map-sized template: a root, a dam, and 20 groups of 10 sites that refer back to the dam.
std::string MapText() {
  std::string text = R"({"objects": [{"name": "Map", "children": [{"name": "Dam"})";
  for (int g = 0; g < 20; ++g) {
    text += R"(, {"name": "Group", "children": [)";
    for (int s = 0; s < 10; ++s) {
      // The first site in a group takes no comma, while each group above starts with one because
      // the dam comes before it.
      text += (s ? ", " : "") + std::string(R"({"name": "Site", "transform": {"position": [1, 0, 2]},)") +
              R"("components": [{"type": "Site", "fields": {"required": 12, "offset": [0, 1, 0], "dam": "Map/Dam"}}]})";
    }
    text += "]}";
  }
  return text + "]}]}";
}

void ReadMapTemplate(benchmark::State& state) {
  Engine engine;
  ComponentRegistry::Register<Site>();
  const std::string text = MapText();
  for (auto _ : state) {
    std::string error;
    auto prefab = SceneReader::Read(text, "Maps/Bench", error);
    if (!prefab) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(prefab);
  }
  // Lets the benchmark report bytes per second as well as time.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadMapTemplate)->Unit(benchmark::kMicrosecond);

void InstantiateMapTemplate(benchmark::State& state) {
  Engine engine;
  ComponentRegistry::Register<Site>();
  std::string error;
  const auto prefab = SceneReader::Read(MapText(), "Maps/Bench", error);
  for (auto _ : state) {
    GameObject* copy = Instantiate(*prefab->Root());
    // Removing the copy and running a frame happen off the clock, so only Instantiate is timed and
    // copies don't pile up from one iteration to the next.
    state.PauseTiming();
    World::Current().DestroyImmediate(*copy);
    engine.Frame(0.02f);
    state.ResumeTiming();
  }
}
BENCHMARK(InstantiateMapTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
