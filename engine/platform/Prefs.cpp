#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace Engine {
namespace {

// Column "type" of the table prefs.
enum ValueType : int { kString = 0, kInt = 1, kFloat = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

class Store {
 public:
  ~Store() { Close(); }

  bool Open(const std::string& path) {
    Close();
    if (OpenAt(path)) return true;
    if (!path.empty() && unreadable_ && Files::Exists(path)) {
      MoveAside(path);
      if (OpenAt(path)) return true;
    }
    Note(LogLevel::Error, "Preferences: cannot open a store at " + path + "; keeping preferences in memory for this run");
    OpenAt("");
    return false;
  }

  // False only when not even an in-memory store could be made (out of memory):
  // writes are then dropped and reads give the defaults.
  bool EnsureOpen() {
    if (db_ == nullptr) Open(Files::DataFolder() + "/prefs.db");
    return db_ != nullptr;
  }

  void Close() {
    for (sqlite3_stmt*& statement : statements_) {
      sqlite3_finalize(statement);
      statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
  }

  const std::string& Path() const { return path_; }

  // Messages for the log, written once the store's lock is released: a log
  // subscriber may itself use the preferences (the logger keeps its file index there).
  std::vector<std::pair<LogLevel, std::string>> notes;
  void Note(LogLevel level, std::string message) { notes.emplace_back(level, std::move(message)); }

  void Set(const std::string& key, int type, double number, const std::string* text) {
    if (!EnsureOpen()) return;
    Step(BindSet(key, type, number, text), "write " + key);
  }

  // The entries as one transaction; rolled back when any write fails.
  void SetAll(const std::vector<std::pair<std::string, std::string>>& entries) {
    if (!EnsureOpen()) return;
    if (!Exec("BEGIN IMMEDIATE", "begin a write")) return;
    const bool written = std::all_of(entries.begin(), entries.end(), [&](const auto& entry) {
      return Step(BindSet(entry.first, kString, 0, &entry.second), "write " + entry.first);
    });
    if (written && Exec("COMMIT", "commit")) return;
    Exec("ROLLBACK", "roll back");
  }

  // Calls read(statement) when the key holds a value of the type.
  template <class F>
  bool Get(const std::string& key, int type, F read) {
    return Find(key, [&](sqlite3_stmt* s) {
      if (sqlite3_column_int(s, 0) != type) return false;
      read(s);
      return true;
    });
  }

  bool Has(const std::string& key) {
    return Find(key, [](sqlite3_stmt*) { return true; });
  }

  void Delete(const std::string& key) {
    if (!EnsureOpen()) return;
    sqlite3_stmt* s = statements_[kDelete];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Step(s, "delete " + key);
  }

  void DeleteAll() {
    if (!EnsureOpen()) return;
    Step(statements_[kDeleteAll], "delete all");
  }

  void Checkpoint() {
    if (!EnsureOpen() || path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) Note(LogLevel::Warning, std::string("Preferences: checkpoint failed: ") + sqlite3_errmsg(db_));
  }

 private:
  enum StatementId { kSet, kGet, kDelete, kDeleteAll, kStatementCount };

  // Opens and checks a store; an empty path is an in-memory store.
  bool OpenAt(const std::string& path) {
    Close();
    unreadable_ = false;
    const char* name = path.empty() ? ":memory:" : path.c_str();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name, &db_, flags, nullptr) != SQLITE_OK) {
      Fail(path, "open");
      return false;
    }
    // synchronous=NORMAL: a commit is in the log file (the OS has it) before the
    // call returns, which survives a killed process; the sync to the disk
    // happens at checkpoints (Save), which keeps a write in the microseconds.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=2000;";
    if (!Exec(setup) || !Exec(kSchema)) {
      Fail(path, "read");
      return false;
    }
    if (!Check()) {
      Fail(path, "check");
      return false;
    }
    static constexpr const char* kSql[kStatementCount] = {
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
        "SELECT type, value FROM prefs WHERE key = ?1",
        "DELETE FROM prefs WHERE key = ?1",
        "DELETE FROM prefs",
    };
    for (int i = 0; i < kStatementCount; ++i) {
      if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) != SQLITE_OK) {
        Fail(path, "prepare");
        return false;
      }
    }
    path_ = path;
    return true;
  }

  // Looks the key up; found(statement) sees its row (type, value) and decides the answer.
  template <class F>
  bool Find(const std::string& key, F found) {
    if (!EnsureOpen()) return false;
    sqlite3_stmt* s = statements_[kGet];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool result = sqlite3_step(s) == SQLITE_ROW && found(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Check() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(s) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    return ok;
  }

  void Fail(const std::string& path, const char* what) {
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    // Only a file that is not a database, or a damaged one, is moved aside; a
    // locked or unwritable store is left alone.
    int code = db_ != nullptr ? (sqlite3_errcode(db_) & 0xff) : SQLITE_NOMEM;
    unreadable_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || std::string_view(what) == "check";
    Note(LogLevel::Error, "Preferences: cannot " + std::string(what) + " the store " + path + ": " + message);
    Close();
  }

  void MoveAside(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".unreadable-" + std::to_string(stamp);
    for (int n = 1; Files::Exists(aside); ++n) aside = path + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      Note(LogLevel::Error, "Preferences: cannot move the unreadable store " + path + " aside");
      return;
    }
    // The log files belong to the old store; keep them with it.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::string side = path + suffix;
      if (Files::Exists(side)) std::rename(side.c_str(), (aside + suffix).c_str());
    }
    Note(LogLevel::Error, "Preferences: the store " + path + " was unreadable; moved it to " + aside + " and started a new one");
  }

  sqlite3_stmt* BindSet(const std::string& key, int type, double number, const std::string* text) {
    sqlite3_stmt* s = statements_[kSet];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, type);
    if (text != nullptr) {
      sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (type == kInt) {
      sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(number));
    } else {
      sqlite3_bind_double(s, 3, number);
    }
    return s;
  }

  bool Step(sqlite3_stmt* s, const std::string& what) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) Note(LogLevel::Error, "Preferences: cannot " + what + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  bool Exec(const char* sql, const std::string& what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Note(LogLevel::Error, "Preferences: cannot " + what + ": " + sqlite3_errmsg(db_));
    return false;
  }

  sqlite3* db_ = nullptr;
  bool unreadable_ = false;
  sqlite3_stmt* statements_[kStatementCount] = {};
  std::string path_;
};

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

