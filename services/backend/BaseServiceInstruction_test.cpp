#include "services/backend/BaseServiceInstruction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/testing/CoreTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Http.h"
#include "services/backend/BackendReset.h"
#include "services/backend/Encoder.h"
#include "services/backend/GameSettings.h"
#include "services/backend/ReplyRecords.h"
#include "services/backend/testing/BackendTestSupport.h"

namespace Quorv::Service {
namespace {

using Engine::LogLevel;
using Quorv::Testing::ToHex;
using Tarvo::Framework::Testing::LoopbackServer;
using Tarvo::Framework::Testing::PumpUntil;

class ProbeInstruction : public BaseServiceInstruction {
 public:
  using BaseServiceInstruction::BaseServiceInstruction;
  std::string method = "AB";
  std::optional<Engine::Bytes> data = Engine::Bytes();
  int processed = 0;
  int value = -1;

 protected:
  void ProcessResult(const Engine::Bytes& content) override {
    ++processed;
    value = GetAsInt(&content);
  }
  std::string Method() override { return method; }
  std::optional<Engine::Bytes> Data() override { return data; }
};

std::string EncodedInt(int value) {
  IntData reply;
  reply.Value = value;
  return Engine::Base64::Encode(Quorv::Encoding::Encoder::Encode(reply));
}

class BaseServiceInstructionTest : public Tarvo::Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ResetBackendForTests();
  }
  void TearDown() override {
    server.Stop();
    Engine::Http::Shutdown();
    ResetBackendForTests();
    CoreFixture::TearDown();
  }

  // Answers every post with the scripted status and body, recording the field "bytes".
  void Serve(int status, std::string body) {
    server.server.Post("/call", [this, status, body](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++hits;
        if (request.has_file("bytes")) {
          const std::string field = request.get_file_value("bytes").content;
          received.assign(field.begin(), field.end());
        }
      }
      response.status = status;
      response.set_content(body, "text/plain");
    });
    server.Start();
  }

  bool Run(ProbeInstruction& probe) {
    return PumpUntil(*this, [&] { return !probe.keepWaiting(); });
  }

  LoopbackServer server;
  std::mutex mutex;
  int hits = 0;
  Engine::Bytes received;
};

TEST_F(BaseServiceInstructionTest, FramesTheRequestAndDecodesTheReply) {
  Serve(200, EncodedInt(42));
  ProbeInstruction probe(server.Url("/call"));
  ASSERT_TRUE(Run(probe));
  EXPECT_TRUE(probe.Success);
  EXPECT_EQ(probe.value, 42);
  EXPECT_EQ(ToHex(received), "FF FE FD FC 00 02 41 42 00 00 00 00");
  EXPECT_EQ(probe.AsyncOperation(), nullptr) << "released";

  for (int i = 0; i < 3; ++i) {
    Engine::Http::Pump();
    Step();
    EXPECT_FALSE(probe.keepWaiting());
  }
  EXPECT_EQ(hits, 1) << "a poll after the end sends nothing";
  EXPECT_EQ(probe.processed, 1);
}

TEST_F(BaseServiceInstructionTest, TheFrameCarriesKeyMethodAndPayload) {
  Serve(200, EncodedInt(1));
  GameSettings::Instance().SetServerKey("k");
  GameSettings::Instance().SetServerAddress("  " + server.Url("/call") + "\t");
  ProbeInstruction probe;
  probe.method = "Load";
  probe.data = Engine::Bytes{9, 8, 7};
  ASSERT_TRUE(Run(probe));
  EXPECT_EQ(probe.ServerAddress(), server.Url("/call")) << "the address was trimmed";
  EXPECT_EQ(ToHex(received), "FF FE FD FC 01 6B 04 4C 6F 61 64 03 00 00 00 09 08 07");
}

TEST_F(BaseServiceInstructionTest, AQuotedReplyDecodesLikeAnUnquotedOne) {
  Serve(200, "\"" + EncodedInt(7) + "\"");
  ProbeInstruction probe(server.Url("/call"));
  ASSERT_TRUE(Run(probe));
  EXPECT_TRUE(probe.Success);
  EXPECT_EQ(probe.value, 7);
}

