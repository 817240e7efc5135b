/*
 * Keeps the enabled lights in the order they were enabled, so Sun() gives the earliest one still
 * on, or null when there is none.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

namespace {
std::vector<Light*> g_active;
}

// Leaves no pointer to a destroyed light in the list.
Light::~Light() { OnDisable(); }

Light* Light::Sun() { return g_active.empty() ? nullptr : g_active.front(); }

void Light::OnEnable() {
  if (_active) return;
  _active = true;
  g_active.push_back(this);
}

void Light::OnDisable() {
  // Past this check the light is in the list, so the find below succeeds.
  if (!_active) return;
  _active = false;
  g_active.erase(std::find(g_active.begin(), g_active.end(), this));
}

void Light::Describe(ComponentFields<Light>& f) {
  f.Field("color", &Light::_color)
      .Field("intensity", &Light::_intensity)
      .Field("shadows", &Light::_shadows)
      .Field("shadowStrength", &Light::_shadowStrength);
}

}  // namespace engine
