#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

// The sun: a directional light shining along its object's +z. The renderer uses the first
// enabled one; with none, a default sun from above-left lights the scene.
class Light : public Component {
 public:
  Light() = default;
  Light(const Light& other)
      : Component(other),
        _color(other._color),
        _intensity(other._intensity),
        _shadows(other._shadows),
        _shadowStrength(other._shadowStrength) {}
  ~Light() override;
  static void Describe(ComponentFields<Light>& f);

  static Light* Sun();

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity; }
  bool shadows() const { return _shadows; }
  void SetShadows(bool on) { _shadows = on; }
  // 0: shadows invisible, 1: shadowed ground gets ambient light only.
  float shadowStrength() const { return _shadowStrength; }
  void SetShadowStrength(float strength) { _shadowStrength = strength; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color _color = Color::FromBytes(255, 244, 214);
  float _intensity = 1.0f;
  bool _shadows = true;
  float _shadowStrength = 0.6f;
  bool _active = false;
};

}  // namespace engine
