// The preference store: string, integer and float values by key, kept in an
// SQLite database (WAL). Every Set/Delete is committed before it returns, so a
// killed process loses nothing it wrote. A value read with the getter of another
// type, or a missing key, gives the caller's default. A store file SQLite cannot
// read is moved aside (renamed, never deleted), logged as an error, and a new
// store is started. Opens "prefs.db" in the data folder on first use. Thread-safe.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Prefs {
 public:
  static void SetString(const std::string& key, const std::string& value);
  // Writes all the entries in one commit: after a crash either all are there or
  // none is (a value and the checksum that guards it, say). On an error none is.
  static void SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes are already committed; Save also checkpoints the log into the main
  // file, which syncs it to the disk (durable against power loss from here on).
  static void Save();

  // Opens the store at path (closing the current one). False when even a fresh
  // store could not be made there; the store then lives in memory for this run.
  static bool Open(const std::string& path);
  static void OpenInMemory();
  static void Close();
  static std::string Path();  // empty for an in-memory store or before first use
};

}  // namespace Engine