TEST_F(BaseServiceInstructionTest, EveryFailedCallEndsUnsuccessfulAndReleased) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    int processed;
    LogLevel level;
    const char* log;
  };
  const Case cases[] = {
      {"empty reply", 200, "", 1, LogLevel::Error, "shorter than its length trailer"},
      {"HTTP error", 500, "oops", 0, LogLevel::Info, "error at ProbeInstruction: "},
      {"not Base64", 200, "%%not base64%%", 0, LogLevel::Error, "the reply to ProbeInstruction is not Base64"},
  };
  GameSettings::Instance().SetServerKey("top-secret-key");
  std::atomic<const Case*> current{nullptr};
  server.server.Post("/fail", [&current](const httplib::Request&, httplib::Response& response) {
    response.status = current.load()->status;
    response.set_content(current.load()->body, "text/plain");
  });
  server.Start();
  for (const Case& c : cases) {
    current = &c;
    logs.Clear();
    ProbeInstruction probe(server.Url("/fail"));
    ASSERT_TRUE(Run(probe)) << c.name;
    EXPECT_FALSE(probe.Success) << c.name;
    EXPECT_EQ(probe.processed, c.processed) << c.name;
    EXPECT_EQ(probe.AsyncOperation(), nullptr) << c.name << ": released";
    EXPECT_TRUE(logs.Contains(c.level, c.log)) << c.name;
    for (const auto& entry : logs.entries()) {
      EXPECT_EQ(entry.message.find("top-secret-key"), std::string::npos) << c.name << ": " << entry.message;
    }
  }
}

TEST_F(BaseServiceInstructionTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
  std::atomic<bool> release{false};
  server.server.Post("/hang", [&](const httplib::Request&, httplib::Response& response) {
    for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    response.set_content(EncodedInt(1), "text/plain");
  });
  server.Start();
  BaseServiceInstruction::SetRequestTimeout(0.3);
  ProbeInstruction probe(server.Url("/hang"));
  const bool ended = Run(probe);
  release = true;
  ASSERT_TRUE(ended);
  EXPECT_FALSE(probe.Success);
  EXPECT_EQ(probe.AsyncOperation(), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "error at ProbeInstruction: "));
}

TEST_F(BaseServiceInstructionTest, NoDataMeansNothingIsSent) {
  Serve(200, EncodedInt(1));
  ProbeInstruction probe(server.Url("/call"));
  probe.data = std::nullopt;
  EXPECT_FALSE(probe.keepWaiting()) << "done at the first poll";
  EXPECT_FALSE(probe.Success);
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "the request of ProbeInstruction has no data"));
}

class Caller : public Engine::Component {};

// A lambda, not a free function: clang cannot lay out the function sanitizer's
// prologue for the parts of a free coroutine in a build with coverage.
const auto Await = [](ProbeInstruction& probe, std::vector<std::string>& trace) -> Engine::Routine {
  trace.push_back("sent");
  co_await probe;
  trace.push_back(probe.Success ? "success" : "failure");
};

TEST_F(BaseServiceInstructionTest, ARoutineWaitsOnTheInstruction) {
  Serve(200, EncodedInt(3));
  Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("caller");
  Caller& caller = object->AddComponent<Caller>();
  Step();
  ProbeInstruction probe(server.Url("/call"));
  std::vector<std::string> trace;
  caller.StartRoutine(Await(probe, trace));
  ASSERT_TRUE(PumpUntil(*this, [&] { return trace.size() == 2; }));
  EXPECT_EQ(trace, (std::vector<std::string>{"sent", "success"}));
  EXPECT_EQ(probe.value, 3);
}

TEST_F(BaseServiceInstructionTest, SettingsAreTrimmedAndEmptyIsStored) {
  struct Case {
    std::optional<std::string> value;
    const char* stored;
  };
  const Case cases[] = {{"  http://host/ \n", "http://host/"}, {"", ""}, {std::nullopt, ""}, {"a b", "a b"}};
  for (const Case& c : cases) {
    GameSettings::ResetForTests();
    GameSettings::Instance().SetServerAddress(c.value);
    EXPECT_EQ(GameSettings::Instance().ServerAddress(), c.stored);
    GameSettings::ResetForTests();
    EXPECT_EQ(GameSettings::Instance().ServerAddress(), c.stored) << "read back from the store";
  }
  EXPECT_EQ(GameSettings::Instance().Name(), "Game Settings");
}

TEST_F(BaseServiceInstructionTest, TheGameSettingsGroupIsAmongThePluginSettingsGroups) {
  Tarvo::Plugins::Settings::ResetForTests();
  GameSettings::Instance().SetServerAddress("http://host/");
  GameSettings::RegisterGroup();
  std::vector<std::string> names;
  for (const auto& group : Tarvo::Plugins::Settings::GetSettings()) names.push_back(group->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Game Secrets", "Game Settings"}));
  auto* group = dynamic_cast<GameSettings*>(Tarvo::Plugins::Settings::GetSettings()[1].get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ServerAddress(), "http://host/") << "the group reads the same store";
  Tarvo::Plugins::Settings::ResetForTests();
}

}  // namespace
}  // namespace Quorv::Service
