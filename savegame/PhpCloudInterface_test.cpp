#include "savegame/PhpCloudInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/plugins/SettingsManager.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Http.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Storage.h"
#include "savegame/testing/SaveGameFixture.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::LogLevel;
using Tarvo::Framework::Testing::LoopbackServer;
using Tarvo::Framework::Testing::PumpUntil;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kSecret = "s3cret";
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

// The subclass the game would write: its secret is a setting, with no default here.
class TestPhpCloud final : public PhpCloudInterface {
 public:
  int disables = 0;
  void Disable() override { ++disables; }

 protected:
  std::string MD5() const override { return Tarvo::Plugins::SettingsManager::Instance()->GetString("PHP_SECRET", ""); }
};

std::string Decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The fields of a url-encoded body, in their order.
Fields Parse(const std::string& body) {
  Fields fields;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    fields.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

class PhpCloudTest : public Tarvo::Framework::Testing::SaveGameFixture {
 protected:
  void SetUp() override {
    SaveGameFixture::SetUp();
    PhpCloudInterface::ResetForTests();
    Tarvo::Plugins::SettingsManager::Instance()->Set("PHP_SECRET", kSecret);
    Engine::Prefs::SetString(Engine::DesktopJavaBridge::AndroidIdKey, kDevice);
    server.server.Post(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard<std::mutex> lock(mutex);
      const std::string path = request.matches[1];
      _posts.emplace_back(path, Parse(request.body));
      auto& queue = replies[path];
      std::pair<int, std::string> reply{200, "success"};
      if (!queue.empty()) {
        reply = queue.front();
        queue.erase(queue.begin());
      }
      response.status = reply.first;
      response.set_content(reply.second, "text/plain");
    });
    server.Start();
  }
  void TearDown() override {
    server.Stop();
    Engine::Http::Shutdown();
    PhpCloudInterface::ResetForTests();
    SaveGameFixture::TearDown();
  }

  // The save game with the cloud on its object, launched; the active profile has the id.
  TestPhpCloud& Place(const std::optional<std::string>& userId = "u42") {
    game = &NewSaveGame();
    TestPhpCloud& c = saveObject->AddComponent<TestPhpCloud>();
    c.RequestUserIdUrl = server.Url("/id");
    c.LoadGameUrl = server.Url("/load");
    c.SaveGameUrl = server.Url("/save");
    c.RequestEmailUrl = server.Url("/email");
    c.VerifyEmailUrl = server.Url("/verify");
    c.FreeUserIdUrl = server.Url("/free");
    c.LoadSuccess.Add([this](CloudInterface&, const std::string& content) { events.push_back("loaded:" + content); });
    c.LoadFailed.Add([this](CloudInterface&, const std::string& error) { events.push_back("load failed:" + error); });
    c.SaveSuccess.Add([this] { events.push_back("saved"); });
    c.SaveFailed.Add([this](CloudInterface&, const std::string& error) { events.push_back("save failed:" + error); });
    c.SendVerificationResult.Add([this](bool ok) { events.push_back(std::string("sent:") + (ok ? "true" : "false")); });
    c.VerifyCodeResult.Add([this](bool ok) { events.push_back(std::string("verified:") + (ok ? "true" : "false")); });
    Launch();
    if (userId) game->ActiveProfile()->SetUserId(*userId);
    return c;
  }
  void Reply(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[path].emplace_back(status, std::move(body));
  }
  bool Until(const std::function<bool()>& done) { return PumpUntil(*this, done); }
  bool Idle(const PhpCloudInterface& c) {
    return Until([&] { return !c.IsLoading() && !c.IsSaving() && !c.IsVerifing() && Engine::Http::PendingCount() == 0; });
  }
  void Loaded(TestPhpCloud& c) {
    Reply("load", 200, "success|");
    c.Initialize();
    ASSERT_TRUE(Idle(c));
    events.clear();
    ClearPosts();
  }

  LoopbackServer server;
  std::mutex mutex;
  std::map<std::string, std::vector<std::pair<int, std::string>>> replies;
  // What the server got; filled on its thread, so read through Posts().
  std::vector<std::pair<std::string, Fields>> Posts() {
    std::lock_guard<std::mutex> lock(mutex);
    return _posts;
  }
  void ClearPosts() {
    std::lock_guard<std::mutex> lock(mutex);
    _posts.clear();
  }
  std::vector<std::pair<std::string, Fields>> _posts;
  std::vector<std::string> events;
  Tarvo::Framework::Testing::TestSaveGame* game = nullptr;
};

