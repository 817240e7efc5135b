#pragma once

#include <string>
#include <string_view>

namespace engine {

// Facts about the device and the application, for reports sent to the maker's server.
struct DeviceInfo {
  std::string model;
  std::string operatingSystem;
  int memoryMegabytes = 0;
  int processorCount = 0;
  int processorFrequencyMegahertz = 0;
  std::string processorType;
  // A random identifier made on first use and kept in the data directory.
  std::string deviceKey;
  // The store that installed the application; empty when it was not installed from one.
  std::string installerName;
  // The platform's advertising identifier; desktop systems have none.
  std::string advertisingId;
  std::string applicationId;
  std::string applicationVersion;

  // Reads the facts of this machine; the device key lives in dataDirectory (with none, a key is
  // made for this run only).
  static DeviceInfo Read(const std::string& dataDirectory);
  // A new version-4 GUID in its hyphenated text form.
  static std::string NewGuid();
  static bool IsGuid(std::string_view text);
};

}  // namespace engine
