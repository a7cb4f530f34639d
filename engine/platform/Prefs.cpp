#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace Engine {
namespace {

// Column "type" of the table prefs.
enum ValueType : int { kString = 0, kInt = 1, kFloat = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// The shape kSchema makes, as kShapeQuery describes it: a table without row ids,
// its columns (name, type, not null, primary key, hidden) and no triggers.
constexpr std::string_view kShape = "table1|key TEXT 1 1 0,type INTEGER 1 0 0,value  0 0 0|0";
constexpr std::string_view kNoStore = "NULL";  // no table "prefs" yet
constexpr const char* kShapeQuery =
    "SELECT (SELECT group_concat(type || wr) FROM pragma_table_list('prefs') WHERE schema = 'main') || '|' ||"
    " (SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || pk || ' ' || hidden, ',')"
    "  FROM pragma_table_xinfo('prefs', 'main')) || '|' ||"
    " (SELECT count(*) FROM main.sqlite_schema WHERE tbl_name = 'prefs' AND type = 'trigger')";

// What an attempt to open a file came to.
enum class Opened { kYes, kBusy, kUnreadable, kReadOnly, kFailed };

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY; }

// A key as log lines show it: a huge one is cut.
std::string Shown(const std::string& key) {
  constexpr std::size_t kLongest = 80;
  if (key.size() <= kLongest) return key;
  return key.substr(0, kLongest) + "... (" + std::to_string(key.size()) + " bytes)";
}

// A path as an SQLite URI ("file:" form): the characters that URIs give a meaning are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

class Store {
 public:
  ~Store() { Close(); }

  // Closes the store; the next use opens the one in the data folder.
  void Forget() {
    Close();
    pending_.clear();
  }

  bool Open(const std::string& path) {
    Close();
    pending_.clear();
    busyNoted_ = false;
    return OpenOrFallBack(path);
  }

