/*
 * Turns a surface kind and a colour into a flat-shaded material; water and lava share waves and
 * cast no shadows, while ground alone gets variation.
 */
#include "tools/scenegen/SurfaceLook.h"

namespace scenegen {

engine::Material SurfaceMaterial(Surface surface, engine::Color colour) {
  engine::Material m(colour);
  m.SetFlatShading(true);
  switch (surface) {
    case Surface::Ground: m.SetVariation(0.14f); break;
    case Surface::Water:
      m.SetWaves(true);
      m.SetTransparent(true);
      m.SetCastShadows(false);
      break;
    case Surface::Lava:
      m.SetWaves(true);
      m.SetUnlit(true);
      m.SetCastShadows(false);
      break;
  }
  return m;
}

}  // namespace scenegen
