/*
 * Loads an SQLite table into a map on construction, so that the getters never touch the file, and
 * records changed keys in a set beside it. Set and DeleteKey change the map and mark the key; Save
 * then goes through the marked keys in one transaction, writing the value the map holds or
 * deleting the row when it holds none. Save drops the marks only once the commit has succeeded. A
 * corrupt file opened for writing is renamed and opening is tried once more; after any other
 * failure the store has no connection and works from memory.
 */
#include "engine/services/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* LOG = "store";
constexpr int OPEN_WAIT_MILLISECONDS = 1000;

// Runs SQL without parameters (schema and transaction control only; values are always bound).
bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The message is allocated by SQLite, so it is copied before it is freed. It can be null, and
  // freeing null does nothing.
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// UTC with the largest unit first, so that names ending in it sort by time.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string filePath, Access access) : _filePath(std::move(filePath)), _access(access) {
  std::string error;
  if (_access == Access::ReadOnly) {
    if (OpenAndLoad(error) == OpenResult::Opened) return;
    // Loading may have stopped halfway: closing makes IsOpen false, and clearing drops the rows
    // read so far.
    Close();
    _values.clear();
    _openError = error;
    return;
  }
  std::error_code ec;
  const auto dir = std::filesystem::path(_filePath).parent_path();
  // The error code is not looked at: without the folder, opening the file fails and reports the
  // reason.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  const OpenResult result = OpenAndLoad(error);
  if (result == OpenResult::Opened) return;
  Close();
  _values.clear();
  if (result == OpenResult::Unavailable) {
    // Busy or not permitted: the file may be fine (another process may be using it), so leave it be.
    _openError = error;
    Log::Error(LOG, "cannot open the store " + _filePath + " (" + error + "); values will not be kept this run");
    return;
  }
  MoveAside(error);
  if (OpenAndLoad(error) != OpenResult::Opened) {
    Close();
    _values.clear();
    _openError = error;
    Log::Error(LOG, "cannot create the store " + _filePath + " (" + error + "); values will not be kept this run");
  }
}

KeyValueStore::~KeyValueStore() {
  // Last chance for pending changes; it must come before Close, which finalizes the statements
  // Save uses.
  if (_db && _access == Access::ReadWrite && HasUnsavedChanges()) Save();
  Close();
}

// Opens the connection, checks the file, fills _values and prepares the two write statements, in
// that order. On failure it may leave a connection and some values behind, which the caller clears
// with Close and _values.clear().
KeyValueStore::OpenResult KeyValueStore::OpenAndLoad(std::string& error) {
  // Only a file that is not a database, or a damaged one, is moved aside.
  auto failed = [&] {
    // SQLite leaves the handle null only when it cannot allocate one; after other open failures
    // the handle exists and carries the error.
    error = _db ? sqlite3_errmsg(_db) : "out of memory";
    const int code = _db ? sqlite3_errcode(_db) : SQLITE_NOMEM;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::Corrupt : OpenResult::Unavailable;
  };
  const bool readOnly = _access == Access::ReadOnly;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(_filePath.c_str(), &_db, flags, nullptr) != SQLITE_OK) return failed();
  // Opening happens before play and may wait for another process a little; commits never do.
  sqlite3_busy_timeout(_db, OPEN_WAIT_MILLISECONDS);
  // WAL keeps every committed transaction intact whatever happens to the process; NORMAL skips
  // the disk sync per commit (a power cut may roll back the latest saves, never corrupt them).
  // In a browser the folder is copied to IndexedDB file by file, and WAL's shared-memory index
  // does not survive that: there a rollback journal leaves one whole file after each commit.
#ifdef __EMSCRIPTEN__
  const std::string journal = "PRAGMA journal_mode=DELETE;";
#else
  const std::string journal = "PRAGMA journal_mode=WAL;";
#endif
  // The value column has no declared type, so SQLite keeps each value in the type it was bound
  // with: the string 12 comes back as text, not as an integer. The loading switch below depends on
  // this.
  if (!readOnly && !Exec(_db,
                         (journal + "PRAGMA synchronous=NORMAL;"
                                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);")
                             .c_str(),
                         error)) {
    return failed();
  }
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return failed();
  std::string verdict;
  if (sqlite3_step(check) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  // No row at all means the check itself could not run, for instance on a locked file, so the
  // error code decides between corrupt and unavailable.
  if (verdict.empty()) return failed();
  if (verdict != "ok") {
    error = "integrity check failed: " + verdict;
    return OpenResult::Corrupt;
  }

  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    // The file is a database but not a store of ours.
    error = sqlite3_errmsg(_db);
    return OpenResult::Corrupt;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // The byte count is passed along so that a key with a NUL inside is not cut short there.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_column_int64(select, 1);
        // 3000000000 is skipped here, while 2147483647 is still taken. A skipped row is not marked
        // as changed, so a save does not touch it unless its key is set or everything is deleted.
        if (n < INT32_MIN || n > INT32_MAX) {
          // Cut to 32 bits it would read as some other number; absent, it reads as the default.
          Log::Warning(LOG, "ignoring the value of " + key + " in " + _filePath + ": " + std::to_string(n) +
                                " is beyond the range of an int");
          break;
        }
        _values[std::move(key)] = static_cast<int>(n);
        break;
      }
      case SQLITE_FLOAT: _values[std::move(key)] = static_cast<float>(sqlite3_column_double(select, 1)); break;
      case SQLITE_TEXT:
        _values[std::move(key)] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                              static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        break;
      default: Log::Warning(LOG, "ignoring the value of " + key + " in " + _filePath + ": not an int, float or string");
    }
  }
  if (rc != SQLITE_DONE) {
    // The error is read before the statement is finalized, while it still describes the failed
    // step.
    const OpenResult result = failed();
    sqlite3_finalize(select);
    return result;
  }
  sqlite3_finalize(select);
  // From here on a locked file fails at once instead of waiting, so Save cannot stall its caller.
  sqlite3_busy_timeout(_db, 0);
  if (readOnly) return OpenResult::Opened;
  if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &_upsert, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK) {
    return failed();
  }
  return OpenResult::Opened;
}