  // False when there is no store to use now: the file is still busy, or not even
  // an in-memory store could be made (out of memory). Reads then give the defaults.
  bool EnsureOpen() {
    if (db_ != nullptr) return true;
    if (!pending_.empty()) {
      OpenOrFallBack(pending_);
    } else {
      Open(Files::DataFolder() + "/prefs.db");
    }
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

  bool Set(const std::string& key, int type, double number, const std::string* text) {
    if (!Usable("write " + Shown(key))) return false;
    return BindSet(key, type, number, text) && Step(statements_[kSet], "write " + Shown(key));
  }

  // The entries as one transaction; rolled back when any write fails.
  bool SetAll(const std::vector<std::pair<std::string, std::string>>& entries) {
    if (!Usable("write " + std::to_string(entries.size()) + " entries")) return false;
    if (!Exec("BEGIN IMMEDIATE", "begin a write")) return false;
    for (const auto& [key, value] : entries) {
      if (!BindSet(key, kString, 0, &value) || !Step(statements_[kSet], "write " + Shown(key))) {
        RollBack();
        return false;
      }
    }
    if (Exec("COMMIT", "commit")) return true;
    RollBack();
    return false;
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

  bool Delete(const std::string& key) {
    if (!Usable("delete " + Shown(key))) return false;
    sqlite3_stmt* s = statements_[kDelete];
    return BindKey(s, key, "delete") && Step(s, "delete " + Shown(key));
  }

  bool DeleteAll() {
    if (!Usable("delete all")) return false;
    return Step(statements_[kDeleteAll], "delete all");
  }

  void Checkpoint() {
    if (!EnsureOpen() || path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) Note(LogLevel::Warning, std::string("Preferences: checkpoint failed: ") + sqlite3_errmsg(db_));
  }

  void WithConnection(const std::function<void(sqlite3*)>& use) {
    if (EnsureOpen()) use(db_);
  }

  void SetBusyTimeout(int milliseconds) {
    busyTimeout_ = milliseconds;
    if (db_ != nullptr) sqlite3_busy_timeout(db_, milliseconds);
  }

 private:
  enum StatementId { kSet, kGet, kDelete, kDeleteAll, kStatementCount };

  bool OpenOrFallBack(const std::string& path) {
    Opened opened = OpenAt(path);
    if (opened == Opened::kUnreadable && !path.empty() && Files::Exists(path) && MoveAside(path)) {
      opened = OpenAt(path);
    }
    switch (opened) {
      case Opened::kYes:
        pending_.clear();
        busyNoted_ = false;
        return true;
      case Opened::kBusy:
        // Another process is setting the store up or holds it locked: not a
        // reason to lose this run's preferences.
        pending_ = path;
        if (!busyNoted_) {
          Note(LogLevel::Warning, "Preferences: the store " + path + " is busy; trying again at the next use");
        }
        busyNoted_ = true;
        return false;
      case Opened::kReadOnly:
        if (OpenAt(path, true) == Opened::kYes) {
          Note(LogLevel::Warning, "Preferences: the store " + path +
                                      " cannot be written; serving its values, but changes will not persist");
          pending_.clear();
          return true;
        }
        break;
      case Opened::kUnreadable:
      case Opened::kFailed:
        break;
    }
    pending_.clear();
    Note(LogLevel::Error, "Preferences: cannot open a store at " + path + "; keeping preferences in memory for this run");
    OpenAt("");
    return false;
  }

  // Opens and checks a store; an empty path is an in-memory store. With
  // readOnlyCopy, path is only read, into a store in memory.
  Opened OpenAt(const std::string& path, bool readOnlyCopy = false) {
    Close();
    const bool inMemory = path.empty() || readOnlyCopy;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(path, "open", rc);
    sqlite3_extended_result_codes(db_, 1);
    // Before the first statement that takes a lock.
    sqlite3_busy_timeout(db_, busyTimeout_);
    if (readOnlyCopy && !CopyFrom(path)) return Fail(path, "read", Opened::kFailed, "cannot read the store");
    // A database of another program, or one changed by hand: our statements
    // would fail on it or read stale rows. Checked before anything is written,
    // so that such a file is moved aside as it was.
    std::string found;
    if ((rc = Query(kShapeQuery, found)) != SQLITE_OK) return Fail(path, "read", rc);
    if (found != kShape && found != kNoStore) return Fail(path, "use", Opened::kUnreadable, "it is not a preference store");
    if ((rc = Query("PRAGMA quick_check", found)) != SQLITE_OK) return Fail(path, "check", rc);
    if (found != "ok") return Fail(path, "check", Opened::kUnreadable, "the integrity check found: " + found);
    // synchronous=NORMAL: a commit is in the log file (the OS has it) before the
    // call returns, which survives a killed process; the sync to the disk
    // happens at checkpoints (Save), which keeps a write in the microseconds.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    rc = Retrying([&] { return sqlite3_exec(db_, setup, nullptr, nullptr, nullptr); });
    if (rc == SQLITE_OK) rc = Retrying([&] { return sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) return Fail(path, "read", rc);
    // A file we may read but not write opens without an error.
    if (!inMemory && sqlite3_db_readonly(db_, "main") == 1) return Fail(path, "write", SQLITE_READONLY);
    static constexpr const char* kSql[kStatementCount] = {
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
        "SELECT type, value FROM prefs WHERE key = ?1",
        "DELETE FROM prefs WHERE key = ?1",
        "DELETE FROM prefs",
    };
    for (int i = 0; i < kStatementCount; ++i) {
      rc = Retrying([&] {
        return sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
      });
      if (rc != SQLITE_OK) return Fail(path, "prepare", rc);
    }
    path_ = inMemory ? std::string() : path;
    return Opened::kYes;
  }

  // Reads the file at path into the (empty, in-memory) connection. Without write
  // access to its folder SQLite cannot make the log's shared-memory file for a
  // reader; the file is then read as it stands (immutable).
  bool CopyFrom(const std::string& path) {
    for (const char* query : {"mode=ro", "immutable=1"}) {
      sqlite3* file = nullptr;
      const std::string uri = FileUri(path, query);
      bool copied = false;
      if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
          SQLITE_OK) {
        sqlite3_busy_timeout(file, busyTimeout_);
        if (sqlite3_backup* backup = sqlite3_backup_init(db_, "main", file, "main")) {
          copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
          copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
      }
      sqlite3_close(file);
      if (copied) return true;
    }
    return false;
  }

  // SQLite answers "busy" without waiting for the busy time-out in some cases
  // (two connections switching the journal mode, recovering the log): such
  // calls are repeated for up to the time-out.
  template <class F>
  int Retrying(F call) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeout_);
    for (;;) {
      const int rc = call();
      if (!IsBusy(rc) || std::chrono::steady_clock::now() >= deadline) return rc;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // A statement's step; one that found the store busy starts again (a busy
  // answer comes before the first row, while the lock is taken).
  int StepRetrying(sqlite3_stmt* s) {
    return Retrying([&] {
      const int rc = sqlite3_step(s);
      if (IsBusy(rc)) sqlite3_reset(s);
      return rc;
    });
  }

  // Sets result to the first column of the rows the statement gives, joined by
  // "; " (at most five); returns SQLite's answer.
  int Query(const char* sql, std::string& result) {
    result.clear();
    sqlite3_stmt* s = nullptr;
    int rc = Retrying([&] { return sqlite3_prepare_v2(db_, sql, -1, &s, nullptr); });
    if (rc != SQLITE_OK) return rc;
    for (int rows = 0; rows < 5; ++rows) {
      rc = StepRetrying(s);
      if (rc != SQLITE_ROW) break;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (rows > 0) result += "; ";
      result += text != nullptr ? text : "NULL";
    }
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  bool Usable(const std::string& what) {
    if (EnsureOpen()) return true;
    Note(LogLevel::Error, "Preferences: cannot " + what + ": " +
                              (pending_.empty() ? std::string("out of memory") : "the store " + pending_ + " is busy"));
    return false;
  }

  // Looks the key up; found(statement) sees its row (type, value) and decides the answer.
  template <class F>
  bool Find(const std::string& key, F found) {
    if (!EnsureOpen()) return false;
    sqlite3_stmt* s = statements_[kGet];
    if (!BindKey(s, key, "read")) return false;
    const int rc = StepRetrying(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      Note(LogLevel::Error, "Preferences: cannot read " + Shown(key) + ": " + sqlite3_errmsg(db_));
    }
    const bool result = rc == SQLITE_ROW && found(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
  }

  Opened Fail(const std::string& path, const char* what, int rc) {
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Opened opened = Opened::kFailed;
    switch (rc & 0xff) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        opened = Opened::kBusy;
        break;
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
        opened = Opened::kUnreadable;
        break;
      case SQLITE_READONLY:
      case SQLITE_CANTOPEN:
      case SQLITE_PERM:
      case SQLITE_AUTH:
        // A store that exists but cannot be written (a read-only folder or file).
        if (!path.empty() && Files::IsFile(path)) opened = Opened::kReadOnly;
        break;
      default:
        break;
    }
    return Fail(path, what, opened, message);
  }

  Opened Fail(const std::string& path, const char* what, Opened opened, const std::string& message) {
    // Busy and read-only stores are logged once by the caller, which knows what comes next.
    if (opened != Opened::kBusy && opened != Opened::kReadOnly) {
      Note(LogLevel::Error, "Preferences: cannot " + std::string(what) + " the store " + path + ": " + message);
    }
    Close();
    return opened;
  }

  bool MoveAside(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".unreadable-" + std::to_string(stamp);
    for (int n = 1; Files::Exists(aside); ++n) aside = path + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      Note(LogLevel::Error, "Preferences: cannot move the unreadable store " + path + " aside");
      return false;
    }
    // The log files belong to the old store; keep them with it.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::string side = path + suffix;
      if (Files::Exists(side)) std::rename(side.c_str(), (aside + suffix).c_str());
    }
    Note(LogLevel::Error, "Preferences: the store " + path + " was unreadable; moved it to " + aside + " and started a new one");
    return true;
  }

  // Binds with 64-bit sizes and checks the answer: a key or value above SQLite's
  // length limit is refused, never cut short or stored as NULL.
  bool Bound(int rc, sqlite3_stmt* s, const char* what, const std::string& key) {
    if (rc == SQLITE_OK) return true;
    Note(LogLevel::Error, "Preferences: cannot " + std::string(what) + " " + Shown(key) + ": " + sqlite3_errstr(rc));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return false;
  }

  bool BindKey(sqlite3_stmt* s, const std::string& key, const char* what) {
    return Bound(sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8), s, what, key);
  }

  bool BindSet(const std::string& key, int type, double number, const std::string* text) {
    sqlite3_stmt* s = statements_[kSet];
    if (!BindKey(s, key, "write")) return false;
    int rc = sqlite3_bind_int(s, 2, type);
    if (rc == SQLITE_OK) {
      if (text != nullptr) {
        rc = sqlite3_bind_text64(s, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
      } else if (type == kInt) {
        rc = sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(number));
      } else {
        rc = sqlite3_bind_double(s, 3, number);
      }
    }
    return Bound(rc, s, "write", key);
  }

  bool Step(sqlite3_stmt* s, const std::string& what) {
    const int rc = StepRetrying(s);
    if (rc != SQLITE_DONE) Note(LogLevel::Error, "Preferences: cannot " + what + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  bool Exec(const char* sql, const std::string& what) {
    if (Retrying([&] { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }) == SQLITE_OK) return true;
    Note(LogLevel::Error, "Preferences: cannot " + what + ": " + sqlite3_errmsg(db_));
    return false;
  }

  // After some errors (a full disk, out of memory) SQLite has rolled the
  // transaction back itself; a second rollback would only log a second error.
  void RollBack() {
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK", "roll back");
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[kStatementCount] = {};
  std::string path_;
  std::string pending_;  // a store found busy, opened at the next use
  bool busyNoted_ = false;
  int busyTimeout_ = 2000;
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

bool Prefs::SetString(const std::string& key, const std::string& value) {
  return Locked().store().Set(key, kString, 0, &value);
}

bool Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  return Locked().store().SetAll(entries);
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

bool Prefs::SetInt(const std::string& key, int value) {
  return Locked().store().Set(key, kInt, value, nullptr);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  Locked locked;
  int result = defaultValue;
  locked.store().Get(key, kInt, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
  return result;
}

bool Prefs::SetFloat(const std::string& key, float value) {
  return Locked().store().Set(key, kFloat, static_cast<double>(value), nullptr);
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

bool Prefs::DeleteKey(const std::string& key) {
  return Locked().store().Delete(key);
}

bool Prefs::DeleteAll() {
  return Locked().store().DeleteAll();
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
  Locked().store().Forget();
}

std::string Prefs::Path() {
  return Locked().store().Path();
}

void Prefs::WithConnectionForTests(const std::function<void(sqlite3*)>& use) {
  Locked().store().WithConnection(use);
}

void Prefs::SetBusyTimeoutForTests(int milliseconds) {
  Locked().store().SetBusyTimeout(milliseconds);
}

}  // namespace Engine
