#include "savegame/SaveGame.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/web/UniversalTime.h"
#include "engine/platform/Crypto.h"
#include "io/SaveUtil.h"
#include "savegame/testing/SaveGameFixture.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::LogLevel;
using Tarvo::Framework::Testing::SaveGameFixture;
using Tarvo::Framework::Testing::TestProfile;
using Tarvo::Framework::Testing::TestSaveGame;

constexpr const char* kKey = "test-save-key";

// Counts commits of the preference store while it lives.
class CommitCounter {
 public:
  CommitCounter() {
    Engine::Prefs::WithConnectionForTests([this](sqlite3* db) {
      sqlite3_commit_hook(db, [](void* self) { ++static_cast<CommitCounter*>(self)->commits; return 0; }, this);
    });
  }
  ~CommitCounter() {
    Engine::Prefs::WithConnectionForTests([](sqlite3* db) { sqlite3_commit_hook(db, nullptr, nullptr); });
  }
  int commits = 0;
};

std::shared_ptr<TestProfile> StoredProfile(const std::string& userId, int score) {
  auto p = std::make_shared<TestProfile>();
  p->Validate();
  p->SetUserId(userId);
  p->Data().Score = score;
  return p;
}

void StoreSave(const std::vector<std::shared_ptr<Profile>>& profiles, int active, const std::string& key = kKey) {
  auto data = SaveData::CreateSaveData();
  for (const auto& p : profiles) data->AddProfile(p);
  data->SetActiveProfileIndex(active);
  SaveUtil::SaveXmlToPlayerPrefs(*data, "KEY_SAVE", key);
}

class SaveGameTest : public SaveGameFixture {
 protected:
  TestSaveGame& LaunchGame() {
    TestSaveGame& game = NewSaveGame();
    Launch();
    return game;
  }
  // The save as the next launch reads it.
  TestSaveGame& Relaunch() {
    Close();
    return LaunchGame();
  }
  std::string DecryptStored() {
    std::string text;
    EXPECT_TRUE(SecurePlayerPrefs::TryDecrypt(Stored(), kKey, text));
    return text;
  }
};

TEST_F(SaveGameTest, FirstLaunchDefaultsThenOneSaveWritesEntryAndChecksumInOneCommit) {
  Database& db = MakeDatabase();
  db.AddCurrency(CurrencyType::Gem, 7);
  TestSaveGame& game = NewSaveGame();
  game.Db = &db;
  Launch();

  EXPECT_EQ(game.profileChanges, 1);
  EXPECT_EQ(game.ActiveProfileIndex(), 0);
  ASSERT_EQ(game.Data()->Profiles().size(), 1u);
  const TestProfile& p = game.Active();
  EXPECT_EQ(p.UserId(), "");
  EXPECT_EQ(p.ServerVersion(), 1u);
  EXPECT_EQ(p.TotalPlayTime(), 0.0);
  EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 0u) << "the database was loaded from the empty text";
  EXPECT_FALSE(Engine::Prefs::HasKey(Hashed())) << "loading writes nothing";
  EXPECT_TRUE(logs.entries().empty());

  CommitCounter counter;
  game.Save(false);
  EXPECT_EQ(counter.commits, 1);
  EXPECT_EQ(Hashed(), Engine::Crypto::Md5HexUpper("KEY_SAVE"));
  EXPECT_EQ(Engine::Prefs::GetString("CHECKSUM" + Hashed()), Engine::Crypto::Md5HexUpper(Stored()));
  EXPECT_NE(DecryptStored().find("<Root ><API V=\"0\" /><PS Lgh=\"1\" >"), std::string::npos);
  EXPECT_FALSE(Engine::Prefs::HasKey("KEY_SAVE"));
  EXPECT_FALSE(game.Data()->IsDirty());
}

