/*
 * Tests the frame rate meter with its display, and the internet checker. The meter tests run on
 * stepped time alone. The checker tests also need real time, because a local HTTP server answers
 * from its own thread; they sleep, pump the HTTP layer and step the clock in turn until a check
 * has ended.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/modules/FramePerSecond.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/ui/Text.h"
#include "input/modules/InternetChecker.h"
#include "input/modules/ShowFPS.h"

namespace Tarvo::Framework::Modules {
namespace {

class MetersTest : public Testing::ClockTest {
 protected:
  // A meter (and its display) on one object, started.
  FramePerSecond& Meter(bool coroutine, Engine::UI::Text** text = nullptr, ShowFPS** show = nullptr) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("fps");
    // The object stays inactive while it is put together, so the mode is set before the components
    // start.
    o.SetActive(false);
    auto& fps = o.AddComponent<FramePerSecond>();
    fps.Coroutine = coroutine;
    auto& t = o.AddComponent<Engine::UI::Text>();
    auto& s = o.AddComponent<ShowFPS>();
    o.SetActive(true);
    if (text != nullptr) *text = &t;
    if (show != nullptr) *show = &s;
    Step(0.0);
    return fps;
  }
};

TEST_F(MetersTest, FramesOverRealTimeByRoutineOrStep) {
  // Both ways of measuring must give the same results.
  for (bool coroutine : {true, false}) {
    Engine::UI::Text* text = nullptr;
    FramePerSecond& fps = Meter(coroutine, &text);
    EXPECT_EQ(fps.FPS(), 0);
    for (int i = 0; i < 31; ++i) Step(1.0 / 60.0);  // the interval ends in the 30th frame after the mark
    EXPECT_NEAR(fps.FPS(), 60, 1) << (coroutine ? "routine" : "step");
    Step(1.0 / 60.0);
    // The rate may be off by one, so the exact text is compared only when it is 60.
    if (fps.FPS() == 60) {
      EXPECT_EQ(text->text(), "FPS 60.00");
    }
    EXPECT_EQ(text->color(), Engine::Color(0, 1, 0, 1));

    // At time scale 0 the scaled interval never ends: the value stays.
    const int before = fps.FPS();
    Engine::Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) Step(0.1);
    EXPECT_EQ(fps.FPS(), before);
    Engine::Time::SetTimeScale(1);
  }
}

TEST_F(MetersTest, ColoursAndFormats) {
  Engine::UI::Text* text = nullptr;
  ShowFPS* show = nullptr;
  FramePerSecond& fps = Meter(false, &text, &show);
  fps.Frequency = 1e6f;
  struct Case {
    int fps;
    // The values sit on both sides of each border: red up to 9, yellow from 10 to 29, green from
    // 30.
    Engine::Color colour;
  } cases[] = {{9, {1, 0, 0, 1}}, {10, {1, 0.92156863f, 0.015686275f, 1}}, {29, {1, 0.92156863f, 0.015686275f, 1}},
               {30, {0, 1, 0, 1}}};
  for (const Case& c : cases) {
    fps.SetFPS(c.fps);
    Step(0.02);
    EXPECT_EQ(text->color(), c.colour) << c.fps;
  }
  struct Format {
    const char* format;
    // The rate is still 30 from the last colour case. A format that cannot be filled is shown as
    // it stands.
    const char* shown;
  } formats[] = {{"{0}", "30"}, {"{0:F2} fps", "30.00 fps"}, {"{1}", "{1}"}, {"{", "{"}};
  for (const Format& f : formats) {
    show->Format = f.format;
    Step(0.02);
    Step(0.02);
    EXPECT_EQ(text->text(), f.shown) << f.format;
  }
  int warnings = 0;
  for (const auto& e : logs.entries()) warnings += e.level == Engine::LogLevel::Warning;
  // Each broken format stays for two steps, yet there are two warnings in all, not four.
  EXPECT_EQ(warnings, 2) << "one warning for each broken format";
}

// libcurl takes a proxy from the environment; these talk to loopback only.
void NoProxy() {
  // The environment belongs to the whole process, so this runs in SetUp before a test sends its
  // first request.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
  setenv("no_proxy", "*", 1);
  setenv("NO_PROXY", "*", 1);
}

class CheckerTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    NoProxy();
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    // A good status without a body: only the byte count can make this check fail.
    server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      // The body is not empty, so the failure must come from the status.
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // One request a connection, so no idle connection holds stop(); a long wait for
    // the request itself, as a loaded machine may send it well after connecting.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(20);
    server.set_read_timeout(20, 0);
    // The port is bound before the thread starts, so its number is known to the tests and early
    // connections can wait for the server.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  void TearDown() override {
    // The flag comes first: a handler still waiting in /hang would otherwise keep the server
    // thread from ending, and the join would block.
    stopping = true;
    server.stop();
    if (thread.joinable()) thread.join();
    Engine::Http::Shutdown();
    ClockTest::TearDown();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  InternetChecker& Checker(const std::string& url) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("checker");
    o.SetActive(false);
    auto& c = o.AddComponent<InternetChecker>();
    c.Url = url;
    // Short enough for a hung request to time out within RunCheck, whose 400 rounds of 5 ms last
    // at least 2 s.
    c.RequestTimeout = 0.5;
    o.SetActive(true);
    return c;
  }
  // Frames until the checker's current check has ended (real time runs for the request).
  void RunCheck(InternetChecker& c) {
    Step(0.0);
    // Just past the first interval of 0.1 s, so the check starts in this step.
    Step(0.11);
    // Pump lets the HTTP layer make progress, and the step then resumes the waiting routine.
    for (int i = 0; i < 400 && c.IsChecking(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Engine::Http::Pump();
      Step(0.01);
    }
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Written by the test's thread and read by the server's handler.
  std::atomic<bool> stopping{false};
};

TEST_F(CheckerTest, AnswersMakeTheVerdict) {
  struct Case {
    const char* path;
    bool connected;
  } cases[] = {{"/ok", true}, {"/empty", false}, {"/error", false}, {"/hang", false}};
  for (const Case& c : cases) {
    InternetChecker& checker = Checker(Url(c.path));
    RunCheck(checker);
    EXPECT_FALSE(checker.IsChecking()) << c.path << ": a hung answer fails at the time-out";
    EXPECT_EQ(checker.IsConnected(), c.connected) << c.path;
    // The loop in RunCheck adds at most 4 s of stepped time, less than the 5 s interval, so no
    // second check can raise the count.
    EXPECT_EQ(checker.FailCount(), c.connected ? 0 : 1) << c.path;
    Engine::Destroy(checker.gameObject());
  }
}

TEST_F(CheckerTest, TheFirstSuccessZeroesTheCountAndMayEndTheChecking) {
  InternetChecker& checker = Checker(Url("/error"));
  // Set before the first check ends, which is when Finish reads it.
  checker.CheckInterval = 0.2f;
  RunCheck(checker);
  EXPECT_EQ(checker.FailCount(), 1);
  checker.Url = Url("/ok");
  checker.CheckUntilConnect = true;
  // Waits for the connection and not for IsChecking, which is also false in the pause between two
  // checks.
  for (int i = 0; i < 200 && !checker.IsConnected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Engine::Http::Pump();
    Step(0.01);
  }
  EXPECT_TRUE(checker.IsConnected());
  EXPECT_EQ(checker.FailCount(), 0);
  EXPECT_FALSE(checker.enabled()) << "checking stops at the first success";

  // A closed server and an empty address fail; the empty one warns once.
  InternetChecker& closed = Checker("http://127.0.0.1:1/none");
  RunCheck(closed);
  EXPECT_EQ(closed.FailCount(), 1);
  InternetChecker& none = Checker("");
  none.CheckInterval = 0.1f;
  for (int i = 0; i < 40; ++i) Step(0.05);
  // The 40 steps make 2 s at an interval of 0.1 s, enough for well over three failures, while the
  // checker warns only at the first.
  EXPECT_GT(none.FailCount(), 3);
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
