#include "engine/services/KeyValueStoreSystem.h"

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/services/DataDirectory.h"

namespace engine {

KeyValueStoreSystem::KeyValueStoreSystem(const std::string& dataDirectory)
    : _dataDirectory(dataDirectory),
      _store(std::make_unique<KeyValueStore>((std::filesystem::path(dataDirectory) / FILE_NAME).string())) {}

void KeyValueStoreSystem::OnFrameEnd() {
  const double now = Time::RealTimeDouble();
  if (_commitRequested || now - _refreshedAt >= REFRESH_SECONDS) {
    Commit(true);
    return;
  }
  if (!_store->HasUnsavedChanges()) {
    _changeSeenAt = -1.0;
    return;
  }
  if (_changeSeenAt < 0.0) _changeSeenAt = now;
  // The change may have come up to one frame before it was seen.
  if (now - _changeSeenAt + Time::UnscaledDeltaTime() >= SAVE_DELAY_SECONDS) Commit(true);
}

// The components have had their pause and quit calls already; they wrote what they keep.
void KeyValueStoreSystem::OnApplicationPause(bool) { Commit(false); }

void KeyValueStoreSystem::OnApplicationQuit() { Commit(false); }

void KeyValueStoreSystem::Commit(bool refresh) {
  if (refresh) {
    OnBeforeCommit.Raise();
    _refreshedAt = Time::RealTimeDouble();
  }
  _commitRequested = false;
  // A failed commit keeps its changes pending; the next frame counts a fresh second for the retry.
  const bool changed = _store->HasUnsavedChanges();
  if (_store->Save() && changed) DataDirectory::Persist();
  _changeSeenAt = -1.0;
}

}  // namespace engine
