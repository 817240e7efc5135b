/*
 * Simulates particles on the CPU and keeps a global list of the enabled systems. Update starts a
 * pending play and then calls Simulate, which ages and moves live particles before emitting new
 * ones through Emit and EmitOne. Play, Stop and Clear only change state, over a whole tree of
 * systems if asked. Particles keep their birth values; the lifetime curves are applied on demand
 * by CurrentColor and CurrentSize.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<ParticleSystem*> g_active;
// Moves on by an odd constant for each system constructed, copies included, so a seed comes round
// again only after 2^32 of them.
uint32_t g_seed = 0x9E3779B9u;
constexpr float GRAVITY = 9.81f;
// Scratch for walking a tree of systems without allocating each time.
thread_local std::vector<ParticleSystem*> g_tree;
}  // namespace

// Effects draw from their own random stream so that they never shift the game's seeded one.
ParticleSystem::ParticleSystem() : _random(g_seed += 0x6D2B79F5u) {}

// Copies the settings only: the new system has no particles, is not emitting and has its own
// random stream. A setting added to the class must be added here too, or copies fall back to its
// default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      simulationSpace(other.simulationSpace),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      angle(other.angle),
      radius(other.radius),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetimeStart(other.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(other.sizeOverLifetimeEnd),
      texture(other.texture),
      _random(g_seed += 0x6D2B79F5u) {}

ParticleSystem::~ParticleSystem() {
  if (_activeIndex >= 0) OnDisable();
}

std::span<ParticleSystem* const> ParticleSystem::ActiveSystems() { return g_active; }

// Results are appended to g_tree behind `mark` and cut off again afterwards, so a walk started
// inside `f` would leave the outer one's entries alone. Indexing, unlike iterators, survives the
// vector growing meanwhile. Without a game object only this system is visited.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  const size_t mark = g_tree.size();
  gameObject()->GetComponentsInChildren<ParticleSystem>(g_tree, true);
  for (size_t i = mark; i < g_tree.size(); ++i) f(*g_tree[i]);
  g_tree.resize(mark);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) {
    // A system that is already emitting keeps its cycle; playing again does not restart it.
    if (ps._emitting) return;
    ps._emitting = true;
    ps._time = 0.0f;
    ps._emitDebt = 0.0f;
    ps._nextBurst = 0;
    // A negative maximum is raised to 0, as the cast to size_t would turn it into a huge request.
    ps._particles.reserve(static_cast<size_t>(std::max(ps.maxParticles, 0)));
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem& ps) {
    ps._emitting = false;
    if (clear) ps._particles.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::RandomUnit() {
  // xorshift32: cheap, and plenty for scattering sparks.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  // The top 24 bits fit a float exactly, and dividing by 2^24 gives a value from 0 to just below
  // 1.
  return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
  // At the limit new particles are dropped; older ones are not replaced.
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  auto pick = [this](MinMax m) { return m.min + (m.max - m.min) * RandomUnit(); };

  Vector3 offset, direction;
  if (shape == ParticleShape::Cone) {
    const float a = RandomUnit() * 2.0f * Mathf::PI;
    // The square root spreads births evenly over the disc's area instead of crowding the centre: a
    // draw of 0.25 gives half the radius, the circle that holds a quarter of the area.
    const float r = radius * std::sqrt(RandomUnit());
    offset = {std::cos(a) * r, 0.0f, std::sin(a) * r};
    // The direction leans outwards by the cone angle at the rim, less towards the centre.
    const float lean = Mathf::Deg2Rad * angle * (radius > 0.0f ? r / radius : RandomUnit());
    // With an angle of 25, a birth at half the radius leans 12.5 degrees. A zero radius has no rim
    // to measure against, so there the lean is drawn at random.
    direction = {std::cos(a) * std::sin(lean), std::cos(lean), std::sin(a) * std::sin(lean)};
  } else {
    // An even draw of height and angle gives directions spread evenly over the sphere.
    const float z = RandomUnit() * 2.0f - 1.0f;
    const float a = RandomUnit() * 2.0f * Mathf::PI;
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {s * std::cos(a), z, s * std::sin(a)};
    // The cube root does the same for volume: a draw of 0.125 gives half the radius, the ball that
    // holds an eighth of the volume.
    offset = direction * (radius * std::cbrt(RandomUnit()));
  }

  Particle p;
  p.velocity = direction * pick(startSpeed);
  p.position = offset;
  if (simulationSpace == ParticleSpace::World && gameObject()) {
    const Transform& t = *transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(p.velocity);
  }
  p.color = startColor;
  p.size = pick(startSize);
  p.age = 0.0f;
  // The floor keeps age / lifetime in the curves from dividing by zero.
  p.lifetime = std::max(pick(startLifetime), 1e-3f);
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move what is alive; the dead are swapped out.
  const Vector3 gravity{0.0f, -GRAVITY * gravityModifier * dt, 0.0f};
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes this slot and `i` stays put, so the moved one is still handled in
      // this pass. Particle order is therefore not kept.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    // Velocity changes before position. With gravityModifier 1 and dt 0.1, a particle at rest
    // gains 0.981 downwards and drops 0.0981.
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!_emitting) return;

  float remaining = dt;
  while (remaining > 0.0f && _emitting) {
    // Time is cut at the end of a cycle so that bursts restart there. With duration 5, _time 4.9
    // and dt 0.3, the first step is 0.1 and the next cycle gets the other 0.2.
    const float step = std::min(remaining, std::max(duration - _time, 0.0f));
    const float cycleEnd = _time + step;
    for (; _nextBurst < bursts.size(); ++_nextBurst) {
      // The first burst still to come ends the scan, which is why bursts must be in time order.
      // _nextBurst lasts between calls, so a burst fires once per cycle.
      if (bursts[_nextBurst].time > cycleEnd) break;
      Emit(bursts[_nextBurst].count);
    }
    _emitDebt += rateOverTime * step;
    // The fraction is carried over: at 10 per second and steps of 0.016, six steps owe 0.96 and
    // emit nothing, while the seventh reaches 1.12, emits one and keeps 0.12.
    const int due = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(due);
    Emit(due);
    _time = cycleEnd;
    remaining -= step;
    if (_time >= duration) {
      if (!loop) {
        _emitting = false;
        break;
      }
      _time = 0.0f;
      _nextBurst = 0;
      if (step <= 0.0f && duration <= 0.0f) break;  // a zero-length loop would never advance
    }
  }
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  const float t = p.age / p.lifetime;
  const auto& keys = colorOverLifetime;
  // The last key's colour holds after its time and the first key's before it. Keys must rise in
  // time, as the first one at or past t ends the search. Between keys at 0.2 and 0.6, t = 0.5
  // blends 0.75 of the way.
  Color c = keys.back().color;
  if (t <= keys.front().time) {
    c = keys.front().color;
  } else {
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        const float span = keys[i].time - keys[i - 1].time;
        c = Color::Lerp(keys[i - 1].color, keys[i].color, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
        break;
      }
    }
  }
  return p.color * c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  // Simulate removes particles once age reaches lifetime, so the ratio stays below 1. From 1 to 0,
  // a quarter of the way through life gives 0.75 of the birth size.
  return p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, p.age / p.lifetime);
}

void ParticleSystem::Update() {
  // Decided at the first update, so settings made right after AddComponent still count.
  if (_playOnEnablePending) {
    _playOnEnablePending = false;
    // Children are left out because their own playOnAwake decides for them. Playing before
    // Simulate lets this same frame emit.
    if (playOnAwake) Play(false);
  }
  Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
  if (_activeIndex < 0) {
    _activeIndex = static_cast<int>(g_active.size());
    g_active.push_back(this);
  }
  _playOnEnablePending = true;
}

// Unlike a plain Stop, disabling discards live particles at once. The list entry is then filled by
// the last system, whose index must be updated before this one's becomes -1.
void ParticleSystem::OnDisable() {
  _playOnEnablePending = false;
  _emitting = false;
  _particles.clear();
  if (_activeIndex < 0) return;
  ParticleSystem* last = g_active.back();
  g_active[static_cast<size_t>(_activeIndex)] = last;
  last->_activeIndex = _activeIndex;
  g_active.pop_back();
  _activeIndex = -1;
}

// Only settings are listed; running state such as _time and the particles is left out.
void ParticleSystem::Describe(ComponentFields<ParticleSystem>& f) {
  f.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("angle", &ParticleSystem::angle)
      .Field("radius", &ParticleSystem::radius)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
      .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
      .Field("texture", &ParticleSystem::texture);
}

}  // namespace engine
