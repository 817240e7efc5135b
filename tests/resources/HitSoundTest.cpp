/*
 * Strikes a rock at several distances from the beaver and compares the volume of the axe sound
 * with the expected one. The rock is hit directly through its damage method, so the beaver's own
 * breaking tool plays no part in the strike.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "src/resources/Breakable.h"
#include "tests/resources/BeaverEconomyFixture.h"

using namespace Vantor;
using damworks_test::BeaverEconomyTest;
namespace economy = damworks_test::economy;

namespace {

// The volume falls in a straight line through these cases: 1 - 2.5 / 5 = 0.5 when close, and 0 at
// 5 units or beyond.
struct HitSoundCase {
  const char* name;
  float distance;
  float volume;  // 0: silent
};

class HitSound : public BeaverEconomyTest, public ::testing::WithParamInterface<HitSoundCase> {};

// The axe sound fades with the distance to the beaver and is gone from 5 units on.
TEST_P(HitSound, FadesWithTheDistanceToTheBeaver) {
  const HitSoundCase& c = GetParam();
  const engine::Vector3 beaverAt = beaver->transform()->position();
  Breakable* rock = economy::Build("Rock", [&](engine::GameObject& o) {
                      o.SetTag("Breakable");
                      o.transform()->SetPosition(beaverAt + engine::Vector3{-c.distance, 0, 0});
                      o.AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
                      o.AddComponent<Breakable>()->_health = 5;
                    })->GetComponent<Breakable>();
  EXPECT_FALSE(rock->Damage(1));
  float heard = 0;
  // Either of the two sources may be the one playing, so both are tried. If neither plays, heard
  // stays 0, which is what the silent cases expect.
  for (const char* name : {"Axe1", "Axe2"}) {
    if (engine::AudioSource* s = sound->GetEffectAudioSource(name); s && s->isPlaying()) heard = s->volume();
  }
  EXPECT_NEAR(heard, c.volume, 1e-4f);
  EXPECT_FLOAT_EQ(rock->_health, 4);
}

INSTANTIATE_TEST_SUITE_P(Breakable, HitSound,
                         ::testing::Values(HitSoundCase{"Close", 2.5f, 0.5f}, HitSoundCase{"AtFive", 5.0f, 0.0f},
                                           HitSoundCase{"Far", 12.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
