/*
 * Drives particle systems through an engine with no render system and checks particle counts, play
 * state and per-particle values after known spans of game time. A test sets the system's public
 * fields, starts it with Play, Emit or activation, then advances the engine with Frame, StepFrames
 * or RunForGameSeconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

// Particles simulate headless, in the frame update, so no render system is added here.
class ParticleSystemTest : public ::testing::Test {
 protected:
  // Turns playOnAwake off before a frame has run, so emission waits for the test's own Play or
  // Emit.
  ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    return ps;
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, PlayingLastsWhileEmittingOrParticlesLive) {
  ParticleSystem* ps = Make("dust");
  ps->rateOverTime = 50.0f;
  ps->startLifetime = 1.0f;
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  engine.StepFrames(10);
  EXPECT_TRUE(ps->IsEmitting());
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // 0.2 s at 50 per second

  // Stop ends emission only. Particles live 1 s, so the 1.1 s run below outlasts even the
  // youngest.
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // the dust settles first
  engine.RunForGameSeconds(1.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, StopWithClearEndsAtOnceForTheWholeTree) {
  ParticleSystem* wake = Make("wake");
  ParticleSystem* foam = Make("foam", wake->transform());
  for (ParticleSystem* ps : {wake, foam}) ps->rateOverTime = 100.0f;
  wake->Play();  // plays its children too
  engine.StepFrames(5);
  ASSERT_GT(foam->particleCount(), 0);
  // With both flags on, the stop reaches the child and removes live particles, so IsPlaying turns
  // false without another frame.
  wake->Stop(true, true);
  EXPECT_FALSE(wake->IsPlaying());
  EXPECT_FALSE(foam->IsPlaying());

  wake->Play(false);
  EXPECT_TRUE(wake->IsEmitting());
  EXPECT_FALSE(foam->IsEmitting());
}

TEST_F(ParticleSystemTest, OneShotRunsItsDurationThenStops) {
  ParticleSystem* ps = Make("splash");
  ps->loop = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 0.0f;
  // The first 12 live 0.4 s and are still there when the burst at 0.3 s asks for 5, so only 3 fit
  // under the maximum of 15.
  ps->bursts = {{0.0f, 12}, {0.3f, 5}};
  ps->startLifetime = 0.4f;
  ps->maxParticles = 15;
  ps->Play();
  engine.Frame(0.02f);
  EXPECT_EQ(ps->particleCount(), 12);
  engine.RunForGameSeconds(0.3f);
  EXPECT_EQ(ps->particleCount(), 15);  // the second burst is capped by the maximum
  // About 0.62 s have now passed, beyond the 0.5 s duration. The particles born near 0.3 s expire
  // near 0.7 s, within the next run.
  engine.RunForGameSeconds(0.3f);
  EXPECT_FALSE(ps->IsEmitting());
  engine.RunForGameSeconds(0.5f);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingRestartsItsBursts) {
  ParticleSystem* ps = Make("geyser");
  ps->duration = 1.0f;
  ps->rateOverTime = 0.0f;
  ps->bursts = {{0.0f, 3}};
  ps->startLifetime = 10.0f;
  ps->Play();
  engine.RunForGameSeconds(2.5f);
  EXPECT_EQ(ps->particleCount(), 9);  // bursts at 0, 1 and 2 s
}

TEST_F(ParticleSystemTest, GravityAndLifetimeCurvesShapeEachParticle) {
  ParticleSystem* ps = Make("spark");
  // Without a start speed, gravity alone gives the velocity: -9.81 after 1 s. That is half the 2 s
  // lifetime, so size 2 has shrunk to 1 and alpha to 0.5.
  ps->startSpeed = 0.0f;
  ps->radius = 0.0f;
  ps->gravityModifier = 1.0f;
  ps->startLifetime = 2.0f;
  ps->startSize = 2.0f;
  ps->sizeOverLifetimeEnd = 0.0f;
  ps->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
  ps->Emit(1);
  engine.RunForGameSeconds(1.0f);
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.05f);
  EXPECT_NEAR(ps->CurrentSize(p), 1.0f, 0.02f);
  EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
  ParticleSystem* ps = Make("hearts");
  ps->rateOverTime = 20.0f;
  ps->Play();
  engine.StepFrames(5);
  const int count = ps->particleCount();
  Time::SetTimeScale(0.0f);
  // Twenty unscaled frames of 0.02 s would add 8 particles at 20 per second.
  engine.StepFrames(20);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(ps->particleCount(), count);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenActivatedAndDeactivationClears) {
  GameObject* go = GameObject::Create("fire");
  // Deactivated before the component is added, so activation is what triggers playOnAwake.
  go->SetActive(false);
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps->IsPlaying());
  go->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_TRUE(ps->IsEmitting());
  engine.StepFrames(10);
  go->SetActive(false);
  EXPECT_FALSE(ps->IsPlaying());
}

}  // namespace
}  // namespace engine::test
