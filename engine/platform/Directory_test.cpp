#include "engine/platform/Directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("dir_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    fs::create_directories(root / ".hidden_dir");
    for (const char* name : {"a.txt", "photo.PNG", "b.png", "README", ".secret.png"}) Touch(name, "x");
  }
  void TearDown() override {
    Directory::SetFailHookForTests(nullptr);
    fs::remove_all(root);
  }
  void Touch(const std::string& name, const std::string& content) { std::ofstream(root / name) << content; }
  static std::vector<std::string> Names(const DirectoryListing& l) {
    std::vector<std::string> out;
    for (const auto& e : l.Entries) out.push_back(e.Name);
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path root;
};

TEST(DirectoryPattern, MatchesWithoutCaseAndStarDotStarTakesEverything) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"photo.PNG", "*.png", true},   {"photo.png", "*.PNG", true},  {"photo.png", "*.jpg", false},
      {"README", "*.*", true},        {"README", "*", true},         {"a.b.c", "*.c", true},
      {"x.mp3", "?.mp3", true},       {"xy.mp3", "?.mp3", false},    {"song.mp3.txt", "*.mp3", false},
      {"", "*.png", false},           {"a", "", false},              {"aaaaaaaaab", "*a*a*b", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Directory::MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(DirectoryTest, ListsOneLevelWithHiddenAsALeadingDot) {
  const auto dirs = Directory::GetDirectories(root.string());
  ASSERT_TRUE(dirs.Ok()) << dirs.Error;
  EXPECT_EQ(Names(dirs), (std::vector<std::string>{".hidden_dir", "sub"}));
  for (const auto& e : dirs.Entries) {
    EXPECT_TRUE(e.Attributes.Directory);
    EXPECT_EQ(e.Attributes.Hidden, e.Name[0] == '.');
    EXPECT_FALSE(e.Attributes.System || e.Attributes.Encrypted);
    EXPECT_EQ(e.Path, (root / e.Name).string());
  }
  EXPECT_EQ(Names(Directory::GetFiles(root.string(), "*.png")), (std::vector<std::string>{".secret.png", "b.png", "photo.PNG"}));
  EXPECT_EQ(Names(Directory::GetFiles(root.string(), "*.*")).size(), 5u);
}

TEST_F(DirectoryTest, FailuresKeepWhatWasReadAndSayWhy) {
  const auto missing = Directory::GetFiles((root / "nope").string(), "*.*");
  EXPECT_FALSE(missing.Ok());
  EXPECT_TRUE(missing.Entries.empty());
  Directory::SetFailHookForTests([](const std::string&, std::size_t read) -> std::optional<std::string> {
    if (read == 4) return std::string("device gone");
    return std::nullopt;
  });
  const auto part = Directory::GetFiles(root.string(), "*.*");
  EXPECT_EQ(part.Error, "device gone");
  EXPECT_FALSE(part.Entries.empty());
  EXPECT_LE(part.Entries.size(), 4u);
}

TEST_F(DirectoryTest, LinksAreMarkedAndTailReadsTheLastBytes) {
  fs::create_directory_symlink(root, root / "loop");
  const auto dirs = Directory::GetDirectories(root.string());
  auto loop = std::find_if(dirs.Entries.begin(), dirs.Entries.end(), [](auto& e) { return e.Name == "loop"; });
  ASSERT_NE(loop, dirs.Entries.end());
  EXPECT_TRUE(loop->Attributes.SymbolicLink);
  EXPECT_TRUE(loop->Attributes.Directory);

  Touch("tail.bin", "0123456789");
  const std::string tail = (root / "tail.bin").string();
  EXPECT_EQ(Directory::ReadTail(tail, 3), (Bytes{'7', '8', '9'}));
  EXPECT_EQ(Directory::ReadTail(tail, 100)->size(), 10u);
  EXPECT_FALSE(Directory::ReadTail((root / "none").string(), 3));
}

TEST(DirectoryPaths, ParentJoinAndNames) {
  EXPECT_EQ(Directory::Parent("/storage/emulated/0"), "/storage/emulated");
  EXPECT_EQ(Directory::Parent("/storage"), "/");
  EXPECT_EQ(Directory::Parent("/"), std::nullopt);
  EXPECT_EQ(Directory::Parent(""), std::nullopt);
  EXPECT_EQ(Directory::Join("/", "a"), "/a");
  EXPECT_EQ(Directory::FileNameWithoutExtension("/x/photo.PNG"), "photo");
  EXPECT_EQ(Directory::Extension("/x/photo.PNG"), ".PNG");
  EXPECT_EQ(Directory::Extension("/x.d/README"), "");
}

TEST(DirectoryMusic, FollowsUserDirsElseHomeMusic) {
  const auto base = fs::path(::testing::TempDir()) / ("xdg_" + std::to_string(::getpid()));
  fs::create_directories(base);
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  EXPECT_EQ(Directory::MusicFolder(), "/home/player/Music");
  std::ofstream(base / "user-dirs.dirs") << "# comment\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n";
  EXPECT_EQ(Directory::MusicFolder(), "/home/player/Musik");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", savedHome.c_str(), 1);
  fs::remove_all(base);
}

}  // namespace
}  // namespace Engine
