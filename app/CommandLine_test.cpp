#include "app/CommandLine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"

namespace {

CommandLine Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv = {"wordgame"};
  argv.insert(argv.end(), args.begin(), args.end());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine line = Parse({"--headless", "--frames", "5", "--data-dir", "/d"});
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_EQ(line.display(), CommandLine::Display::Headless);
  EXPECT_EQ(line.frames, 5);
  EXPECT_FALSE(line.paced());
  EXPECT_EQ(line.dataDir, "/d");
  line = Parse({"--screenshot", "shot.png", "--data-dir=/tmp/x", "--frames=2"});
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_EQ(line.display(), CommandLine::Display::Offscreen);
  EXPECT_EQ(line.screenshot, "shot.png");
  EXPECT_EQ(line.dataDir, "/tmp/x");
  EXPECT_EQ(line.frames, 2);
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_EQ(Parse({}).display(), CommandLine::Display::Window);
}

// Without a frame count a headless run lasts until it is ended: paced at the
// frame rate, not spinning the processor.
TEST(CommandLineTest, HeadlessWithoutFramesIsPaced) {
  EXPECT_TRUE(Parse({"--headless"}).paced());
  EXPECT_FALSE(Parse({"--headless", "--frames", "0"}).paced());
}

TEST(CommandLineTest, RefusalNamesTheArgument) {
  const struct {
    std::initializer_list<const char*> args;
    std::vector<std::string> named;
  } cases[] = {
      {{"--bogus"}, {"--bogus"}},
      {{"-x"}, {"-x"}},
      {{"--headless=yes"}, {"--headless=yes"}},
      {{"--frames"}, {"--frames"}},
      {{"--frames", "-1"}, {"--frames", "-1"}},
      {{"--frames", "7x"}, {"--frames", "7x"}},
      {{"--data-dir="}, {"--data-dir="}},
      {{"--frames="}, {"--frames="}},
      {{"--data-dir", ""}, {"--data-dir"}},
      // The option's value is itself an option: refused, never read as a file name.
      {{"--screenshot", "--data-dir=/tmp/x"}, {"--screenshot", "--data-dir=/tmp/x"}},
      {{"--data-dir", "--headless"}, {"--data-dir", "--headless"}},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    ASSERT_FALSE(line.error.empty()) << *c.args.begin();
    for (const auto& name : c.named) EXPECT_NE(line.error.find(name), std::string::npos) << line.error;
  }
}

// The game itself, run as a user runs it (no display; stdin at the null device).
class GameRunTest : public ::testing::Test {
 protected:
  struct Result {
    int code = -1;
    std::string out;
    std::string err;
  };

  Result Run(const std::vector<std::string>& args, const std::string& xdgDataHome = {}) {
    const std::string out = folder / "stdout", err = folder / "stderr";
    const pid_t child = fork();
    if (child == 0) {
      if (!xdgDataHome.empty()) setenv("XDG_DATA_HOME", xdgDataHome.c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      const int in = open("/dev/null", O_RDONLY);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
      std::vector<char*> argv = {const_cast<char*>(WG_GAME)};
      for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(WG_GAME, argv.data());
      _exit(127);
    }
    Result result;
    int status = 0;
    waitpid(child, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Engine::Files::ReadText(out).value_or("");
    result.err = Engine::Files::ReadText(err).value_or("");
    return result;
  }

  Engine::Testing::TempFolder folder;
};

TEST_F(GameRunTest, HelpPrintsTheUsageOnStandardOutput) {
  const Result run = Run({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, kUsage);
  EXPECT_EQ(run.err, "");
}

TEST_F(GameRunTest, BadLineExitsTwoNamingTheArgument) {
  const Result run = Run({"--headless", "--bogus"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("--bogus"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(kUsage), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(GameRunTest, DataFolderThatCannotBeOneExitsTwoNamingIt) {
  std::ofstream(folder / "file") << "x";
  for (const std::string& path : {std::string("/dev/null"), folder / "file", folder / "file/sub",
                                  std::string("/proc/no-such-process/data")}) {
    const Result run = Run({"--headless", "--frames", "1", "--data-dir", path});
    EXPECT_EQ(run.code, 2) << path << ": " << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  }
  EXPECT_EQ(Engine::Files::ReadText(folder / "file"), "x");
}

TEST_F(GameRunTest, HeadlessRunMakesAPrivateDataFolder) {
  const std::string data = folder / "fresh/data";
  const Result run = Run({"--headless", "--frames", "2", "--data-dir=" + data});
  EXPECT_EQ(run.code, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(stat(data.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// What a crashed run left in the data folder goes at the next start, also in the
// default folder and when the run writes nothing.
TEST_F(GameRunTest, StartRemovesTheTemporaryFilesOfDeadRuns) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string xdg = folder / "xdg";
  const std::string data = xdg + "/wordgame";
  ASSERT_TRUE(Engine::Files::CreateDirectories(data));
  std::ofstream(data + "/prefs.db.tmp-" + dead + "-0") << "left";
  std::ofstream(data + "/prefs.db") << "";
  const Result run = Run({"--headless", "--frames", "1"}, xdg);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(Engine::Files::Exists(data + "/prefs.db.tmp-" + dead + "-0"));
  EXPECT_TRUE(Engine::Files::Exists(data + "/prefs.db"));
}

// No display: the window cannot open, the game runs headless and ends cleanly,
// also under the leak checker of the sanitizer build.
TEST_F(GameRunTest, RunWithoutADisplayExitsZero) {
  const Result run = Run({"--frames", "3", "--data-dir", folder / "data"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
}

}  // namespace
