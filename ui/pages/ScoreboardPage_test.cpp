#include "ui/pages/ScoreboardPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "core/testing/HttpTestSupport.h"
#include "engine/core/SceneObject.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

class LoopbackBoard : public Tarvo::Framework::Scoreboard {
 public:
  std::string GetAddress, PostAddress;

 protected:
  std::string Security() const override { return "secret"; }
  std::string PostUrl() const override { return PostAddress; }
  std::string GetUrl() const override { return GetAddress; }
};

// Records what the page was told, in order.
class RecordingScoreboardPage : public Testing::Recorded<ScoreboardPage> {
 public:
  std::string List = "(empty)";

 protected:
  void EnablePage(bool enable) override { Note(enable ? "Enable" : "Disable"); }
  void UpdateList(const std::string& data) override {
    List = data;
    Note("List:" + data);
  }
  std::string Id() const override { return "weekly"; }
  std::optional<std::vector<Tarvo::Framework::Scoreboard::Field>> GetPostFields() override {
    return std::vector<Tarvo::Framework::Scoreboard::Field>{{"score", "120", true}};
  }
  void ShowError(const std::string& error) override { Note("Error:" + error); }
};

class ScoreboardPageTest : public Testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    server.server.Post("/get", [this](const httplib::Request&, httplib::Response& res) {
      ++fetches;
      if (failing) {
        res.status = 500;
        res.set_content("down", "text/plain");
        return;
      }
      res.set_content("1 ali 120", "text/plain");
    });
    server.Start();
  }
  void TearDown() override {
    server.Stop();
    MenuFixture::TearDown();
  }
  bool WaitFor(const std::string& entry) {
    return Framework::Testing::PumpUntil(*this, [&] { return std::find(journal.begin(), journal.end(), entry) != journal.end(); });
  }

  Framework::Testing::LoopbackServer server;
  std::atomic<int> fetches{0};
  std::atomic<bool> failing{false};
};

TEST_F(ScoreboardPageTest, FetchesOnceAcrossShowsAndKeepsTheListOnAFailure) {
  MenuManager& menu = NewMenu();
  auto& page = NewPage<RecordingScoreboardPage>("Scores");
  auto& other = NewPage<Testing::TestPage>("Other");
  auto board = Engine::SceneObject::Create("Board");
  auto& client = board->AddComponent<LoopbackBoard>();
  client.GetAddress = server.Url("/get");
  page.Scoreboard = &client;
  auto loading = Engine::SceneObject::Create("Loading", &page.gameObject());
  page.LoadingIndicator = loading.Get();
  Start();
  menu.Show(&page);
  Step();
  EXPECT_TRUE(loading->ActiveSelf()) << "loading while the fetch runs";
  ASSERT_TRUE(WaitFor("Scores.List:1 ali 120"));
  EXPECT_FALSE(loading->ActiveSelf());
  menu.Show(&other);
  Step();
  menu.Back();
  Step();
  Step();
  EXPECT_EQ(fetches.load(), 1) << "shown twice, fetched once";

  failing = true;
  journal.clear();
  page.Get();
  ASSERT_TRUE(Framework::Testing::PumpUntil(*this, [&] {
    return std::any_of(journal.begin(), journal.end(), [](const std::string& e) { return e.rfind("Scores.Error:", 0) == 0; });
  }));
  Step();
  EXPECT_EQ(page.List, "1 ali 120") << "the list stays as it was";
  EXPECT_EQ(journal.front(), "Scores.Disable");
  EXPECT_EQ(journal[1], "Scores.Enable");
  EXPECT_EQ(journal[2].rfind("Scores.Error:", 0), 0u);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
