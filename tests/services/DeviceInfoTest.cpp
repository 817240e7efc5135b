#include "engine/services/DeviceInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

using namespace engine;

namespace {

const std::regex GUID("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(DeviceInfoTest, FactsArePlausibleAndTheDeviceKeyIsKept) {
  const auto dir = std::filesystem::temp_directory_path() / ("damworks-device-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const DeviceInfo first = DeviceInfo::Read(dir.string());
  EXPECT_TRUE(std::regex_match(first.deviceKey, GUID)) << first.deviceKey;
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
  EXPECT_TRUE(std::regex_match(replaced, GUID));
  EXPECT_NE(replaced, first.deviceKey);
  std::filesystem::remove_all(dir);
}

TEST(DeviceInfoTest, GuidsAreVersion4AndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string guid = DeviceInfo::NewGuid();
    ASSERT_TRUE(std::regex_match(guid, GUID)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
