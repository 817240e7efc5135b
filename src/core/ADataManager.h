#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"

#include "src/core/VtBehaviour.h"

namespace Vantor::Quillon {

// A front of the persisted key-value store. Every logical key is stored as prefix + key + version
// ("LEVEL" under LEVEL1). Bools are ints 1/0; objects are their JSON text.
class ADataManager : public VtBehaviour {
 public:
  ADataManager(std::string p = "", int v = 1) : _version(v), _prefix(std::move(p)) {}

  std::string GetKey(const std::string& key) const { return _prefix + key + std::to_string(_version); }
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Erases every key of the application's store, only when forced.
  void DeleteAll(bool forceDeletion);
  void ForceSave();
  // Makes the store reach the disk at the end of this frame.
  void CommitAtFrameEnd();
  // Raised before the store reaches the disk on its own schedule, so that values kept in memory
  // elsewhere go into the same transaction.
  engine::Event<>& OnBeforeCommit();

  int GetInt(const std::string& key, int defaultValue) const;
  void SetInt(const std::string& key, int value);
  bool GetBool(const std::string& key, bool defaultValue) const;
  void SetBool(const std::string& key, bool value);
  float GetFloat(const std::string& key, float defaultValue) const;
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& value) const;
  void SetString(const std::string& key, const std::string& value);
  // The stored value as text whatever its type (a number in decimal); empty when absent.
  std::optional<std::string> GetStoredText(const std::string& key) const;
  bool HoldsString(const std::string& key) const;

  // The record stored as JSON under key (default: the JSON text value); empty when the text
  // is not a record. T provides FromJsonText/ToJsonText (see the save record types).
  template <class T>
  std::optional<T> GetObject(const std::string& key, const std::string& value) const {
    return T::FromJsonText(GetString(key, value));
  }
  template <class T>
  void SetObject(const std::string& key, const T& value) {
    SetString(key, value.ToJsonText());
  }

 private:
  int _version = 1;
  std::string _prefix;
};

}  // namespace Vantor::Quillon
