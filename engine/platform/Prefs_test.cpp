#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"

namespace Engine {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Prefs::Open(folder / "prefs.db")); }
  void TearDown() override {
    Prefs::Close();
    Prefs::SetBusyTimeoutForTests(2000);
  }
  Testing::TempFolder folder;
};

TEST_F(PrefsTest, ValuesByTypeWithDefaults) {
  Prefs::SetString("name", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");  // Persian "salam"
  Prefs::SetInt("level", -42);
  Prefs::SetFloat("volume", 0.1f);
  EXPECT_EQ(Prefs::GetString("name"), "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  EXPECT_EQ(Prefs::GetInt("level"), -42);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);  // exact: float -> double -> float
  // Missing keys and values of another type give the default.
  EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("name", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("level", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("level", "x"), "x");
  // A key holds one value; writing another type replaces it.
  Prefs::SetInt("name", 3);
  EXPECT_EQ(Prefs::GetInt("name"), 3);
  EXPECT_EQ(Prefs::GetString("name", "gone"), "gone");
}

TEST_F(PrefsTest, StringsKeepNulAndLength) {
  std::string value("a\0b", 3);
  Prefs::SetString("k", value);
  EXPECT_EQ(Prefs::GetString("k"), value);
  Prefs::SetString("empty", "");
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "d"), "");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  EXPECT_TRUE(Prefs::HasKey("a"));
  Prefs::DeleteKey("a");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, ValuesSurviveReopen) {
  Prefs::SetString("s", "v");
  Prefs::SetFloat("f", 1.5e-5f);
  Prefs::Save();
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(folder / "prefs.db"));
  EXPECT_EQ(Prefs::GetString("s"), "v");
  EXPECT_EQ(Prefs::GetFloat("f"), 1.5e-5f);
}

TEST_F(PrefsTest, InMemoryStoreIsSeparate) {
  Prefs::SetInt("disk", 1);
  Prefs::OpenInMemory();
  EXPECT_EQ(Prefs::Path(), "");
  EXPECT_FALSE(Prefs::HasKey("disk"));
  Prefs::SetInt("mem", 2);
  EXPECT_EQ(Prefs::GetInt("mem"), 2);
}

// A child writes 1,000 entries, reporting each returned write through a pipe,
// and is killed at a random point: every reported entry must be in the store,
// and any later entry that made it is whole.
// Runs write(i) for i = 0..999 in a child process that is killed with SIGKILL at
// a random point, then reopens the store; returns the last i whose write had
// returned before the kill.
int WriteUntilKilled(const std::string& path, std::mt19937& random, const std::function<void(int)>& write) {
  Prefs::Close();
  std::filesystem::remove(path);
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe";
    return -1;
  }
  const int killAfter = std::uniform_int_distribution<int>(1, 990)(random);
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork";
    return -1;
  }
  if (child == 0) {
    close(fds[0]);
    Log::SetEcho(false);
    if (!Prefs::Open(path)) _exit(2);
    for (int i = 0; i < 1000; ++i) {
      write(i);
      if (::write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    pause();  // done before the kill came: wait for it
    _exit(0);
  }
  close(fds[1]);
  int reported = -1;
  int value = 0;
  while (reported + 1 < killAfter && read(fds[0], &value, sizeof value) == sizeof value) reported = value;
  // A random moment after that report, so the kill lands anywhere in a write.
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
  kill(child, SIGKILL);
  while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;  // reports already sent
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_GE(reported + 1, killAfter);
  EXPECT_TRUE(Prefs::Open(path));
  return reported;
}

std::string Entry(int i) { return "entry" + std::to_string(i); }
std::string Value(int i) { return "value" + std::to_string(i * 7); }

TEST_F(PrefsTest, EveryReturnedWriteSurvivesSigkill) {
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    const int reported =
        WriteUntilKilled(folder / "killed.db", random, [](int i) { Prefs::SetString(Entry(i), Value(i)); });
    for (int i = 0; i <= reported; ++i) {
      ASSERT_EQ(Prefs::GetString(Entry(i), "missing"), Value(i))
          << "entry " << i << " of " << reported << " reported, round " << round;
    }
    for (int i = reported + 1; i < 1000; ++i) {
      std::string value = Prefs::GetString(Entry(i), "missing");
      EXPECT_TRUE(value == "missing" || value == Value(i)) << "entry " << i << ": " << value;
    }
  }
}

