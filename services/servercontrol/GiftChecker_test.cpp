/*
 * Tests GiftChecker over real HTTP against a loopback server that plays the gift service. A test
 * fills replies, Place builds a checker on a launched save game, and stepping frames lets its
 * start hook send the first request. The server takes one scripted reply per request, in order,
 * and counts the hits. Its handler runs beside the test, hence the mutex and the atomic release
 * flag.
 */
#include "services/servercontrol/GiftChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/testing/HttpTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Http.h"
#include "savegame/testing/SaveGameFixture.h"
#include "services/ServicesReset.h"

namespace Tarvo::ServerControl {
namespace {

using Engine::LogLevel;
using Tarvo::Framework::Testing::LoopbackServer;
using Tarvo::Framework::Testing::PumpUntil;

constexpr const char* kUserId = "4711";
constexpr const char* kShared = "shared-text";

class GiftCheckerTest : public Tarvo::Framework::Testing::SaveGameFixture {
 protected:
  void SetUp() override {
    SaveGameFixture::SetUp();
    ResetServicesForTests();
    // Answers the scripted replies in turn, but only to the right id and hash.
    server.server.Post("/gift", [this](const httplib::Request& request, httplib::Response& response) {
      // Stands when the script has run out: status 200 with an empty body, which the checker
      // ignores.
      Reply reply{200, ""};
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Counted before the id and hash are checked, so refused requests show up in hits as well.
        ++hits;
        if (!replies.empty()) {
          reply = replies.front();
          replies.erase(replies.begin());
        }
      }
      const std::string id = request.get_param_value("userid");
      if (id != kUserId || request.get_param_value("hash") != Engine::Crypto::Md5Hex(id + kShared)) {
        // A wrong id or hash reaches the checker as an error, so the tests that expect a gift also
        // prove the hash: here the MD5 of "4711shared-text".
        response.status = 403;
        return;
      }
      // 300 rounds of 10 ms make the 3 s limit. The lock is already given back, so another request
      // can take its reply while this one is held.
      for (int i = 0; i < 300 && reply.status == 0 && !release; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      response.status = reply.status == 0 ? 200 : reply.status;
      response.set_content(reply.body, "text/plain");
    });
    server.Start();
  }
  void TearDown() override {
    // Set before the server stops, so that a held handler leaves its loop instead of sleeping out
    // its 3 s.
    release = true;
    server.Stop();
    Engine::Http::Shutdown();
    ResetServicesForTests();
    SaveGameFixture::TearDown();
  }

  struct Reply {
    int status;  // 0: answers only when released or after 3 s
    std::string body;
  };

  // A launched save game whose active profile has the id, and the checker (started next frame).
  GiftChecker& Place(const std::string& userId = kUserId, bool withSave = true) {
    if (withSave) {
      auto& game = NewSaveGame();
      Launch();
      game.ActiveProfile()->SetUserId(userId);
      save = &game;
    }
    auto object = Engine::SceneObject::Create("Gifts");
    // The object stays inactive until the save game, address and shared text are set, so the check
    // made by Start finds all three.
    object->SetActive(false);
    GiftChecker& checker = object->AddComponent<GiftChecker>();
    checker.SaveGame = save;
    checker.Url = server.Url("/gift");
    checker.MD5 = kShared;
    object->SetActive(true);
    return checker;
  }

  bool Settle(GiftChecker& checker) {
    // Without this frame IsChecking would still be false because nothing had begun, and the wait
    // would end at once.
    Step();  // the start hook
    return PumpUntil(*this, [&] { return !checker.IsChecking(); });
  }

