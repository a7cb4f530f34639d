#include "core/web/Scoreboard.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/helpers/Utility.h"
#include "core/testing/CoreTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework {
namespace {

// A game's scoreboard: its secret and addresses are settings.
class TestScoreboard : public Scoreboard {
 public:
  std::string Secret = "s3cret";
  std::string PostAddress, GetAddress;

 protected:
  std::string Security() const override { return Secret; }
  std::string PostUrl() const override { return PostAddress; }
  std::string GetUrl() const override { return GetAddress; }
};

class ScoreboardTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        bodies.push_back(req.path + "?" + req.body);
      }
      res.set_content(req.path == "/get" ? "1 ali 120" : "ok", "text/plain");
    };
    server.server.Post("/post", handler);
    server.server.Post("/get", handler);
    server.server.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("down", "text/plain");
    });
    server.Start();
    auto object = Engine::SceneObject::Create("Scores");
    board = &object->AddComponent<TestScoreboard>();
    board->PostAddress = server.Url("/post");
    board->GetAddress = server.Url("/get");
    board->PostCompleted.Add([this](Scoreboard*, const Engine::EventArgs&) { events.push_back("PostCompleted"); });
    board->GetCompleted.Add([this](Scoreboard*, const Engine::EventArgs&) { events.push_back("GetCompleted"); });
    board->GetError.Add([this](Scoreboard*, const Engine::EventArgs&) { events.push_back("GetError:" + board->Error()); });
  }
  void TearDown() override {
    server.Stop();
    CoreFixture::TearDown();
  }
  bool Wait(const std::string& event) {
    return Testing::PumpUntil(*this, [&] {
      for (const auto& e : events)
        if (e.rfind(event, 0) == 0) return true;
      return false;
    });
  }

  Testing::LoopbackServer server;
  TestScoreboard* board = nullptr;
  std::mutex mutex;
  std::vector<std::string> bodies;
  std::vector<std::string> events;
};

TEST_F(ScoreboardTest, PostsTheFieldsInOrderThenTheHashOfTheHashedValuesAndTheSecret) {
  const std::string hash = Utility::GenerateMD5("abc120s3cret");
  std::string lower;
  for (char c : hash) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  board->Post({{"name", "abc", true}, {"score", "120", true}, {"level", "3", false}});
  EXPECT_TRUE(board->IsBusy());
  ASSERT_TRUE(Wait("PostCompleted"));
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "/post?name=abc&score=120&level=3&hash=" + lower);
  EXPECT_EQ(board->PostResult(), "ok");
  EXPECT_EQ(board->Error(), "");
  EXPECT_FALSE(board->IsBusy());
  EXPECT_EQ(events, (std::vector<std::string>{"PostCompleted"}));
  for (const auto& entry : logs.entries()) EXPECT_EQ(entry.message.find("s3cret"), std::string::npos);
}

TEST_F(ScoreboardTest, HashesTheSecretAloneWithoutHashedFields) {
  EXPECT_EQ(Scoreboard::HashOf({{"level", "3", false}}, "s3cret"), Scoreboard::HashOf({}, "s3cret"));
  EXPECT_EQ(Scoreboard::HashOf({}, "abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(ScoreboardTest, GetsTheLimitAndIdAndDropsACallWhileBusy) {
  board->Get("x");
  board->Get("y");
  board->Post({});
  ASSERT_TRUE(Wait("GetCompleted"));
  Step();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "/get?limit=10&id=x");
  EXPECT_EQ(board->GetResult(), "1 ali 120");
  EXPECT_EQ(events, (std::vector<std::string>{"GetCompleted"}));
}

TEST_F(ScoreboardTest, AFailedPostRaisesGetErrorThenPostCompletedAndKeepsTheReply) {
  board->PostAddress = server.Url("/broken");
  board->Post({{"name", "abc", true}});
  ASSERT_TRUE(Wait("PostCompleted"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].rfind("GetError:", 0), 0u);
  EXPECT_NE(events[0], "GetError:");
  EXPECT_EQ(events[1], "PostCompleted");
  EXPECT_EQ(board->PostResult(), "down");

  events.clear();
  board->GetAddress = Testing::UnreachableUrl();
  board->Get("x");
  ASSERT_TRUE(Wait("GetCompleted"));
  EXPECT_FALSE(board->Error().empty());
  EXPECT_EQ(events.back(), "GetCompleted");
  for (const auto& entry : logs.entries()) EXPECT_EQ(entry.message.find("s3cret"), std::string::npos);
}

}  // namespace
}  // namespace Tarvo::Framework