// Entries written together (a value and the checksum that guards it, say) are all
// there or all missing after a kill, never split: ten a group, so that the kill
// most likely lands inside one.
TEST_F(PrefsTest, EntriesWrittenTogetherSurviveSigkillTogether) {
  constexpr int kGroup = 10;
  auto key = [](int i, int k) { return Entry(i) + "_" + std::to_string(k); };
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    const int reported = WriteUntilKilled(folder / "groups.db", random, [&](int i) {
      std::vector<std::pair<std::string, std::string>> group;
      for (int k = 0; k < kGroup; ++k) group.emplace_back(key(i, k), Value(i + k));
      Prefs::SetStrings(group);
    });
    for (int i = 0; i < 1000; ++i) {
      int present = 0;
      for (int k = 0; k < kGroup; ++k) present += Prefs::HasKey(key(i, k)) ? 1 : 0;
      ASSERT_TRUE(present == 0 || present == kGroup) << "group " << i << ": " << present << ", round " << round;
      if (i <= reported) {
        ASSERT_EQ(present, kGroup) << "group " << i << " of " << reported << " reported";
      }
    }
  }
}

TEST_F(PrefsTest, EntriesWrittenTogetherAreOneWrite) {
  Prefs::SetString("a", "old");
  Prefs::SetStrings({{"a", "new"}, {"b", "سلام"}, {"a", "newer"}});
  EXPECT_EQ(Prefs::GetString("a"), "newer");
  EXPECT_EQ(Prefs::GetString("b"), "سلام");
  Prefs::SetStrings({});
  EXPECT_EQ(Prefs::GetString("a"), "newer");
}

TEST_F(PrefsTest, GarbageStoreIsMovedAsideLoggedAndReplaced) {
  Prefs::Close();
  std::string path = folder / "garbage.db";
  std::string garbage;
  std::mt19937 random(7);
  for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>(random()));
  { std::ofstream(path, std::ios::binary) << garbage; }
  std::vector<std::string> errors;
  Log::SetEcho(false);
  auto token = Log::Subscribe([&](LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) return;
    errors.emplace_back(message);
    // A subscriber may use the store (the logger keeps its file index there).
    Prefs::SetInt("LOGGERINDEX", Prefs::GetInt("LOGGERINDEX") + 1);
  });
  EXPECT_TRUE(Prefs::Open(path));
  Log::Unsubscribe(token);
  Log::SetEcho(true);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("moved it to"), std::string::npos) << errors.back();
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    std::string name = entry.path().filename().string();
    if (name.rfind("garbage.db.unreadable-", 0) == 0) aside.push_back(entry.path().string());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Files::ReadAll(aside[0]), std::vector<std::uint8_t>(garbage.begin(), garbage.end()));
  EXPECT_EQ(Prefs::GetInt("LOGGERINDEX"), static_cast<int>(errors.size()));
  Prefs::SetInt("fresh", 5);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetInt("fresh"), 5);
}

// A store whose header is sound but whose pages were damaged (a torn copy)
// is treated like garbage: kept aside, and a fresh store takes its place.
TEST_F(PrefsTest, DamagedStoreIsMovedAside) {
  std::string path = folder / "damaged.db";
  ASSERT_TRUE(Prefs::Open(path));
  for (int i = 0; i < 300; ++i) Prefs::SetString("k" + std::to_string(i), std::string(200, 'v'));
  Prefs::Save();
  Prefs::Close();
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
  auto bytes = *Files::ReadAll(path);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  ASSERT_TRUE(Files::ReplaceAtomically(path, bytes));
  {
    Testing::LogCapture log;
    EXPECT_TRUE(Prefs::Open(path));
    // The first line says what SQLite found, never that nothing is wrong.
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("damaged.db"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("not an error"), std::string::npos) << errors[0];
    EXPECT_TRUE(errors[0].find("malformed") != std::string::npos || errors[0].find("found:") != std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("moved it to"), std::string::npos) << errors[1];
  }
  EXPECT_FALSE(Prefs::HasKey("k1"));
  Prefs::SetInt("fresh", 1);
  EXPECT_EQ(Prefs::GetInt("fresh"), 1);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename().string().rfind("damaged.db.unreadable-", 0) == 0) {
      ++aside;
      EXPECT_EQ(Files::ReadAll(entry.path().string()), bytes);
    }
  }
  EXPECT_EQ(aside, 1);
}

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
}

