#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/testsupport/TempFolder.h"

namespace Engine {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { Files::ResetForTests(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  Testing::TempFolder folder;
};

TEST_F(FilesTest, ReplaceWritesAndReplacesWholeFiles) {
  std::string path = folder / "Settings.xml";
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("first")));
  EXPECT_EQ(Files::ReadText(path), "first");
  std::vector<std::uint8_t> bytes = {0, 1, 2, 0, 255};
  ASSERT_TRUE(Files::ReplaceAtomically(path, bytes));
  EXPECT_EQ(Files::ReadAll(path), bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"Settings.xml"});  // no temporary file left
}

TEST_F(FilesTest, FailureBetweenWriteAndRenameLeavesOldFileWhole) {
  std::string path = folder / "save.dat";
  std::string old(100000, 'o');
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view(old)));
  std::string seenTemp;
  Files::SetBeforeRenameHookForTests([&](const std::string& temp) {
    seenTemp = temp;
    // The new content is complete in the temporary file at this point.
    EXPECT_EQ(Files::ReadText(temp), std::string(50, 'n'));
    return false;
  });
  EXPECT_FALSE(Files::ReplaceAtomically(path, std::string_view(std::string(50, 'n'))));
  EXPECT_FALSE(seenTemp.empty());
  EXPECT_EQ(Files::ReadText(path), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
}

// A temporary file left by a killed run (the same process id comes round again)
// is stepped over, not a reason to fail the save.
TEST_F(FilesTest, StaleTemporaryFilesDoNotBlockAReplace) {
  std::string path = folder / "save.dat";
  std::string probe;
  int fd = Files::CreateUnique(path + ".tmp-", probe);
  ASSERT_GE(fd, 0);
  close(fd);
  std::filesystem::remove(probe);
  // The next names the counter gives, taken by stale files.
  std::size_t dash = probe.rfind('-');
  unsigned next = static_cast<unsigned>(std::stoul(probe.substr(dash + 1))) + 1;
  for (unsigned n = next; n < next + 20; ++n) std::ofstream(probe.substr(0, dash + 1) + std::to_string(n)) << "stale";
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("saved")));
  EXPECT_EQ(Files::ReadText(path), "saved");
  EXPECT_EQ(Entries().size(), 21u);  // the stale files stay; nothing else is left
}

TEST_F(FilesTest, ReplaceIntoMissingFolderFailsAndReportsIt) {
  EXPECT_FALSE(Files::ReplaceAtomically(folder / "missing/x.txt", std::string_view("x")));
}

TEST_F(FilesTest, ReadsReportMissingFilesAsEmpty) {
  EXPECT_FALSE(Files::ReadAll(folder / "none").has_value());
  EXPECT_FALSE(Files::ReadText(folder.Path()).has_value());  // a folder is not a file
}

TEST_F(FilesTest, ReadTextDropsByteOrderMark) {
  std::string path = folder / "bom.txt";
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("\xEF\xBB\xBFsalam")));
  EXPECT_EQ(Files::ReadText(path), "salam");
  EXPECT_EQ(Files::ReadAll(path)->size(), 8u);
}

TEST_F(FilesTest, DataFolderFollowsXdgAndOverride) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string saved = oldXdg != nullptr ? oldXdg : "";
  setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  Files::ResetForTests();
  Files::SetAppId("testgame");
  EXPECT_EQ(Files::DataFolder(), folder / "testgame");
  EXPECT_TRUE(Files::IsDirectory(folder / "testgame"));
  Files::SetDataFolder(folder / "custom/");
  EXPECT_EQ(Files::DataFolder(), folder / "custom");
  EXPECT_TRUE(Files::IsDirectory(folder / "custom"));
  if (oldXdg != nullptr) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, DirectoryHelpers) {
  std::string nested = folder / "a/b/c";
  EXPECT_TRUE(Files::CreateDirectories(nested));
  EXPECT_TRUE(Files::IsDirectory(nested));
  EXPECT_FALSE(Files::IsFile(nested));
  EXPECT_TRUE(Files::Delete(nested));
  EXPECT_FALSE(Files::Exists(nested));
  EXPECT_TRUE(Files::Delete(nested));  // already gone counts as done
}

