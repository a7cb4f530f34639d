#include "engine/platform/Files.h"

#include <gtest/gtest.h>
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