// Makes a database at path with raw SQLite (another program's file, say).
void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, sql);
  sqlite3_close(db);
}

// Forks one child per body, holds them at a gate until all exist, lets them go at
// once and returns each one's exit code (-1: it did not exit normally).
std::vector<int> RunTogether(const std::vector<std::function<int()>>& bodies) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> children;
  for (const auto& body : bodies) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      char byte = 0;
      (void)!read(gate[0], &byte, 1);  // end of file: the gate opens
      Log::SetEcho(false);
      _exit(body());
    }
    children.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);
  std::vector<int> codes;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

// Processes that open one store at the same moment, new or existing (in either
// journal mode), all get the file, and every write they were told succeeded is there.
TEST_F(PrefsTest, ConcurrentOpensShareTheFileAndKeepEveryWrite) {
  Prefs::Close();
  const std::string path = folder / "shared.db";
  constexpr int kProcesses = 4;
  constexpr int kWrites = 25;
  auto key = [](int process, int n) { return "p" + std::to_string(process) + "_" + std::to_string(n); };
  for (const char* start : {"new", "wal", "rollback journal"}) {
    for (int round = 0; round < 4; ++round) {
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
      if (std::string_view(start) == "wal") {
        ASSERT_TRUE(Prefs::Open(path));
        Prefs::SetString("seed", "s");
        Prefs::Close();
      } else if (std::string_view(start) == "rollback journal") {
        MakeDatabase(path,
                     "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                     "type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES ('seed', 0, 's')");
      }
      std::vector<std::function<int()>> bodies;
      for (int p = 0; p < kProcesses; ++p) {
        bodies.push_back([&, p] {
          if (!Prefs::Open(path) || Prefs::Path() != path) return 10;
          for (int n = 0; n < kWrites; ++n) {
            if (!Prefs::SetString(key(p, n), "v")) return 11;
          }
          Prefs::Close();
          return 0;
        });
      }
      const std::vector<int> codes = RunTogether(bodies);
      ASSERT_EQ(codes, std::vector<int>(kProcesses, 0)) << start << " store, round " << round;
      ASSERT_TRUE(Prefs::Open(path));
      for (int p = 0; p < kProcesses; ++p) {
        for (int n = 0; n < kWrites; ++n) {
          ASSERT_TRUE(Prefs::HasKey(key(p, n))) << key(p, n) << ", " << start;
        }
      }
      if (std::string_view(start) != "new") {
        EXPECT_EQ(Prefs::GetString("seed"), "s");
      }
      Prefs::Close();
    }
  }
}

// A store another process holds locked is not swapped for one in memory: writes
// fail while it is busy, and the first use after the lock is gone opens the file.
TEST_F(PrefsTest, BusyStoreIsOpenedAtTheNextUse) {
  Prefs::Close();
  const std::string path = folder / "held.db";
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  Exec(holder, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; CREATE TABLE other (x)");
  Prefs::SetBusyTimeoutForTests(50);
  {
    Testing::LogCapture log;
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_EQ(Prefs::Path(), "");
    EXPECT_FALSE(Prefs::SetInt("k", 1));
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // busy, once
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is busy")) << "the refused write";
  }
  Exec(holder, "ROLLBACK");
  sqlite3_close(holder);
  EXPECT_TRUE(Prefs::SetInt("k", 2));
  EXPECT_EQ(Prefs::Path(), path);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetInt("k"), 2);
}

// Keys and values above SQLite's length limit (lowered here; a value of
// gigabytes meets the same check) fail with an error and change nothing.
TEST_F(PrefsTest, KeysAndValuesAboveTheLengthLimitFailAndChangeNothing) {
  ASSERT_TRUE(Prefs::SetString("k", "old"));
  ASSERT_TRUE(Prefs::SetString("pair", "old pair"));
  Prefs::WithConnectionForTests([](sqlite3* db) { sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100); });
  const std::string big(101, 'k');
  Testing::LogCapture log;
  EXPECT_FALSE(Prefs::SetString("k", std::string(101, 'v')));
  EXPECT_FALSE(Prefs::SetString(big, "v"));
  EXPECT_FALSE(Prefs::SetStrings({{"pair", "new pair"}, {"k", std::string(101, 'v')}}));
  EXPECT_FALSE(Prefs::SetStrings({{"pair", "new pair"}, {big, "v"}}));
  EXPECT_FALSE(Prefs::HasKey(big));
  EXPECT_FALSE(Prefs::DeleteKey(big));
  EXPECT_EQ(Prefs::GetString("k"), "old");
  EXPECT_EQ(Prefs::GetString("pair"), "old pair");
  EXPECT_FALSE(Prefs::HasKey(big.substr(0, 100)));
  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 6u);
  for (const auto& error : errors) EXPECT_NE(error.find("too big"), std::string::npos) << error;
  EXPECT_TRUE(Prefs::SetString("k", std::string(90, 'v')));  // within the limit
}