Store& TheStore() {
  static Store store;
  return store;
}

// Holds the store's lock for one call; writes the store's notes to the log after unlocking.
class Locked {
 public:
  Locked() : lock_(Mutex()) {}
  ~Locked() {
    std::vector<std::pair<LogLevel, std::string>> notes;
    notes.swap(TheStore().notes);
    lock_.unlock();
    for (const auto& [level, message] : notes) Log::Write(level, message);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  Store& store() { return TheStore(); }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace

void Prefs::SetString(const std::string& key, const std::string& value) {
  Locked().store().Set(key, kString, 0, &value);
}

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  Locked().store().SetAll(entries);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  Locked locked;
  std::string result = defaultValue;
  locked.store().Get(key, kString, [&](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    result.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  });
  return result;
}

void Prefs::SetInt(const std::string& key, int value) {
  Locked().store().Set(key, kInt, value, nullptr);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  Locked locked;
  int result = defaultValue;
  locked.store().Get(key, kInt, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
  return result;
}

void Prefs::SetFloat(const std::string& key, float value) {
  Locked().store().Set(key, kFloat, static_cast<double>(value), nullptr);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  Locked locked;
  float result = defaultValue;
  locked.store().Get(key, kFloat, [&](sqlite3_stmt* s) { result = static_cast<float>(sqlite3_column_double(s, 1)); });
  return result;
}

bool Prefs::HasKey(const std::string& key) {
  return Locked().store().Has(key);
}

void Prefs::DeleteKey(const std::string& key) {
  Locked().store().Delete(key);
}

void Prefs::DeleteAll() {
  Locked().store().DeleteAll();
}

void Prefs::Save() {
  Locked().store().Checkpoint();
}

bool Prefs::Open(const std::string& path) {
  return Locked().store().Open(path);
}

void Prefs::OpenInMemory() {
  Locked().store().Open("");
}

void Prefs::Close() {
  Locked().store().Close();
}

std::string Prefs::Path() {
  return Locked().store().Path();
}

}  // namespace Engine
