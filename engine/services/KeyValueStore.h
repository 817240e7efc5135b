#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persisted int, float and string values by key, in one SQLite file. Reads are served from
// memory; changes stay in memory until Save commits them all in one transaction, so a crash
// loses at most the changes since the last save and never leaves a half-written value.
class KeyValueStore {
 public:
  enum class ValueType { Int, Float, String };
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  enum class Access { ReadWrite, ReadOnly };

  // Opens or creates the file. A file that is not a store or is damaged is moved aside (logged)
  // and a fresh store starts in its place. A file that is busy or not permitted is left alone
  // (logged): values then live in memory only for this run. Read-only, nothing is created,
  // moved or written: a file that cannot be read leaves the store closed (see IsOpen).
  explicit KeyValueStore(std::string filePath, Access access = Access::ReadWrite);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::string& filePath() const { return _filePath; }
  bool IsOpen() const { return _db != nullptr; }
  // Why the file could not be opened; empty when it opened.
  const std::string& openError() const { return _openError; }
  // Where a bad file was moved at opening; empty when the file opened cleanly.
  const std::string& movedAsidePath() const { return _movedAside; }

  // A key holding another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value) { Set(key, Value{value}); }
  // A value that is not finite is refused (logged): the file cannot hold it.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value) { Set(key, Value{std::string(value)}); }
  bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
  // The value under key, whatever its type; null when absent.
  const Value* Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
  }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every change since the last save in one transaction. It never waits for a lock:
  // when another process holds the file, or on any failure, the changes stay pending (logged)
  // so that the next save retries them.
  bool Save();
  bool HasUnsavedChanges() const { return _clearAll || !_dirty.empty(); }

  // Every key with its value, sorted by key.
  std::vector<Entry> Entries() const;
  static ValueType TypeOf(const Value& value) { return static_cast<ValueType>(value.index()); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

  void Set(std::string_view key, Value value);
  void MarkDirty(std::string_view key);
  enum class OpenResult { Opened, Corrupt, Unavailable };
  OpenResult OpenAndLoad(std::string& error);
  void Close();
  void MoveAside(const std::string& reason);
  bool Commit(std::string& error);

  std::string _filePath;
  Access _access;
  std::string _movedAside;
  std::string _openError;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  Map _values;
  std::unordered_set<std::string, Hash, std::equal_to<>> _dirty;
  bool _clearAll = false;
};

}  // namespace engine
