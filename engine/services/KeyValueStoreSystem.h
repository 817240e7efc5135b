#pragma once

#include <memory>
#include <string>

#include "engine/runtime/EngineSystem.h"
#include "engine/services/KeyValueStore.h"

namespace engine {

// Keeps the persisted store of the running game and decides when it reaches the disk:
// at application pause (either way) and quit, and at most a second of real time after a change.
class KeyValueStoreSystem : public EngineSystem {
 public:
  static constexpr const char* FILE_NAME = "prefs.db";
  static constexpr double SAVE_DELAY_SECONDS = 1.0;

  // The store lives in dataDirectory/FILE_NAME.
  explicit KeyValueStoreSystem(const std::string& dataDirectory);

  KeyValueStore& Store() { return *_store; }
  const std::string& dataDirectory() const { return _dataDirectory; }

  void OnFrameEnd() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SaveNow();

  std::string _dataDirectory;
  std::unique_ptr<KeyValueStore> _store;
  double _changeSeenAt = -1.0;  // real time at which unsaved changes were first seen
};

}  // namespace engine
