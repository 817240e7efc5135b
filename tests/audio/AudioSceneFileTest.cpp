/*
 * Reads an AudioSource's settings from scene text, copies the template into the world and checks
 * that the copy has them and can play. The template is read straight from a string, while its clip
 * is looked up by asset path. A second text names a clip that cannot be found and must be refused
 * with that path in the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

using namespace engine;

// The pooled effect object of the sound manager is a template like this one.
TEST(AudioSceneFileTest, SourceSettingsComeFromSceneFilesAndSurviveInstantiate) {
  Engine engine;
  engine.AddSystem(std::make_unique<Resources>());
  // No sound output is opened; the source's time still advances with the engine's frames.
  engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::None));
  const std::string text = R"({"objects": [{"name": "SoundElement", "components": [
      {"type": "AudioSource", "fields": {"clip": "Sounds/Effects/River", "volume": 0.7, "pitch": 1.2,
        "loop": true, "spatialBlend": 1,
        "rolloff": {"mode": "Custom", "maxDistance": 40,
                    "curve": [{"distance": 0, "volume": 1}, {"distance": 1, "volume": 0}]}}},
      {"type": "AudioListener"}]}]})";
  std::string error;
  auto prefab = SceneReader::Read(text, "Prefabs/SoundElement", error);
  ASSERT_TRUE(prefab) << error;

  AudioSource* source = Instantiate(*prefab->Root())->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->clip());
  // The clip's name is the last part of its path.
  EXPECT_EQ(source->clip()->name(), "River");
  EXPECT_FLOAT_EQ(source->volume(), 0.7f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
  EXPECT_TRUE(source->loop());
  EXPECT_EQ(source->spatialBlend(), 1.0f);
  EXPECT_EQ(source->rolloff().mode, AudioRolloffMode::Custom);
  EXPECT_EQ(source->rolloff().maxDistance, 40.0f);
  EXPECT_EQ(source->rolloff().curve.size(), 2u);
  EXPECT_FALSE(source->isPlaying()) << "a copy starts silent";
  source->Play();
  engine.StepFrames(10, 0.02f);
  // Pitch scales the source's clock: ten frames of 0.02 s at pitch 1.2 move it 0.24 s into the
  // clip.
  EXPECT_NEAR(source->time(), 10 * 0.02f * 1.2f, 1e-3f);

  const std::string bad =
      R"({"objects": [{"components": [{"type": "AudioSource", "fields": {"clip": "Sounds/Effects/Nope"}}]}]})";
  EXPECT_FALSE(SceneReader::Read(bad, "Prefabs/Bad", error));
  EXPECT_NE(error.find("Sounds/Effects/Nope"), std::string::npos) << error;
}
