// The preference store: string, integer and float values by key, kept in an
// SQLite database (WAL). Every Set/Delete is committed before it returns, so a
// killed process loses nothing it wrote. A value read with the getter of another
// type, or a missing key, gives the caller's default. Opens "prefs.db" in the
// data folder on first use. Thread-safe; several processes may share a store.
//
// Writes return false and log an error when they did not happen (a key or value
// above SQLite's length limit, a full disk, a store still busy): the old value
// is then left as it was, and a batch is all written or not at all.
//
// Opening: a store file SQLite cannot read, or a database that is not a store of
// ours (a "prefs" table of another shape or a view of that name), is moved aside
// (renamed, never deleted), logged as an error, and a new store is started. A
// store another process keeps busy is tried again at the next use (reads give the
// defaults until then). A store that cannot be written (a read-only data folder)
// is read into memory: its values are served, and one warning says that changes
// will not persist.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace Engine {

class Prefs {
 public:
  static bool SetString(const std::string& key, const std::string& value);
  // Writes all the entries in one commit: after a crash either all are there or
  // none is (a value and the checksum that guards it, say). On an error none is.
  static bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static bool SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);

  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();
  // Writes are already committed; Save also checkpoints the log into the main
  // file, which syncs it to the disk (durable against power loss from here on).
  static void Save();

  // Opens the store at path (closing the current one). False when it is not open
  // on that file now: still busy (tried again at the next use), or not even a
  // fresh store could be made there (the store then lives in memory for this run).
  static bool Open(const std::string& path);
  static void OpenInMemory();
  static void Close();
  static std::string Path();  // the open file; empty for a store in memory or not open

  // Test hooks: use(connection) on the open connection (lowering sqlite3_limit,
  // say); the longest wait for a busy store (default 2000 ms).
  static void WithConnectionForTests(const std::function<void(sqlite3*)>& use);
  static void SetBusyTimeoutForTests(int milliseconds);
};

}  // namespace Engine
