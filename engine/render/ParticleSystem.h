#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Texture;
template <class C>
class ComponentFields;

// A value picked at random between min and max for each particle; one number means a constant.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  constexpr MinMax() = default;
  constexpr MinMax(float constant) : min(constant), max(constant) {}
  constexpr MinMax(float min_, float max_) : min(min_), max(max_) {}
  constexpr float constant() const { return max; }
  template <class F>
  void JsonFields(F& f) {
    f("min", min);
    f("max", max);
  }
};

struct GradientKey {
  float time;  // 0 at birth, 1 at death
  Color color;

  template <class F>
  void JsonFields(F& f) {
    f("time", time);
    f("color", color);
  }
};

enum class ParticleShape {
  Cone,    // from a disc of `radius` at the object, spreading by `angle` around its local +y
  Sphere,  // from inside a ball of `radius`, outwards
};

enum class ParticleSpace {
  Local,  // particles move with the object
  World   // particles stay where they were born (trails)
};

// Billboard particles: dust, fire trails, geysers, hearts, splashes, hit sparks. They simulate in
// game time during the frame update, in headless runs too, so IsPlaying answers everywhere.
// Playing, stopping and clearing reach the particle systems below this one unless told not to.
class ParticleSystem : public Component {
 public:
  struct Burst {
    float time;  // seconds after the start of each cycle
    int count;

    template <class F>
    void JsonFields(F& f) {
      f("time", time);
      f("count", count);
    }
  };
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;
    float size;
    float age;
    float lifetime;
  };

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;  // starts with the first frame update after the object becomes active
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 1.0f;
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // times the world's gravity of 9.81 downwards
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  // Emission.
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<Burst> bursts;   // in time order
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;  // degrees, cone only
  float radius = 1.0f;
  // Over the lifetime: colour keys multiply startColor; size goes from start to end times startSize.
  std::vector<GradientKey> colorOverLifetime;
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;
  // Drawn on each quad (a soft round spot when null).
  std::shared_ptr<Texture> texture;

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;
  static void Describe(ComponentFields<ParticleSystem>& f);

  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emitting, or particles are still alive.
  bool IsPlaying() const { return _emitting || !_particles.empty(); }
  bool IsEmitting() const { return _emitting; }
  // count particles at once, whether playing or not.
  void Emit(int count);
  int particleCount() const { return static_cast<int>(_particles.size()); }
  std::span<const Particle> particles() const { return _particles; }
  // Seconds into the current cycle.
  float time() const { return _time; }

  // Advances the simulation (the frame update calls it with the frame's game time).
  void Simulate(float deltaSeconds);
  // Colour and size of a particle now, after the lifetime curves.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;

  static std::span<ParticleSystem* const> ActiveSystems();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForTree(bool withChildren, F&& f);
  void EmitOne();
  float RandomUnit();

  std::vector<Particle> _particles;
  bool _emitting = false;
  bool _playOnEnablePending = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;  // fractional particles owed by the emission rate
  size_t _nextBurst = 0;
  uint32_t _random;
  int _activeIndex = -1;
};

}  // namespace engine
