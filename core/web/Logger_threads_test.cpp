// Reports logged on other threads: they are written and queued at once, and the
// main thread posts them, also when the logger idled (disabled) meanwhile.
#include "core/web/Logger.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/testing/LoggerFixture.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {
namespace {

class LoggerThreadsTest : public Testing::LoggerFixture {
 protected:
  void SetUp() override {
    LoggerFixture::SetUp();
    Engine::Http::SetFakeForTests([this](const Engine::WebRequest& request) {
      for (const auto& field : request.Form().Fields()) {
        if (field.name == "condition") posted.emplace_back(field.data.begin(), field.data.end());
      }
      Engine::FakeResponse response;
      const std::string ok = "success";
      response.body.assign(ok.begin(), ok.end());
      return response;
    });
  }
  Logger& NewLogger() { return LoggerFixture::NewLogger("http://127.0.0.1/report"); }

  std::vector<std::string> posted;
};

TEST_F(LoggerThreadsTest, ReportsFromOtherThreadsReachTheServiceInTheirOrder) {
  Logger& logger = NewLogger();
  Run(0.5);
  ASSERT_FALSE(logger.enabled()) << "idle before the reports";
  constexpr int kThreads = 3;
  constexpr int kEach = 4;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) Engine::Log::Error("worker " + std::to_string(t) + " report " + std::to_string(i));
    });
  }
  // The main thread goes on with its frames while the workers log.
  Run(0.5);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(logger.Posts().size() + posted.size(), static_cast<size_t>(kThreads * kEach));

  Run(60);
  ASSERT_EQ(posted.size(), static_cast<size_t>(kThreads * kEach)) << "every report was sent";
  for (int t = 0; t < kThreads; ++t) {
    std::vector<std::string> mine;
    const std::string prefix = "worker " + std::to_string(t) + " ";
    for (const std::string& p : posted) {
      if (p.rfind(prefix, 0) == 0) mine.push_back(p);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < kEach; ++i) expected.push_back(prefix + "report " + std::to_string(i));
    EXPECT_EQ(mine, expected) << "one thread's reports go out oldest first";
  }
  EXPECT_TRUE(logger.Posts().empty());
  EXPECT_FALSE(logger.enabled()) << "idle again";
  const std::string file = Engine::Files::ReadText(Logger::GetFileName()).value_or("");
  EXPECT_NE(file.find("worker 2 report 3"), std::string::npos) << "written to this run's file too";
}

}  // namespace
}  // namespace Tarvo::Framework
