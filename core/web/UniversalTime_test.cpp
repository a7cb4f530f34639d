#include "core/web/UniversalTime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/testing/CoreTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {
namespace {

using DateTime = UniversalTime::DateTime;
using IO::DateTimeKind;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// A clock whose requests throw while `throwing` is set.
class ThrowingClock : public UniversalTime {
 public:
  bool throwing = true;
  int sent = 0;

 protected:
  std::shared_ptr<Engine::WebRequest> SendRequest(const std::string& url) override {
    ++sent;
    if (throwing) throw std::runtime_error("no sockets left");
    return UniversalTime::SendRequest(url);
  }
};

class UniversalTimeTest : public Testing::CoreFixture {
 protected:
  template <class T = UniversalTime>
  T& NewClock(std::vector<std::string> headerServers, std::vector<UniversalTime::ServerInfo> nist = {}) {
    auto object = Engine::SceneObject::Create("Clock");
    object->SetActive(false);
    T& clock = object->AddComponent<T>();
    clock.HeaderServers = std::move(headerServers);
    clock.NistServers = std::move(nist);
    object->SetActive(true);
    return clock;
  }
  // The fake network: every request is answered with this date header, or
  // refused while offline; counts the requests.
  void FakeNetwork() {
    Engine::Http::SetFakeForTests([this](const Engine::WebRequest&) {
      ++requests;
      Engine::FakeResponse response;
      if (offline) {
        response.error = "Couldn't connect to server";
      } else {
        response.headers["date"] = "Sun, 06 Nov 1994 08:49:37 GMT";
      }
      return response;
    });
  }
  void Frame(double dt = 0.1) {
    Engine::Http::Pump();
    Step(dt);
  }

  bool offline = true;
  int requests = 0;
};

TEST_F(UniversalTimeTest, DateHeaderParsesOnlyTheExactForm) {
  struct Case {
    const char* value;
    std::optional<DateTime> expected;
  };
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
      {"Fri, 01 Jan 2021 00:00:00 GMT", Utc(2021, 1, 1)},
      {"Thu, 29 Feb 2024 23:59:59 GMT", Utc(2024, 2, 29, 23, 59, 59)},
      {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},   // the day name does not match the date
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},    // one-digit day
      {"Sun, 06 nov 1994 08:49:37 GMT", std::nullopt},   // month names are case-sensitive
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
      {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},  // the old form
      {"Fri, 30 Feb 2024 00:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto parsed = UniversalTime::ParseDateHeader(c.value);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
      EXPECT_EQ(*parsed, *c.expected);
    }
  }
}

TEST_F(UniversalTimeTest, TimePageIsComputedInDoublePrecision) {
  // The microsecond count of 2021-01-01T00:00:00 UTC; a single-precision product
  // would fall 28.672 s short (2020-12-31T23:59:31.328).
  const auto t = UniversalTime::ParseTimePage(R"(<timestamp time="1609459200000000" delay="0"/>)", 0.001);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, Utc(2021, 1, 1));
  EXPECT_EQ(UniversalTime::ParseTimePage(R"(<t time="1609459200123456"/>)", 0.001)->Millisecond(), 123);

  struct Case {
    const char* body;
    bool ok;
  };
  const Case cases[] = {
      {R"(<t lifetime="x" time="1609459200000000"/>)", true},  // lifetime is not the word time
      {R"(<t time=" 1609459200000000 "/>)", true},
      {R"(<t time="16094592x"/>)", false},
      {R"(<t time=""/>)", false},
      {R"(<t time="99999999999999999999"/>)", false},
      {R"(<t time="1609459200000000)", false},
      {"no time here", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(UniversalTime::ParseTimePage(c.body, 0.001).has_value(), c.ok);
  }
}

TEST_F(UniversalTimeTest, SecondHeaderSiteSetsTheTimeWhenTheFirstIsUnreachable) {
  Testing::LoopbackServer server;
  server.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
    res.status = 404;  // the error state is not looked at
  });
  server.Start();
  UniversalTime& clock = NewClock({Testing::UnreachableUrl(), server.Url("/")});
  EXPECT_EQ(UniversalTime::Instance(), &clock);
  ASSERT_TRUE(Testing::PumpUntil(*this, [&] { return clock.IsSynced(); }));
  EXPECT_EQ(clock.SyncTime(), Utc(1994, 11, 6, 8, 49, 37));
  EXPECT_FALSE(clock.IsFailed());
  EXPECT_FALSE(clock.IsBusy());
  Step();
  EXPECT_FALSE(clock.enabled());  // synced: no further per-frame work
}

