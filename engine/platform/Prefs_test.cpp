#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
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

namespace Engine {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Prefs::Open(folder / "prefs.db")); }
  void TearDown() override { Prefs::Close(); }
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
  Log::SetEcho(false);
  EXPECT_TRUE(Prefs::Open(path));
  Log::SetEcho(true);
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

}  // namespace
}  // namespace Engine