TEST_F(SaveGameTest, ChecksumMissingOrChangedGivesDefaultsOneWarningAndKeepsTheEntryAside) {
  struct Case {
    const char* what;
    void (*damage)();
  };
  const Case cases[] = {
      {"checksum removed", [] { Engine::Prefs::DeleteKey("CHECKSUM" + Hashed()); }},
      {"checksum differs", [] { Engine::Prefs::SetString("CHECKSUM" + Hashed(), "0123"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Prefs::DeleteAll();
    StoreSave({StoredProfile("real", 99)}, 0);
    c.damage();
    const std::string damaged = Stored();
    logs.Clear();
    TestSaveGame& game = LaunchGame();
    EXPECT_EQ(logs.Messages(LogLevel::Warning).front(), "save game modified outside of game");
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "The stored save game was kept as DAMAGED"));
    EXPECT_EQ(game.Active().UserId(), "");
    EXPECT_EQ(game.Active().Data().Score, 0);
    EXPECT_EQ(Stored(), damaged) << "not overwritten by the load";
    const std::string aside = game.DamagedEntryKey(damaged);
    EXPECT_EQ(Engine::Prefs::GetString(aside), damaged);

    game.Save(false);
    EXPECT_NE(Stored(), damaged) << "a deliberate save writes the entry";
    EXPECT_EQ(Engine::Prefs::GetString(aside), damaged) << "the damaged copy survives it";
    Close();
  }
}

// The stored text reads as an XML of one real profile, "real" with score 99.
TEST_F(SaveGameTest, WrongKeyGarbageOrUnparsableEntryIsAFailedLoadThatLosesNothing) {
  const std::vector<std::uint8_t> iv = {9, 8, 7, 6, 5, 4, 3, 2};
  StoreSave({StoredProfile("real", 99)}, 0);
  const std::string realXml = DecryptStored();
  // A wrong key that DES's padding check happens to accept: the text decrypts to garbage.
  const std::string realCipher = SecurePlayerPrefs::Encrypt(realXml, kKey, iv);
  std::string garbageKey;
  for (int i = 0; i < 5000 && garbageKey.empty(); ++i) {
    std::string text;
    const std::string candidate = "wrong-" + std::to_string(i);
    if (SecurePlayerPrefs::TryDecrypt(realCipher, candidate, text)) garbageKey = candidate;
  }
  ASSERT_FALSE(garbageKey.empty());

  struct Case {
    std::string what;
    std::string cipher;
    std::string launchKey;
  };
  const std::vector<Case> cases = {
      {"wrong key", realCipher, "another-key"},
      {"garbage after decryption", realCipher, garbageKey},
      {"not XML", SecurePlayerPrefs::Encrypt("not xml at all", kKey, iv), kKey},
      {"XML without a Root", SecurePlayerPrefs::Encrypt("<Other />", kKey, iv), kKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Prefs::DeleteAll();
    Engine::Prefs::SetStrings({{Hashed(), c.cipher}, {"CHECKSUM" + Hashed(), Engine::Crypto::Md5HexUpper(c.cipher)}});
    logs.Clear();
    TestSaveGame& game = NewSaveGame();
    game.Key = c.launchKey;
    Launch();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "The save game could not be read"));
    EXPECT_FALSE(logs.Contains(LogLevel::Error, c.launchKey)) << "the key is never logged";
    EXPECT_EQ(game.Active().Data().Score, 0) << "defaults in memory";

    game.Save(false);
    const std::string aside = game.DamagedEntryKey(c.cipher);
    ASSERT_EQ(Engine::Prefs::GetString(aside), c.cipher) << "the stored entry is kept whole";
    if (c.cipher == realCipher) {
      std::string text;
      ASSERT_TRUE(SecurePlayerPrefs::TryDecrypt(Engine::Prefs::GetString(aside), kKey, text));
      EXPECT_EQ(text, realXml) << "the real save can still be had with the right key";
    }
    Close();
  }
}

TEST_F(SaveGameTest, EmptySaveKeyKeepsTheSaveInMemoryAndWritesNothing) {
  TestSaveGame& game = NewSaveGame();
  game.Key = "";
  Launch();
  game.Active().Data().Score = 5;
  Step(3.0);
  game.Save(false);
  game.Save(true);
  EXPECT_FALSE(Engine::Prefs::HasKey(Hashed()));
  EXPECT_FALSE(Engine::Prefs::HasKey("KEY_SAVE")) << "nothing in the clear either";
  EXPECT_EQ(logs.Count(LogLevel::Error), 1) << "reported once";
  EXPECT_EQ(game.Active().Data().Score, 5);
  EXPECT_EQ(game.Active().ServerVersion(), 2u) << "the profile itself is kept up to date";
}