TEST_F(PhpCloudTest, EachFormCarriesItsFieldsInOrderAndItsHash) {
  Localization::SetSelectedLanguage(Localization::Language::Persian);
  TestPhpCloud& cloud = Place();
  Loaded(cloud);
  const std::string model = Engine::Device::Model();
  struct Case {
    const char* path;
    std::function<void()> act;
    Fields fields;
  };
  const Case cases[] = {
      {"id", [&] { cloud.RequestId(nullptr, nullptr); },
       {{"devid", kDevice}, {"devmodel", model}, {"hash", Engine::Crypto::Md5Hex(kDevice + model + kSecret)}}},
      {"load", [&] { cloud.LoadFromCloud("u42"); }, {{"userid", "u42"}, {"hash", "e8d683173f5a5b3de5a178a206e10586"}}},
      {"save", [&] { cloud.SetUserId("u42"); cloud.Save("Q29udGVudA=="); },
       {{"userid", "u42"}, {"content", "Q29udGVudA=="}, {"hash", "e8d683173f5a5b3de5a178a206e10586"}}},
      {"email", [&] { cloud.SendVerification("ab@mail.co"); },
       {{"email", "ab@mail.co"}, {"lang", "persian"}, {"hash", "cef1c43656ad7f4066d768246691d995"}}},
      {"verify", [&] { cloud.VerifyCode("ab@mail.co", "1234"); },
       {{"email", "ab@mail.co"}, {"code", "1234"}, {"userid", "u42"}, {"devid", kDevice},
        {"hash", "5778370aa9cc4217a2fe4a644de6669b"}}},
  };
  for (const Case& c : cases) {
    Reply(c.path, 200, c.path == std::string("load") ? "success|" : "failed");
    ClearPosts();
    c.act();
    ASSERT_TRUE(Idle(cloud)) << c.path;
    ASSERT_EQ(Posts().size(), 1u) << c.path;
    EXPECT_EQ(Posts()[0].first, c.path);
    EXPECT_EQ(Posts()[0].second, c.fields) << c.path;
  }

  // The free form, from a verify that answered another id.
  ClearPosts();
  Reply("verify", 200, "success||77");
  Reply("free", 200, "failed");
  cloud.VerifyCode("ab@mail.co", "1234");
  ASSERT_TRUE(Until([&] { return Posts().size() == 2 && Engine::Http::PendingCount() == 0; }));
  EXPECT_EQ(Posts()[1].first, "free");
  EXPECT_EQ(Posts()[1].second, (Fields{{"userid", "u42"}, {"devid", kDevice}, {"hash", "e8d683173f5a5b3de5a178a206e10586"}}));

  for (const auto& entry : logs.entries()) {
    for (const char* hidden : {kSecret, "ab@mail.co", kDevice, "Q29udGVudA=="}) {
      EXPECT_EQ(entry.message.find(hidden), std::string::npos) << entry.message;
    }
  }
}

TEST_F(PhpCloudTest, LoadReplies) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string event;
    bool loaded;
  };
  const Case cases[] = {
      {"content", 200, "success| Q29udGVudA== ", "loaded:Q29udGVudA==", true},
      {"a new account", 200, "success|", "loaded:", true},
      {"three parts", 200, "success|a|b", "load failed:invalid LoadFromCloud result format : success|a|b", false},
      {"failed", 200, "failed", "load failed:invalid LoadFromCloud result format : failed", false},
      {"empty", 200, "", "load failed:invalid LoadFromCloud result format : empty reply", false},
      {"transport error", 500, "oops", "load failed:invalid LoadFromCloud result format : ", false},
  };
  for (const Case& c : cases) {
    events.clear();
    TestPhpCloud& cloud = Place();
    Reply("load", c.status, c.body);
    cloud.Initialize();
    ASSERT_TRUE(Idle(cloud)) << c.name;
    ASSERT_EQ(events.size(), 1u) << c.name << ": exactly one report";
    EXPECT_EQ(events[0].substr(0, c.event.size()), c.event) << c.name;
    EXPECT_EQ(cloud.IsLoaded(), c.loaded) << c.name;
    Close();
  }
}

