#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace Engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override {
    for (Log::Token t : tokens) Log::Unsubscribe(t);
    Log::SetEcho(true);
  }
  void Subscribe(Log::Subscriber s) { tokens.push_back(Log::Subscribe(std::move(s))); }
  std::vector<Log::Token> tokens;
  std::vector<std::string> seen;
};

TEST_F(LogTest, SubscribersHearEveryLineInOrderUntilTheyLeave) {
  Subscribe([&](LogLevel level, std::string_view m) { seen.push_back("1:" + std::to_string(static_cast<int>(level)) + std::string(m)); });
  Subscribe([&](LogLevel, std::string_view m) { seen.push_back("2:" + std::string(m)); });
  Log::Info("a");
  Log::Error("b");
  Log::Unsubscribe(tokens.front());
  Log::Warning("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0a", "2:a", "1:2b", "2:b", "2:c"}));
}

// Neither hangs on the log's lock nor breaks the writer.
TEST_F(LogTest, SubscriberThatWritesOrThrowsIsContained) {
  Subscribe([&](LogLevel, std::string_view m) {
    seen.push_back("writer:" + std::string(m));
    Log::Error("from a subscriber");
  });
  Subscribe([](LogLevel, std::string_view) { throw std::runtime_error("subscriber failed"); });
  Subscribe([&](LogLevel, std::string_view m) { seen.push_back("last:" + std::string(m)); });
  EXPECT_NO_THROW(Log::Info("x"));
  EXPECT_NO_THROW(Log::Info("y"));
  EXPECT_EQ(seen, (std::vector<std::string>{"writer:x", "last:x", "writer:y", "last:y"}));
}

struct Heard {
  LogLevel level;
  std::string message;
  std::string stackTrace;
};

[[gnu::noinline]] void ReportTroubleFromHere() { Log::Error("trouble"); }
[[gnu::noinline]] void ReportFromAWorker() { Log::Error("worker trouble"); }

TEST_F(LogTest, ErrorsAndAssertsCarryTheWritersStackTrace) {
  std::vector<Heard> heard;
  tokens.push_back(Log::Subscribe([&](const LogRecord& r) {
    heard.push_back({r.level, std::string(r.message), std::string(r.stackTrace)});
  }));
  Log::Info("fine");
  Log::Warning("careful");
  ReportTroubleFromHere();
  Log::Write(LogLevel::Assert, "broken promise");
  std::thread worker(ReportFromAWorker);
  worker.join();
  ASSERT_EQ(heard.size(), 5u);
  const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Assert, LogLevel::Error};
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].level, levels[i]) << i;
  EXPECT_EQ(heard[0].stackTrace, "");
  EXPECT_EQ(heard[1].stackTrace, "");
  // Innermost first, without the log's own frames, one frame a line.
  EXPECT_TRUE(heard[2].stackTrace.starts_with("Engine::(anonymous namespace)::ReportTroubleFromHere()"))
      << heard[2].stackTrace;
  EXPECT_NE(heard[2].stackTrace.find("Log_test.cpp:"), std::string::npos) << heard[2].stackTrace;
  EXPECT_EQ(heard[2].stackTrace.find("Engine::Log::"), std::string::npos) << heard[2].stackTrace;
  EXPECT_EQ(heard[2].stackTrace.back(), '\n');
  EXPECT_NE(heard[3].stackTrace.find("ErrorsAndAssertsCarryTheWritersStackTrace"), std::string::npos)
      << heard[3].stackTrace;
  // The worker's own stack, not the test's.
  EXPECT_NE(heard[4].stackTrace.find("ReportFromAWorker"), std::string::npos) << heard[4].stackTrace;
  EXPECT_EQ(heard[4].stackTrace.find("ErrorsAndAssertsCarryTheWritersStackTrace"), std::string::npos)
      << heard[4].stackTrace;
}

TEST_F(LogTest, AssertLogsAFailedConditionAndAnswersIt) {
  std::vector<std::string> asserts;
  Subscribe([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Assert) asserts.push_back(std::string(m));
  });
  EXPECT_TRUE(Log::Assert(true, "holds"));
  EXPECT_FALSE(Log::Assert(false, "the list is sorted"));
#ifdef NDEBUG
  EXPECT_EQ(asserts, std::vector<std::string>{});
#else
  EXPECT_EQ(asserts, std::vector<std::string>{"the list is sorted"});
#endif
}

}  // namespace
}  // namespace Engine