TEST_F(SaveGameTest, KilledInTheMiddleOfASaveLeavesThePreviousSaveReadable) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wg_savegame_kill_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  Engine::Prefs::Close();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Engine::Prefs::Open(path);
    TestSaveGame& game = LaunchGame();
    for (int i = 1;; ++i) {
      game.Active().Data().Score = i;
      game.Active().SetEmail(std::string(static_cast<std::size_t>(i % 4000), 'x'));  // saves of changing size
      game.Save(false);
      if (i == 1 && write(ready[1], "1", 1) != 1) _exit(3);
    }
  }
  close(ready[1]);
  // The child's first save, or a child stuck for good (never a hung test).
  pollfd wait{ready[0], POLLIN, 0};
  char byte = 0;
  const bool saved = poll(&wait, 1, 30000) == 1 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (!saved) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "the child never saved";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  ASSERT_TRUE(Engine::Prefs::Open(path));
  logs.Clear();
  TestSaveGame& game = LaunchGame();
  EXPECT_TRUE(logs.entries().empty()) << "no damage found";
  EXPECT_GE(game.Active().Data().Score, 1);
  EXPECT_EQ(game.Active().Email()->size(), static_cast<std::size_t>(game.Active().Data().Score % 4000));
  Close();
  Engine::Prefs::Close();
  Engine::Prefs::OpenInMemory();
  std::filesystem::remove_all(dir);
}

TEST_F(SaveGameTest, SaveToCloudsAddsEntriesSkipsForeignAccountsAndAfterQuitOnlyCallsClouds) {
  TestSaveGame& game = NewSaveGame();
  auto& a = AddCloud("A", std::string("me-at-a"));
  auto& b = AddCloud("B", std::string("me-at-b"));
  Launch();
  EXPECT_EQ(a.initializes, 1);
  EXPECT_EQ(b.initializes, 1);

  game.Save(false);
  EXPECT_EQ(game.Active().ServerVersion(), 1u) << "a local save keeps the version";
  {
    CommitCounter counter;
    game.Save(true);
    EXPECT_EQ(counter.commits, 3) << "once for the save, once per new cloud entry";
  }
  EXPECT_EQ(game.Active().ServerVersion(), 2u);
  ASSERT_EQ(a.saved.size(), 1u);
  ASSERT_EQ(b.saved.size(), 1u);
  TestProfile atA;
  TestProfile atB;
  SaveUtil::DecompressXml(atA, a.saved[0]);
  SaveUtil::DecompressXml(atB, b.saved[0]);
  EXPECT_EQ(atA.Clouds().size(), 1u);
  ASSERT_EQ(atB.Clouds().size(), 2u) << "the second cloud gets both entries";
  EXPECT_EQ(atB.GetCloudUserId("A"), "me-at-a");
  EXPECT_EQ(atB.GetCloudUserId("B"), "me-at-b");
  EXPECT_EQ(DecryptStored().find("me-at-b") != std::string::npos, true) << "the entries are stored locally";

  // A has another account now: the profile is not sent there; B still matches.
  a.Account = std::string("someone-else");
  {
    CommitCounter counter;
    game.Save(true);
    EXPECT_EQ(counter.commits, 1);
  }
  EXPECT_EQ(a.saved.size(), 1u);
  EXPECT_EQ(b.saved.size(), 2u);

  // After the quit notice: the clouds only.
  game.Quit();
  const std::string before = Stored();
  {
    CommitCounter counter;
    game.Save(true);
    EXPECT_EQ(counter.commits, 0);
  }
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(b.saved.size(), 3u);
}

TEST_F(SaveGameTest, AnEntryWithoutAnAccountIsCompletedAndSent) {
  // Stored with no account: the XML form reads it back as the empty text.
  auto p = StoredProfile("", 1);
  p->AddCloudProfile("A", std::nullopt);
  StoreSave({p}, 0);
  TestSaveGame& game = NewSaveGame();
  auto& a = AddCloud("A", std::string("me"));
  Launch();
  ASSERT_EQ(game.Active().GetCloudUserId("A"), "");
  game.Save(true);
  EXPECT_EQ(a.saved.size(), 1u);
  EXPECT_EQ(game.Active().GetCloudUserId("A"), "me");
  EXPECT_EQ(game.Active().Clouds().size(), 1u);
}

