/*
 * Checks how Resources finds, shares, lists and frees assets, using small files in the fixture's
 * folder. Loads go through static calls that reach the Resources system the fixture added to its
 * engine. A Clip type with a loader of its own stands for types that another part of the engine
 * brings.
 */
#include "engine/assets/Resources.h"

#include "AssetsFixture.h"
#include "engine/assets/TextAsset.h"

using namespace engine;

namespace {

struct Clip {
  std::string source;
};

TEST_F(AssetsFixture, AssetsLoadByPathWithoutExtensionAndAreShared) {
  WriteAsset("Config/Game.json", R"({"speed":2})");
  WriteAsset("Texts/Hello.txt", "hello");
  const auto config = Resources::Load<TextAsset>("Config/Game");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->text, R"({"speed":2})");
  // Comparing shared pointers compares addresses, so the second load must return the very same
  // object, not an equal one.
  EXPECT_EQ(Resources::Load<TextAsset>("Config/Game"), config);
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/Hello")->text, "hello");
  EXPECT_EQ(Resources::PathOf(config.get()), "Config/Game");
  // Missing assets are empty results, not errors.
  EXPECT_FALSE(Resources::Load<TextAsset>("Config/Missing"));
  EXPECT_FALSE(Resources::Load<TextAsset>("Config/Game.json"));
  EXPECT_EQ(_errors, "");
  // A path from data never leaves the assets folder.
  WriteAsset("../outside.txt", "secret");
  EXPECT_FALSE(Resources::Load<TextAsset>("../outside"));
  EXPECT_FALSE(Resources::Load<TextAsset>("Config/../../outside"));
  EXPECT_FALSE(Resources::Load<TextAsset>("/etc/hostname"));
  EXPECT_NE(_errors.find("must stay inside the assets folder"), std::string::npos);
  // This file lies beside _root, so TearDown would leave it behind.
  std::filesystem::remove(_root / "../outside.txt");
}

TEST_F(AssetsFixture, LoadAllTakesEveryAssetOfTheTypeUnderAFolderInPathOrder) {
  // Another subsystem's type, with its own loader.
  Resources::RegisterLoader<Clip>({".wav", ".ogg"}, [](const AssetFile& f) {
    // Name and extension in one string show which file was handed to the loader, such as
    // "Chop@.ogg".
    return std::make_shared<Clip>(Clip{f.name + "@" + std::filesystem::path(f.file).extension().string()});
  });
  WriteAsset("Sounds/Effects/Splash.wav", "");
  WriteAsset("Sounds/Effects/Chop.ogg", "");
  WriteAsset("Sounds/Effects/Extra/Pop.wav", "");
  WriteAsset("Sounds/Effects/readme.txt", "not a clip");
  WriteAsset("Sounds/Musics/Theme.ogg", "");
  const auto clips = Resources::LoadAll<Clip>("Sounds/Effects");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0].path, "Sounds/Effects/Chop");
  EXPECT_EQ(clips[0].asset->source, "Chop@.ogg");
  // Whole paths are compared, so Extra/Pop falls between Chop and Splash although it lies a folder
  // deeper.
  EXPECT_EQ(clips[1].name, "Pop");
  EXPECT_EQ(clips[2].asset->source, "Splash@.wav");
  EXPECT_TRUE(Resources::LoadAll<Clip>("Sounds/Nothing").empty());
}

TEST_F(AssetsFixture, UnloadingFreesOnlyAssetsNobodyHolds) {
  WriteAsset("A.txt", "a");
  WriteAsset("B.txt", "b");
  auto* resources = _engine->GetSystem<Resources>();
  // A weak pointer watches A without holding it, which leaves the cache as its sole owner.
  std::weak_ptr<TextAsset> dropped = Resources::Load<TextAsset>("A");
  const auto kept = Resources::Load<TextAsset>("B");
  EXPECT_EQ(resources->CachedCount(), 2);
  EXPECT_FALSE(dropped.expired());  // the cache keeps it until unloading
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
  EXPECT_TRUE(dropped.expired());
  // B survived because kept still held it, so this load finds the same object and the count stays
  // at one.
  EXPECT_EQ(Resources::Load<TextAsset>("B"), kept);
  EXPECT_EQ(resources->CachedCount(), 1);
}

}  // namespace