TEST_F(UniversalTimeTest, TimePageComesFirstAndABadPageFallsThrough) {
  Testing::LoopbackServer server;
  server.server.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"(<t time="soon"/>)", "text/xml");
  });
  server.server.Get("/nist", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"(<timestamp time="1609459200000000" delay="0"/>)", "text/xml");
  });
  server.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
  });
  server.Start();
  UniversalTime& clock = NewClock({server.Url("/")}, {{"Bad", server.Url("/bad"), 0.001},
                                                      {"Nist", server.Url("/nist"), 0.001}});
  ASSERT_TRUE(Testing::PumpUntil(*this, [&] { return clock.IsSynced(); }));
  EXPECT_EQ(clock.SyncTime(), Utc(2021, 1, 1));
}

TEST_F(UniversalTimeTest, NowIsSyncTimePlusRealTimeWhateverTheScale) {
  UniversalTime& utc = NewClock({});
  const DateTime before = DateTime::UtcNow();
  EXPECT_GE(utc.Now().Ticks, before.Ticks);  // not synced: the device's time
  clock().Set(10);
  utc.Sync(Utc(2030, 5, 1, 12));
  Engine::Time::SetTimeScale(0);
  clock().Set(70);
  EXPECT_EQ(utc.Now(), Utc(2030, 5, 1, 12, 1, 0));
}

TEST_F(UniversalTimeTest, OfflineRetriesEveryIntervalOfScaledTimeUntilTheNetworkReturns) {
  FakeNetwork();
  UniversalTime& clock = NewClock({"http://127.0.0.1/a"});
  Frame(0.05);  // the first attempt, 0.02 s after creation
  Frame(0.05);  // its answer
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(clock.IsFailed());
  EXPECT_FALSE(clock.IsBusy());
  for (int i = 0; i < 19; ++i) Frame(0.1);  // 1.9 s
  EXPECT_EQ(requests, 1);
  Frame(0.2);
  EXPECT_EQ(requests, 2);
  Frame(0.05);
  // Standing still while the game's time scale is 0.
  Engine::Time::SetTimeScale(0);
  for (int i = 0; i < 50; ++i) Frame(0.1);
  EXPECT_EQ(requests, 2);
  Engine::Time::SetTimeScale(1);
  // Far more than four failures in a row: the retries go on.
  for (int i = 0; i < 6 * 22; ++i) Frame(0.1);
  EXPECT_GE(requests, 8);
  offline = false;
  const int before = requests;
  for (int i = 0; i < 23 && !clock.IsSynced(); ++i) Frame(0.1);
  EXPECT_TRUE(clock.IsSynced());
  EXPECT_EQ(requests, before + 1);
  EXPECT_EQ(clock.SyncTime(), Utc(1994, 11, 6, 8, 49, 37));
}

TEST_F(UniversalTimeTest, ARequestThatThrowsFailsTheAttemptInsteadOfStayingBusy) {
  FakeNetwork();
  offline = false;
  auto& clock = NewClock<ThrowingClock>({"http://127.0.0.1/a", "http://127.0.0.1/b"});
  Frame(0.05);
  EXPECT_EQ(clock.sent, 2);
  EXPECT_FALSE(clock.IsBusy());
  EXPECT_TRUE(clock.IsFailed());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no sockets left"));
  clock.throwing = false;
  for (int i = 0; i < 22 && !clock.IsSynced(); ++i) Frame(0.1);
  EXPECT_TRUE(clock.IsSynced());
}

TEST_F(UniversalTimeTest, SecondClockAtTheRootIsDestroyedAndSyncWhileBusyDoesNothing) {
  FakeNetwork();
  UniversalTime& first = NewClock({"http://127.0.0.1/a"});
  auto other = Engine::SceneObject::Create("Other");
  other->AddComponent<UniversalTime>();
  Step();
  EXPECT_FALSE(other);
  EXPECT_EQ(UniversalTime::Instance(), &first);
  Step(0.05);  // the attempt is sent and waits for the next pump
  EXPECT_TRUE(first.IsBusy());
  first.Sync();
  Frame(0.05);
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace Tarvo::Framework
