/*
 * Gathers a description of the machine from system files and calls, or from the browser's script
 * environment, and attaches a random key that is meant to stay the same between runs. Read fills
 * the record field by field; a source that is absent leads to a fallback, an empty string or zero,
 * not an error. The key goes through a small cycle: the stored line is accepted if IsGuid approves
 * it, otherwise NewGuid makes one and it is stored for next time. NewGuid and IsGuid must
 * therefore agree on the exact text form.
 */
#include "engine/services/DeviceInfo.h"

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/heap.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* DEVICE_KEY_FILE = "device-key";

// A file that is missing or unreadable gives an empty string, because getline then leaves the line
// empty. Callers use that as their signal to fall back.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

#ifndef __EMSCRIPTEN__
// The value of the first "name : value" line of a /proc style file.
std::string Field(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // This is a prefix test, so "model" would also match a "model name" line; pass enough of the
    // name to be unambiguous. The first matching line wins, which in /proc/cpuinfo is the first
    // processor listed.
    if (line.rfind(name, 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "";
}

std::string OperatingSystem() {
  std::string pretty;
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      // 12 is the length of "PRETTY_NAME=". The value may be quoted or bare, and only a leading
      // quote causes the first and last characters to be dropped.
      pretty = line.substr(12);
      if (pretty.size() >= 2 && pretty.front() == '"') pretty = pretty.substr(1, pretty.size() - 2);
    }
  }
  utsname u{};
  uname(&u);
  const std::string kernel = std::string(u.sysname) + " " + u.release;
  return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

int ProcessorMegahertz() {
  // strtol and strtod, not stol: odd system files must not throw.
  const std::string max = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  // The file holds kilohertz, so 3600000 gives 3600. A missing file or odd text parses as 0 and
  // falls through to /proc/cpuinfo, where "2400.000" gives 2400; if that fails too, the result is
  // 0.
  if (const long khz = std::strtol(max.c_str(), nullptr, 10); khz > 0) return static_cast<int>(khz / 1000);
  return static_cast<int>(std::strtod(Field("/proc/cpuinfo", "cpu MHz").c_str(), nullptr));
}
#endif

std::string DeviceKey(const std::string& dataDirectory) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(dataDirectory) / DEVICE_KEY_FILE;
  std::string key = FirstLine(file.string());
  // An absent, empty or cut-off file fails this test, as does a key in upper case, and a new key
  // then replaces it.
  if (DeviceInfo::IsGuid(key)) return key;
  key = DeviceInfo::NewGuid();
  // Written beside and renamed, so that a crash never leaves half a key.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << key << '\n';
  }
  fs::rename(temporary, file, ec);
  // The rename resets ec, so an earlier failure to create the directory shows up here, as a
  // temporary file that does not exist. The key is still returned and serves for this run.
  if (ec) Log::Warning("device", "cannot keep the device key in " + file.string() + ": " + ec.message());
  return key;
}

}  // namespace

std::string DeviceInfo::NewGuid() {
  // 128 bits from the system's entropy: a guessable key would let one device pass for another.
  unsigned char bytes[16];
  size_t filled = 0;
#ifdef __EMSCRIPTEN__
  // The browser's crypto.getRandomValues, behind getentropy.
  if (getentropy(bytes, sizeof bytes) == 0) filled = sizeof bytes;
#else
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from where it stopped. Any other error leaves filled short, and the fallback below
  // then rewrites all 16 bytes.
  while (filled < sizeof bytes) {
    const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n > 0) {
      filled += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      break;
    }
  }
#endif
  if (filled < sizeof bytes) {
    std::random_device device;
    for (size_t i = 0; i < sizeof bytes; i += 4) {
      const uint32_t word = device();
      for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
  }
  // The two masks overwrite six bits and leave 122 random ones. A byte 6 of 0xFF becomes 0x4F and
  // a byte 8 of 0xFF becomes 0xBF, which put the '4' at text position 14 and the 8, 9, a or b at
  // position 19 that IsGuid looks for.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < sizeof bytes; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += HEX[bytes[i] >> 4];
    text += HEX[bytes[i] & 0xF];
  }
  return text;
}

bool DeviceInfo::IsGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

DeviceInfo DeviceInfo::Read(const std::string& dataDirectory) {
  DeviceInfo info;
#ifdef __EMSCRIPTEN__
  // In a page the browser is the device: its user agent names the phone and its system, and it
  // tells memory (in steps, and not everywhere) and cores. Under node: node's version.
  info.model = "Web browser";
  info.operatingSystem = emscripten_run_script_string(
      "typeof navigator !== 'undefined' ? navigator.userAgent : 'node ' + process.version");
  info.memoryMegabytes = emscripten_run_script_int(
      "typeof navigator !== 'undefined' && navigator.deviceMemory ? navigator.deviceMemory * 1024 : 0");
  if (info.memoryMegabytes <= 0) info.memoryMegabytes = static_cast<int>(emscripten_get_heap_max() / (1024 * 1024));
  info.processorCount = emscripten_run_script_int(
      "typeof navigator !== 'undefined' && navigator.hardwareConcurrency ? navigator.hardwareConcurrency : 1");
  info.processorType = "WebAssembly";
#else
  info.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (info.model.empty()) info.model = "Linux PC";
  info.operatingSystem = OperatingSystem();
  // Widened before multiplying, so that the byte count fits even where long has 32 bits: 4194304
  // pages of 4096 bytes give 16384.
  info.memoryMegabytes =
      static_cast<int>(static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE) / (1024 * 1024));
  // The standard library may answer 0 here when it cannot tell the count.
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  info.processorFrequencyMegahertz = ProcessorMegahertz();
  info.processorType = Field("/proc/cpuinfo", "model name");
#endif
  info.deviceKey = dataDirectory.empty() ? NewGuid() : DeviceKey(dataDirectory);
  info.applicationId = DAMWORKS_APPLICATION_ID;
  info.applicationVersion = DAMWORKS_APPLICATION_VERSION;
  return info;
}

}  // namespace engine
