#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "tools/scenegen/SurfaceLook.h"
#include "tools/scenegen/kit/Content.h"

namespace engine {
class Material;
}

namespace scenegen {

class SceneOutput;

// The one way a builder gets a material: written once as "Materials/<path>" and loaded back, so
// scenes refer to it by path.
class Paints {
 public:
  Paints(SceneOutput& out, const std::map<std::string, PaintEntry>& table) : _out(out), _table(table) {}

  // A paint of data/paints.json by its path ("Economy/Leaf").
  std::shared_ptr<engine::Material> operator()(const std::string& path);
  // A paint whose colour the caller holds (a biome's palette, the beaver's fur).
  std::shared_ptr<engine::Material> Make(const std::string& path, engine::Color colour, bool flat = true);
  // The same, drawn as a kind of surface (ground patchwork, water, lava).
  std::shared_ptr<engine::Material> operator()(const std::string& path, Surface surface);
  std::shared_ptr<engine::Material> Make(const std::string& path, engine::Color colour, Surface surface);
  // A paint the caller made whole (one with a texture).
  std::shared_ptr<engine::Material> Make(const std::string& path, const engine::Material& look) {
    return Write(path, look);
  }
  // Paints of the table that no builder asked for; a misspelt name there fails the run.
  void ReportUnused();

 private:
  std::shared_ptr<engine::Material> Write(const std::string& path, const engine::Material& look);

  SceneOutput& _out;
  const std::map<std::string, PaintEntry>& _table;
  std::map<std::string, std::pair<engine::Color, std::shared_ptr<engine::Material>>> _made;
};

}  // namespace scenegen
