/*
 * Reads the device facts from a scratch folder and checks that they are filled in, and that the
 * device key stays the same between reads until its file is damaged. A second test checks which
 * texts pass as GUIDs and that new ones do not repeat.
 */
#include "engine/services/DeviceInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace engine;

namespace {

TEST(DeviceInfoTest, FactsArePlausibleAndTheDeviceKeyIsKept) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("damworks-device-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const DeviceInfo first = DeviceInfo::Read(dir.string());
  EXPECT_TRUE(DeviceInfo::IsGuid(first.deviceKey)) << first.deviceKey;
  EXPECT_EQ(DeviceInfo::Read(dir.string()).deviceKey, first.deviceKey);
  EXPECT_GT(first.memoryMegabytes, 0);
  EXPECT_GT(first.processorCount, 0);
  EXPECT_FALSE(first.model.empty());
  EXPECT_FALSE(first.operatingSystem.empty());
  EXPECT_FALSE(first.applicationId.empty());
  EXPECT_FALSE(first.applicationVersion.empty());

  // A damaged key file gets a fresh key rather than handing out garbage.
  std::ofstream(dir / "device-key") << "not-a-guid";
  const std::string replaced = DeviceInfo::Read(dir.string()).deviceKey;
  EXPECT_TRUE(DeviceInfo::IsGuid(replaced));
  EXPECT_NE(replaced, first.deviceKey);
  std::filesystem::remove_all(dir);
}

TEST(DeviceInfoTest, GuidsAreVersion4AndDistinct) {
  // The last three are well formed but have version digit 1, variant digit c, and upper-case
  // letters, each of which is refused.
  for (const char* bad : {"", "not-a-guid", "123e4567-e89b-12d3-a456-426614174000",
                          "123e4567-e89b-42d3-c456-426614174000", "123E4567-E89B-42D3-A456-426614174000"}) {
    EXPECT_FALSE(DeviceInfo::IsGuid(bad)) << bad;
  }
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string guid = DeviceInfo::NewGuid();
    ASSERT_TRUE(DeviceInfo::IsGuid(guid)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
