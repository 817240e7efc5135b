// The store with any keys and values set, from a fresh file or from one that is damaged in any
// way: once a save succeeds, the file reads back exactly what the store holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/services/KeyValueStore.h"

namespace {

// Reads the input front to back; past its end every read gives zeros.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string Text(size_t most) {
    const size_t n = std::min<size_t>(Byte() % (most + 1), size - std::min(at, size));
    std::string s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  }
  template <class T>
  T Number() {
    T v{};
    uint8_t bytes[sizeof(T)];
    for (uint8_t& b : bytes) b = Byte();
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path folder = fs::temp_directory_path() / ("damworks-fuzz-store-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string file = (folder / "prefs.db").string();
  Input in{data, size};
  // Odd first byte: the file starts as the next bytes, as a damaged or foreign file would.
  if (in.Byte() % 2 == 1) {
    const std::string bytes = in.Text(255) + in.Text(255);
    std::ofstream(file, std::ios::binary) << bytes;
  }
  {
    engine::KeyValueStore store(file);
    while (in.at < in.size) {
      const std::string key = in.Text(16);
      switch (in.Byte() % 5) {
        case 0: store.SetInt(key, in.Number<int>()); break;
        case 1: store.SetFloat(key, in.Number<float>()); break;
        case 2: store.SetString(key, in.Text(64)); break;
        case 3: store.DeleteKey(key); break;
        default: store.Save(); break;
      }
    }
    if (!store.IsOpen()) return 0;  // a file left alone (busy, not permitted): memory only
    if (!store.Save()) __builtin_trap();
    const engine::KeyValueStore disk(file, engine::KeyValueStore::Access::ReadOnly);
    const auto held = store.Entries();
    const auto read = disk.Entries();
    if (held.size() != read.size()) __builtin_trap();
    for (size_t i = 0; i < held.size(); ++i) {
      if (held[i].key != read[i].key || held[i].value.index() != read[i].value.index()) __builtin_trap();
      if (const float* f = std::get_if<float>(&held[i].value)) {
        if (!std::isfinite(*f) || std::get<float>(read[i].value) != *f) __builtin_trap();
      } else if (held[i].value != read[i].value) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
