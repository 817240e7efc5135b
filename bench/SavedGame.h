#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/KeyValueStoreSystem.h"

namespace damworks_bench {

// A fresh data folder whose store holds a save record at the start of a map of the chain, so a
// benchmark boots the shipped game as a player who came that far.
inline std::string DataDirAtMap(const std::string& name, int mapIndex) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("damworks-bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(mapIndex));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::KeyValueStore store((dir / engine::KeyValueStoreSystem::FILE_NAME).string());
  store.SetString("gamedata1",
                  R"({"map":{"dam":null,"constructions":[],"currentMapIndex":)" + std::to_string(mapIndex) + "}}");
  store.Save();
  return dir.string();
}

}  // namespace damworks_bench
