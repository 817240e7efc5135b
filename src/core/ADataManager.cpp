/*
 * Turns logical keys into stored keys with GetKey and passes each read or write to the engine's
 * key-value store. No value is cached here, so managers with the same prefix and version see the
 * same data. The engine must be running with its store system registered before any of these
 * calls.
 */
#include "src/core/ADataManager.h"

#include "engine/runtime/Engine.h"
#include "engine/services/KeyValueStoreSystem.h"

namespace Vantor::Quillon {

namespace {
// The platform store of the running game.
engine::KeyValueStore& Store() { return engine::Engine::Current().GetSystem<engine::KeyValueStoreSystem>()->Store(); }
}  // namespace

bool ADataManager::HasKey(const std::string& key) const { return Store().HasKey(GetKey(key)); }
void ADataManager::DeleteKey(const std::string& key) { Store().DeleteKey(GetKey(key)); }

void ADataManager::DeleteAll(bool forceDeletion) {
  // Clears the whole store, including keys written under other prefixes and versions.
  if (forceDeletion) Store().DeleteAll();
}

void ADataManager::ForceSave() { Store().Save(); }

void ADataManager::CommitAtFrameEnd() {
  engine::Engine::Current().GetSystem<engine::KeyValueStoreSystem>()->CommitAtFrameEnd();
}

engine::Event<>& ADataManager::OnBeforeCommit() {
  // This is the store system's own event, so subscribers from all managers share it.
  return engine::Engine::Current().GetSystem<engine::KeyValueStoreSystem>()->OnBeforeCommit;
}

int ADataManager::GetInt(const std::string& key, int defaultValue) const {
  return Store().GetInt(GetKey(key), defaultValue);
}
void ADataManager::SetInt(const std::string& key, int value) { Store().SetInt(GetKey(key), value); }

bool ADataManager::GetBool(const std::string& key, bool defaultValue) const {
  // Only a stored 1 reads as true; any other stored int, such as 2, is false.
  return Store().GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(const std::string& key, bool value) { Store().SetInt(GetKey(key), value ? 1 : 0); }

float ADataManager::GetFloat(const std::string& key, float defaultValue) const {
  return Store().GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(const std::string& key, float value) { Store().SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(const std::string& key, const std::string& value) const {
  return Store().GetString(GetKey(key), value);
}
void ADataManager::SetString(const std::string& key, const std::string& value) {
  Store().SetString(GetKey(key), value);
}

std::optional<std::string> ADataManager::GetStoredText(const std::string& key) const {
  const engine::KeyValueStore::Value* value = Store().Find(GetKey(key));
  if (!value) return std::nullopt;
  if (const int* i = std::get_if<int>(value)) return std::to_string(*i);
  // std::to_string writes six decimals, so 0.5 becomes "0.500000".
  if (const float* f = std::get_if<float>(value)) return std::to_string(*f);
  // std::get throws on another type, so a type added to Value needs its own branch above.
  return std::get<std::string>(*value);
}

bool ADataManager::HoldsString(const std::string& key) const {
  const engine::KeyValueStore::Value* value = Store().Find(GetKey(key));
  // False for an absent key and for a number; a stored empty string counts as held.
  return value && std::holds_alternative<std::string>(*value);
}

}  // namespace Vantor::Quillon
