// The save record as the game reads it at start-up, from any text the store may hold.
// Whatever is read must write back to text that reads again whole and the same: a record the
// game saves is never one it refuses at the next launch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "src/core/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const std::optional<Vantor::GameData> read = Vantor::GameData::FromJsonText(text, &problems);
  if (!read) return 0;
  const std::string written = read->ToJsonText();
  std::vector<std::string> again;
  const std::optional<Vantor::GameData> reread = Vantor::GameData::FromJsonText(written, &again);
  if (!reread || !again.empty() || reread->ToJsonText() != written) __builtin_trap();
  return 0;
}