// When SQLite rolls a failed batch back itself (the disk is full), the batch
// logs one error, not a second one for a rollback that has nothing to undo.
TEST_F(PrefsTest, BatchRolledBackBySqliteLogsOneError) {
  ASSERT_TRUE(Prefs::SetString("a", "old"));
  Prefs::WithConnectionForTests([](sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &s, nullptr);
    sqlite3_step(s);
    const std::string full = "PRAGMA max_page_count = " + std::to_string(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    sqlite3_exec(db, full.c_str(), nullptr, nullptr, nullptr);
  });
  Testing::LogCapture log;
  EXPECT_FALSE(Prefs::SetStrings({{"a", "new"}, {"b", std::string(50000, 'x')}}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << (log.entries().empty() ? "" : log.entries().back().message);
  Prefs::WithConnectionForTests([](sqlite3* db) { sqlite3_exec(db, "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr); });
  EXPECT_EQ(Prefs::GetString("a"), "old");
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_TRUE(Prefs::SetString("a", "new"));
}

// A database that is not a store of ours is kept aside, and the preferences
// written from then on persist.
TEST_F(PrefsTest, ForeignDatabaseIsMovedAsideAndReplaced) {
  Prefs::Close();
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"other shape", "CREATE TABLE prefs (k, v); INSERT INTO prefs VALUES ('level', 3)"},
      {"view", "CREATE VIEW prefs AS SELECT 'level' AS key, 1 AS type, 3 AS value"},
      {"no key constraint",
       "CREATE TABLE prefs (key TEXT, type INTEGER, value); INSERT INTO prefs VALUES ('level', 1, 3)"},
      {"rowid table", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"},
      {"trigger",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
       "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / ("foreign" + std::to_string(n++) + ".db");
    MakeDatabase(path, c.sql);
    const auto original = Files::ReadAll(path);
    {
      Testing::LogCapture log;
      EXPECT_TRUE(Prefs::Open(path));
      EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
    }
    EXPECT_EQ(Prefs::Path(), path);
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_TRUE(Prefs::SetInt("level", 4));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    Prefs::Close();
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.path().string().rfind(path + ".unreadable-", 0) == 0 && entry.path().string().find("-wal") == std::string::npos &&
          entry.path().string().find("-shm") == std::string::npos) {
        ++aside;
        EXPECT_EQ(Files::ReadAll(entry.path().string()), original);
      }
    }
    EXPECT_EQ(aside, 1);
  }
}

// A data folder that cannot be written serves the stored values; one warning
// says that changes will not persist, and the file is left as it was.
TEST_F(PrefsTest, ReadOnlyFolderServesStoredValues) {
  const std::string path = folder / "prefs.db";
  ASSERT_TRUE(Prefs::SetString("name", "stored"));
  Prefs::Close();
  const auto before = Files::ReadAll(path);
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  const std::vector<int> codes = RunTogether({[&] {
    // Permissions bind root only once it is someone else.
    if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) return 20;
    Testing::LogCapture log;
    Prefs::Open(path);
    if (Prefs::GetString("name") != "stored") return 21;
    Prefs::SetString("name", "changed");
    Prefs::SetInt("other", 1);
    if (Prefs::GetString("name") != "changed") return 22;  // this run sees its own changes
    if (log.Count(LogLevel::Warning) != 1 || !log.Contains(LogLevel::Warning, "will not persist")) return 23;
    if (log.Count(LogLevel::Error) != 0) return 24;
    Prefs::Close();
    return 0;
  }});
  chmod(folder.Path().c_str(), 0700);
  EXPECT_EQ(codes, std::vector<int>{0});
  EXPECT_EQ(Files::ReadAll(path), before);
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetString("name"), "stored");
}
}  // namespace
}  // namespace Engine