  LoopbackServer server;
  std::mutex mutex;
  std::vector<Reply> replies;
  std::atomic<bool> release{false};
  int hits = 0;
  Engine::Ref<Tarvo::Framework::IO::SaveGame> save;
};

TEST_F(GiftCheckerTest, Replies) {
  struct Case {
    const char* name;
    std::vector<Reply> replies;
    int giftId;
    std::optional<std::vector<int>> gifts;
    const char* log;  // at information level; nullptr: nothing
  };
  const Case cases[] = {
      {"gift with an empty piece", {{200, "success|5|1||2"}}, 5, std::vector<int>{1, 2}, nullptr},
      {"too few pieces", {{200, "success|5"}}, 0, std::nullopt, "invalid gift result format : success|5"},
      {"id not a number keeps the id", {{200, "success|5|1"}, {200, "success|x|1"}}, 5, std::nullopt, nullptr},
      {"value not a number", {{200, "success|5|a|7"}}, 5, std::vector<int>{0, 7}, nullptr},
      {"a longer word starting with success", {{200, "successful|9|3"}}, 9, std::vector<int>{3}, nullptr},
      {"no success", {{200, "nothing today"}}, 0, std::nullopt, "nothing today"},
      {"an error", {{500, "down"}}, 0, std::nullopt, "500"},
      {"an empty body", {{200, ""}}, 0, std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    replies = c.replies;
    logs.Clear();
    GiftChecker& checker = Place();
    ASSERT_TRUE(Settle(checker)) << c.name;
    // Begins at 1 because the check made by Start has used up the first reply; each further one
    // needs its own Check.
    for (std::size_t i = 1; i < c.replies.size(); ++i) {
      checker.Check();
      ASSERT_TRUE(PumpUntil(*this, [&] { return !checker.IsChecking(); })) << c.name;
    }
    EXPECT_EQ(checker.GiftId(), c.giftId) << c.name;
    EXPECT_EQ(checker.Gifts(), c.gifts) << c.name;
    if (c.log != nullptr) {
      EXPECT_TRUE(logs.Contains(LogLevel::Info, c.log)) << c.name;
    } else {
      EXPECT_EQ(logs.Count(LogLevel::Info), 0) << c.name;
    }
    EXPECT_EQ(logs.Count(LogLevel::Error), 0) << c.name;
    // The checker has to go before the next case: while it is the instance, the next one, also at
    // the root, would destroy its own object.
    Engine::Destroy(checker.gameObject());
    Close();
  }
}

TEST_F(GiftCheckerTest, NoRequestWithoutSaveGameIdOrAddress) {
  GiftChecker& noSave = Place(kUserId, false);
  Step();
  EXPECT_FALSE(noSave.IsChecking());
  Engine::Destroy(noSave.gameObject());
  Step();

  GiftChecker& noId = Place("");
  Step();
  EXPECT_FALSE(noId.IsChecking());
  // The id is now supplied and the address removed, so the empty Url is the only reason left for
  // sending nothing.
  noId.Url.clear();
  save->ActiveProfile()->SetUserId(kUserId);
  noId.Check();
  EXPECT_FALSE(noId.IsChecking());
  // A request sent by mistake gets a few frames to reach the server before the hits are counted.
  StepFrames(3);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(logs.Count(LogLevel::Info), 0);
}

TEST_F(GiftCheckerTest, OneRequestAtATimeAndAHungServiceEndsAtTheTimeOut) {
  GiftChecker::SetRequestTimeout(0.3);
  // Status 0 holds the first reply for up to 3 s, well past the time-out of 0.3 s; the second is
  // answered at once.
  replies = {{0, "success|1|1"}, {200, "success|2|4"}};
  GiftChecker& checker = Place();
  Step();
  EXPECT_TRUE(checker.IsChecking());
  // Both calls fall within the open request and must send nothing. The final count of 2 hits
  // covers only the first check and the one after the time-out.
  checker.Check();
  checker.Check();
  ASSERT_TRUE(PumpUntil(*this, [&] { return !checker.IsChecking(); }));
  EXPECT_EQ(checker.GiftId(), 0) << "the hung reply never counted";
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Request timeout")) << "time-out logged";

  checker.Check();
  ASSERT_TRUE(PumpUntil(*this, [&] { return !checker.IsChecking(); }));
  EXPECT_EQ(checker.GiftId(), 2) << "the flag was cleared, so a later check ran";
  EXPECT_EQ(hits, 2);
}

TEST_F(GiftCheckerTest, SwitchingTheObjectOffEndsTheCheck) {
  replies = {{0, "success|1|1"}};
  GiftChecker& checker = Place();
  Step();
  ASSERT_TRUE(checker.IsChecking());
  checker.gameObject().SetActive(false);
  // Tested without another frame: the flag must be down as soon as SetActive returns, though the
  // server still holds its reply.
  EXPECT_FALSE(checker.IsChecking());
}

TEST_F(GiftCheckerTest, TheFirstIsTheInstance) {
  auto first = Engine::SceneObject::Create("first");
  GiftChecker& a = first->AddComponent<GiftChecker>();
  auto parent = Engine::SceneObject::Create("parent");
  auto child = Engine::SceneObject::Create("child", parent.Get());
  child->AddComponent<GiftChecker>();
  auto second = Engine::SceneObject::Create("second");
  second->AddComponent<GiftChecker>();
  Step();
  EXPECT_EQ(GiftChecker::Instance(), &a);
  EXPECT_TRUE(child) << "a later one under a parent stays";
  EXPECT_FALSE(second) << "a later one at the root destroys its object";
  Engine::Destroy(first.Get());
  Step();
  // The child's checker is still there but does not move up, since the instance is assigned only
  // in Awake.
  EXPECT_EQ(GiftChecker::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarvo::ServerControl