TEST_F(SaveGameTest, PlayTimeCountsFromTheLaunchNotFromAnotherSessionsClock) {
  auto p = StoredProfile("", 1);
  p->SetLastSaveGameTime(5000.0f);  // game time of the last session's save
  p->SetTotalPlayTime(100.0);
  StoreSave({p}, 0);
  Step(2.0);
  TestSaveGame& game = LaunchGame();
  Step(10.0);
  game.Save(false);
  EXPECT_NEAR(game.Active().TotalPlayTime(), 110.0, 0.1);
  Step(5.0);
  game.Save(false);
  EXPECT_NEAR(game.Active().TotalPlayTime(), 115.0, 0.1);
  EXPECT_EQ(game.Active().LastSaveDateTime().ToSystem().Ticks, wall.Ticks);
}

TEST_F(SaveGameTest, ASaveIsStampedWithTheNetworkTimeWhileTheNetworkClockExists) {
  StoreSave({StoredProfile("", 1)}, 0);
  TestSaveGame& game = LaunchGame();
  auto clockObject = Engine::SceneObject::Create("UniversalTime");
  UniversalTime& clock = clockObject->AddComponent<UniversalTime>();
  const SystemDateTime network = SystemDateTime::FromParts(2026, 2, 27, 8, 0, 0, 0, IO::DateTimeKind::Utc);
  clock.Sync(network);
  wall = SystemDateTime::FromTicks(wall.Ticks + 86400 * kTicksPerSecond, IO::DateTimeKind::Utc);
  game.Save(false);
  EXPECT_EQ(game.Active().LastSaveDateTime().ToSystem().Ticks, network.Ticks);
}

TEST_F(SaveGameTest, ResetSaveGameIsNotUndoneByTheNextSave) {
  Database& db = MakeDatabase();
  StoreSave({StoredProfile("real", 99)}, 0);
  TestSaveGame& game = NewSaveGame();
  game.Db = &db;
  Launch();
  db.AddCurrency(CurrencyType::Gem, 30);
  ASSERT_EQ(game.Active().Data().Score, 99);
  game.ResetSaveGame();
  EXPECT_EQ(game.Active().Data().Score, 0);
  EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 0u) << "the database starts over too";
  EXPECT_EQ(game.profileChanges, 2);
  game.Save(false);
  TestSaveGame& next = Relaunch();
  EXPECT_EQ(next.Active().UserId(), "");
  EXPECT_EQ(next.Active().Data().Score, 0);
}

TEST_F(SaveGameTest, ActiveIndexThatNamesNoProfileIsRepaired) {
  struct Case {
    const char* what;
    int stored;
    bool firstSlotEmpty;
    int expected;
  };
  const Case cases[] = {
      {"past the end", 5, false, 0},
      {"negative", -1, false, 0},
      {"an empty slot", 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Prefs::DeleteAll();
    std::vector<std::shared_ptr<Profile>> profiles;
    profiles.push_back(c.firstSlotEmpty ? nullptr : StoredProfile("first", 1));
    profiles.push_back(StoredProfile("second", 2));
    StoreSave(profiles, c.stored);
    logs.Clear();
    TestSaveGame& game = LaunchGame();
    EXPECT_EQ(game.ActiveProfileIndex(), c.expected);
    EXPECT_EQ(game.Data()->ActiveProfileIndex(), c.expected);
    EXPECT_EQ(game.profileChanges, 1);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    ASSERT_NE(game.ActiveProfile(), nullptr);
    Close();
  }
}

TEST_F(SaveGameTest, SelectProfileByUserIdFindsTakesOverOrAdds) {
  StoreSave({StoredProfile("alice", 1), StoredProfile("", 2)}, 0);
  TestSaveGame& game = LaunchGame();
  game.SelectProfileByUserId("bob");
  EXPECT_EQ(game.ActiveProfileIndex(), 1) << "the profile without a user id is taken over";
  EXPECT_EQ(game.Active().UserId(), "bob");
  game.SelectProfileByUserId("alice");
  EXPECT_EQ(game.ActiveProfileIndex(), 0);
  game.SelectProfileByUserId("carol");
  EXPECT_EQ(game.ActiveProfileIndex(), 2);
  EXPECT_EQ(game.Active().UserId(), "carol");
  EXPECT_EQ(game.profileChanges, 4);

  game.ReplaceProfile(7, StoredProfile("ignored", 0));
  EXPECT_EQ(game.Data()->Profiles().size(), 3u);
  game.ReplaceActiveProfile(StoredProfile("dave", 4));
  EXPECT_EQ(game.Active().UserId(), "dave");
  EXPECT_EQ(game.profileChanges, 4) << "replacing does not change the active index";
}

}  // namespace
}  // namespace Tarvo::Framework::IO