TEST_F(FilesTest, WriteAllWritesEveryByteOrSaysItCannot) {
  std::string created;
  int fd = Files::CreateUnique(folder / "part-", created);
  ASSERT_GE(fd, 0);
  const std::vector<std::uint8_t> bytes(200000, 0x5A);  // more than one write may take
  EXPECT_TRUE(Files::WriteAll(fd, bytes.data(), bytes.size()));
  ::close(fd);
  EXPECT_EQ(Files::ReadAll(created), bytes);
  EXPECT_FALSE(Files::WriteAll(-1, bytes.data(), 1));
  EXPECT_EQ(errno, EBADF);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(FilesTest, TemporaryFilesArePrivateAndReplacedFilesKeepTheirMode) {
  std::string temp;
  const int fd = Files::CreateUnique(folder / "x.tmp-", temp);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(ModeOf(temp), 0600u);
  const std::string path = folder / "shared.txt";
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("one")));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666u & ~mask);  // a new file: as a plain create makes it
  for (mode_t mode : {0640u, 0604u, 0755u}) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("two")));
    EXPECT_EQ(ModeOf(path), mode);
  }
}

// A process id that is no longer running.
pid_t DeadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(FilesTest, DataFolderIsPrivateAndLosesTheLeftoversOfDeadRuns) {
  const std::string data = folder / "data";
  Files::SetDataFolder(folder / "new/data");
  EXPECT_EQ(Files::DataFolder(), folder / "new/data");
  EXPECT_EQ(ModeOf(folder / "new/data"), 0700u);

  ASSERT_TRUE(Files::CreateDirectories(data + "/saves"));
  const std::string dead = std::to_string(DeadProcess());
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> gone = {"prefs.db.tmp-" + dead + "-0", "saves/slot.xml.tmp-" + dead + "-17"};
  const std::vector<std::string> kept = {"prefs.db", "save.xml.tmp-" + alive + "-3", "notes.tmp-" + dead,
                                         "notes.tmp-x-1", "plain.tmp-" + dead + "-1.txt"};
  for (const auto& name : gone) std::ofstream(data + "/" + name) << "left";
  for (const auto& name : kept) std::ofstream(data + "/" + name) << "kept";
  Files::SetDataFolder(data);
  EXPECT_EQ(Files::DataFolder(), data);
  for (const auto& name : gone) EXPECT_FALSE(Files::Exists(data + "/" + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(Files::Exists(data + "/" + name)) << name;
}

// Any folder a run writes into loses what dead runs left there (not only the data
// folder), once, and without looking into its sub-folders.
TEST_F(FilesTest, AFolderWrittenIntoLosesTheLeftoversOfDeadRuns) {
  const std::string saves = folder / "elsewhere";
  ASSERT_TRUE(Files::CreateDirectories(saves + "/sub"));
  const std::string dead = std::to_string(DeadProcess());
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> gone = {"shot.png.tmp-" + dead + "-0", "other.xml.tmp-" + dead + "-4"};
  const std::vector<std::string> kept = {"shot.png.tmp-" + alive + "-1", "sub/deep.xml.tmp-" + dead + "-0",
                                         "notes.tmp-" + dead, "plain.tmp-" + dead + "-1.txt"};
  for (const auto& name : gone) std::ofstream(saves + "/" + name) << "left";
  for (const auto& name : kept) std::ofstream(saves + "/" + name) << "kept";
  ASSERT_TRUE(Files::ReplaceAtomically(saves + "/shot.png", std::string_view("picture")));
  for (const auto& name : gone) EXPECT_FALSE(Files::Exists(saves + "/" + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(Files::Exists(saves + "/" + name)) << name;
  EXPECT_EQ(Files::ReadText(saves + "/shot.png"), "picture");
}

TEST_F(FilesTest, DataFolderThatCannotBeOneIsAnError) {
  std::ofstream(folder / "file") << "x";
  for (const std::string& path : {std::string("/dev/null"), folder / "file", folder / "file/sub"}) {
    Files::SetDataFolder(path);
    std::string error;
    EXPECT_FALSE(Files::PrepareDataFolder(&error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  Files::SetDataFolder(folder / "fine");
  std::string error;
  EXPECT_TRUE(Files::PrepareDataFolder(&error)) << error;
}

TEST(FilesParentFolder, NamesTheFolderToSyncAfterARename) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"save.dat", "."},  // a bare name lives in the working folder
      {"/save.dat", "/"},
      {"/data/app/save.dat", "/data/app"},
      {"rel/save.dat", "rel"},
  };
  for (const auto& c : cases) EXPECT_EQ(Files::ParentFolder(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace Engine
