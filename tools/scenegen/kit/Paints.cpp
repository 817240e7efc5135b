/*
 * Hands out one shared material per path. The first request writes it through SceneOutput and
 * later ones get the stored pointer. The keys of that same cache then show which table entries
 * went unused.
 */
#include "tools/scenegen/kit/Paints.h"

#include "engine/render/Material.h"
#include "tools/scenegen/SceneOutput.h"

namespace scenegen {

std::shared_ptr<engine::Material> Paints::operator()(const std::string& path) {
  const auto found = _table.find(path);
  if (found == _table.end()) {
    _out.Fail("data/paints.json has no paint \"" + path + "\"");
    return nullptr;
  }
  return Make(path, found->second.colour, found->second.flat);
}

std::shared_ptr<engine::Material> Paints::Make(const std::string& path, engine::Color colour, bool flat) {
  auto& [made, material] = _made[path];
  if (material) {
    // The first colour wins: a later caller still gets the existing material, and the differing
    // colour is reported.
    if (!(made == colour)) _out.Fail("two colours for the paint \"" + path + "\"");
    return material;
  }
  engine::Material m(colour);
  m.SetFlatShading(flat);
  made = colour;
  material = _out.Material(path, m);
  return material;
}

void Paints::ReportUnused() {
  for (const auto& [path, entry] : _table) {
    if (!_made.count(path)) _out.Fail("data/paints.json: " + path + ": no builder uses this paint");
  }
}

}  // namespace scenegen
