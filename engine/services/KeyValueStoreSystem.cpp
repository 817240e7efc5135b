#include "engine/services/KeyValueStoreSystem.h"

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/services/DataDirectory.h"

namespace engine {

KeyValueStoreSystem::KeyValueStoreSystem(const std::string& dataDirectory)
    : _store(std::make_unique<KeyValueStore>((std::filesystem::path(dataDirectory) / FILE_NAME).string())) {}

void KeyValueStoreSystem::OnFrameEnd() {
  if (!_store->HasUnsavedChanges()) {
    _changeSeenAt = -1.0;
    return;
  }
  const double now = Time::RealTimeDouble();
  if (_changeSeenAt < 0.0) _changeSeenAt = now;
  // The change may have come up to one frame before it was seen.
  if (now - _changeSeenAt + Time::UnscaledDeltaTime() >= SAVE_DELAY_SECONDS) SaveNow();
}

void KeyValueStoreSystem::OnApplicationPause(bool) { SaveNow(); }

void KeyValueStoreSystem::OnApplicationQuit() { SaveNow(); }

void KeyValueStoreSystem::SaveNow() {
  // A failed save keeps its changes pending; the next frame counts a fresh second for the retry.
  const bool changed = _store->HasUnsavedChanges();
  if (_store->Save() && changed) DataDirectory::Persist();
  _changeSeenAt = -1.0;
}

}  // namespace engine