TEST_F(PhpCloudTest, RequestIdReplies) {
  TestPhpCloud& cloud = Place();
  struct Case {
    int status;
    std::string body;
    std::string heard;
  };
  const Case cases[] = {
      {200, "success| 77 ", "success:77"},
      {200, "success|7|7", "failed:invalid RequestId result format : success|7|7"},
      {200, "", "failed:invalid RequestId result format : "},
      {500, "", "failed:"},
  };
  for (const Case& c : cases) {
    Reply("id", c.status, c.body);
    std::vector<std::string> heard;
    cloud.RequestId([&](const std::string& id) { heard.push_back("success:" + id); },
                    [&](const std::string& error) { heard.push_back("failed:" + error); });
    EXPECT_TRUE(cloud.IsLoading());
    ASSERT_TRUE(Idle(cloud));
    ASSERT_EQ(heard.size(), 1u) << c.body;
    EXPECT_EQ(heard[0].substr(0, c.heard.size()), c.heard) << c.body;
  }
}

TEST_F(PhpCloudTest, CallerErrorsSendNothing) {
  TestPhpCloud& cloud = Place();
  cloud.LoadFromCloud("");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Invalid userId: you have to get valid userId before calling LoadFromCloud"));
  cloud.RequestId(nullptr, nullptr);
  cloud.RequestId(nullptr, nullptr);
  cloud.LoadFromCloud("u42");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "you can't call RequestId while CloudInterface is busy"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "you can't call LoadFromCloudById while CloudInterface is busy"));
  ASSERT_TRUE(Idle(cloud));
  ASSERT_EQ(Posts().size(), 1u) << "only the first request went out";
  EXPECT_EQ(Posts()[0].first, "id");
}

TEST_F(PhpCloudTest, SavesWaitForTheLoadAndALateSaveIsKept) {
  TestPhpCloud& cloud = Place();
  cloud.SetUserId("u42");
  cloud.Save("A");
  EXPECT_EQ(events, std::vector<std::string>{"save failed:can not save game before loaded"});
  Loaded(cloud);

  cloud.SetUserId("");
  cloud.Save("A");
  EXPECT_EQ(events, std::vector<std::string>{"save failed:invalid userId"});
  events.clear();

  cloud.SetUserId("u42");
  Reply("save", 200, "success");
  Reply("save", 200, "disk full");
  cloud.Save("A");
  cloud.Save("B");
  cloud.Save("C");  // replaces B
  ASSERT_TRUE(Idle(cloud));
  ASSERT_EQ(Posts().size(), 2u);
  EXPECT_EQ(Posts()[0].second[1].second, "A");
  EXPECT_EQ(Posts()[1].second[1].second, "C");
  EXPECT_EQ(events, (std::vector<std::string>{"saved", "save failed:disk full"}));
}

