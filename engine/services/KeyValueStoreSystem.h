#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/services/KeyValueStore.h"

namespace engine {

// Keeps the persisted store of the running game and decides when it reaches the disk: at
// application pause (either way) and quit, at the end of a frame that asked for it, at most a
// second of real time after a change, and every few seconds so that values kept elsewhere (the
// save record) are never far behind. Before a commit it did not get from a pause or quit, it
// raises OnBeforeCommit so that such values go into the same transaction as the rest.
class KeyValueStoreSystem : public EngineSystem {
 public:
  static constexpr const char* FILE_NAME = "prefs.db";
  static constexpr double SAVE_DELAY_SECONDS = 1.0;
  static constexpr double REFRESH_SECONDS = 2.0;

  // The store lives in dataDirectory/FILE_NAME.
  explicit KeyValueStoreSystem(const std::string& dataDirectory);

  KeyValueStore& Store() { return *_store; }
  // Commits at the end of this frame (progress a kill must not lose).
  void CommitAtFrameEnd() { _commitRequested = true; }
  Event<> OnBeforeCommit;
  const std::string& dataDirectory() const { return _dataDirectory; }

  void OnFrameEnd() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Commit(bool refresh);

  std::string _dataDirectory;
  std::unique_ptr<KeyValueStore> _store;
  double _changeSeenAt = -1.0;  // real time at which unsaved changes were first seen
  double _refreshedAt = 0.0;    // real time of the last refresh through OnBeforeCommit
  bool _commitRequested = false;
};

}  // namespace engine