// Works from any half-opened state, since finalizing a null statement does nothing, and may be
// called twice. The pointers are reset because the constructor can open again after closing.
void KeyValueStore::Close() {
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  _upsert = _delete = nullptr;
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

void KeyValueStore::MoveAside(const std::string& reason) {
  namespace fs = std::filesystem;
  std::string aside = _filePath + ".corrupt-" + Timestamp();
  // A second bad file within the same second gets -1 at the end, the next -2, so an earlier copy
  // is not overwritten.
  for (int n = 1; fs::exists(aside); ++n) aside = _filePath + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  // The connection must be closed by now, as the file is renamed under the name SQLite would still
  // be using.
  fs::rename(_filePath, aside, ec);
  if (ec) {
    Log::Error(LOG, "the store " + _filePath + " is unreadable (" + reason + ") and could not be moved aside (" +
                        ec.message() + ")");
    return;
  }
  // The journal files belong to the bad file; keep them beside it.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(_filePath + suffix)) fs::rename(_filePath + suffix, aside + suffix, ignored);
  }
  _movedAside = aside;
  Log::Error(LOG, "the store " + _filePath + " is unreadable (" + reason + "); moved it to " + aside +
                      " and started a fresh store");
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _values.find(key);
  if (it != _values.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error(LOG,
               "refusing to store " + std::to_string(value) + " under " + std::string(key) + ": not a finite number");
    return;
  }
  Set(key, Value{value});
}

// Setting an equal value marks nothing, so repeating it every frame causes no commit. Variants of
// different types are unequal: replacing the int 1 with the float 1.0 counts as a change.
void KeyValueStore::Set(std::string_view key, Value value) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
  MarkDirty(key);
}

void KeyValueStore::MarkDirty(std::string_view key) {
  // The lookup works on the view, so a key already marked costs no new string.
  if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return;
  _values.erase(it);
  // The key is now marked but absent from _values, which is how Commit knows to delete its row.
  MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
  _values.clear();
  // Older marks are covered by emptying the table. Keys set afterwards are marked anew and written
  // after the deletion: DeleteAll, then setting a to 1, leaves a as the only row.
  _dirty.clear();
  _clearAll = true;
}

bool KeyValueStore::Save() {
  if (!HasUnsavedChanges()) return true;
  if (!_db || _access == Access::ReadOnly) {
    Log::Error(LOG, "cannot save: the store " + _filePath + " is not open for writing");
    return false;
  }
  std::string error;
  if (!Commit(error)) {
    std::string ignored;
    // Ends the transaction if one was begun, so that the next save can begin its own. When BEGIN
    // itself failed there is nothing to roll back, and that error is ignored.
    Exec(_db, "ROLLBACK", ignored);
    Log::Error(LOG, "saving the store " + _filePath + " failed (" + error + "); the changes stay pending");
    return false;
  }
  _dirty.clear();
  _clearAll = false;
  return true;
}

bool KeyValueStore::Commit(std::string& error) {
  // IMMEDIATE takes the write lock at the start, so a file held by another writer fails here,
  // before any row is changed.
  if (!Exec(_db, "BEGIN IMMEDIATE", error)) return false;
  if (_clearAll && !Exec(_db, "DELETE FROM prefs", error)) return false;
  for (const std::string& key : _dirty) {
    auto it = _values.find(key);
    sqlite3_stmt* statement = it == _values.end() ? _delete : _upsert;
    sqlite3_reset(statement);
    // SQLITE_STATIC means SQLite keeps the pointer without copying. The strings belong to _dirty
    // and _values, which must not change until the step is done.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != _values.end()) {
      const Value& v = it->second;
      if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(statement, 2, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_double(statement, 2, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_text(statement, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    const int rc = sqlite3_step(statement);
    // The statements are reused for the next key, so the reset ends this run and clearing drops
    // the pointers to its strings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(_db);
      return false;
    }
  }
  return Exec(_db, "COMMIT", error);
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(_values.size());
  for (const auto& [key, value] : _values) entries.push_back({key, value});
  // The map has no order of its own; sorting gives the same list for the same contents.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace engine
