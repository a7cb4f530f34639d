#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

}  // namespace
}  // namespace Engine