TEST_F(PhpCloudTest, EmailReplies) {
  TestPhpCloud& cloud = Place();
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* path;  // the reply goes there; nullptr: no request
    std::string reply;
    std::string event;
    const char* log;  // nullptr: none
  };
  const Case cases[] = {
      {"send: empty address", [&] { cloud.SendVerification(""); }, nullptr, "", "sent:false", "invalid email"},
      {"send: not an address", [&] { cloud.SendVerification("nobody"); }, nullptr, "", "sent:false", "invalid email"},
      {"send: success", [&] { cloud.SendVerification("ab@mail.co"); }, "email", "success", "sent:true", nullptr},
      {"send: failed", [&] { cloud.SendVerification("ab@mail.co"); }, "email", "failed: no", "sent:false", nullptr},
      {"send: empty", [&] { cloud.SendVerification("ab@mail.co"); }, "email", "", "sent:false", nullptr},
      {"send: other", [&] { cloud.SendVerification("ab@mail.co"); }, "email", "what", "sent:false", "what"},
      {"verify: no code", [&] { cloud.VerifyCode("ab@mail.co", ""); }, nullptr, "", "verified:false", "invalid code"},
      {"verify: bad address before code", [&] { cloud.VerifyCode("x", ""); }, nullptr, "", "verified:false", "invalid email"},
      {"verify: failed", [&] { cloud.VerifyCode("ab@mail.co", "1"); }, "verify", "failed", "verified:false", nullptr},
      {"verify: empty", [&] { cloud.VerifyCode("ab@mail.co", "1"); }, "verify", "", "verified:false", nullptr},
      {"verify: other", [&] { cloud.VerifyCode("ab@mail.co", "1"); }, "verify", "hm", "verified:false", "hm"},
      {"verify: three parts", [&] { cloud.VerifyCode("ab@mail.co", "1"); }, "verify", "success|1|2", "verified:false",
       "invalid RequestId result format : success|1|2"},
      {"verify: the same id", [&] { cloud.VerifyCode("ab@mail.co", "1"); }, "verify", "success|u42", "verified:true", nullptr},
  };
  for (const Case& c : cases) {
    events.clear();
    ClearPosts();
    logs.Clear();
    if (c.path != nullptr) Reply(c.path, 200, c.reply);
    c.act();
    ASSERT_TRUE(Idle(cloud)) << c.name;
    EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.name << ": exactly one report";
    EXPECT_EQ(Posts().size(), c.path != nullptr ? 1u : 0u) << c.name;
    if (c.log != nullptr) {
      EXPECT_TRUE(logs.Contains(c.path ? LogLevel::Info : LogLevel::Error, c.log)) << c.name;
    }
  }
  EXPECT_EQ(game->ActiveProfile()->Email(), "ab@mail.co");
  EXPECT_EQ(Engine::Prefs::GetString("FREEUSERID", "none"), "none") << "the id did not change: nothing to free";

  Close();
  Place("").SetUserId("x");
  events.clear();
  PhpCloudInterface::Instance()->VerifyCode("ab@mail.co", "1");
  EXPECT_EQ(events, std::vector<std::string>{"verified:false"});
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "invalid userId"));
}

TEST_F(PhpCloudTest, AnotherIdIsFreedAndAPendingFreeIsRetriedAtTheNextLaunch) {
  TestPhpCloud& cloud = Place();
  Reply("verify", 200, "success||77");
  Reply("free", 200, "failed");
  cloud.VerifyCode("ab@mail.co", " 1 ");
  ASSERT_TRUE(Until([&] { return Posts().size() == 2 && Engine::Http::PendingCount() == 0; }));
  StepFrames(2);
  EXPECT_EQ(game->ActiveProfile()->UserId(), "77");
  EXPECT_EQ(Engine::Prefs::GetString("FREEUSERID"), "u42") << "the free failed: still pending";
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "failed"));

  Close();
  PhpCloudInterface::ResetForTests();  // a new launch reads the entry again
  ClearPosts();
  Reply("free", 200, "success");
  Place();  // its save game loads the profile (now "77") from the cloud as well
  auto freePost = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& post : _posts) {
      if (post.first == "free") return post.second;
    }
    return Fields{};
  };
  ASSERT_TRUE(Until([&] { return !freePost().empty() && Engine::Http::PendingCount() == 0; }));
  StepFrames(2);
  EXPECT_EQ(freePost()[0].second, "u42");
  EXPECT_EQ(Engine::Prefs::GetString("FREEUSERID", "none"), "") << "freed: the entry is emptied";
}

TEST_F(PhpCloudTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
  PhpCloudInterface::SetRequestTimeout(0.3);
  TestPhpCloud& cloud = Place();
  std::atomic<bool> release{false};
  LoopbackServer hung;
  hung.server.Post("/load", [&](const httplib::Request&, httplib::Response& response) {
    for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    response.set_content("success|", "text/plain");
  });
  hung.Start();
  cloud.LoadGameUrl = hung.Url("/load");
  cloud.Initialize();
  const bool ended = Idle(cloud);
  release = true;
  ASSERT_TRUE(ended);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "load failed:invalid LoadFromCloud result format : Request timeout");
  EXPECT_FALSE(cloud.IsLoaded());
}

}  // namespace
}  // namespace Tarvo::Framework::IO
