// UniversalTime: the scene clock that learns the UTC time from the network once a
// run and then answers Now as that time plus the real time elapsed since, so the
// game's clocks do not follow a changed device clock. It asks the time pages
// (NistServers) first, then the "date" header of HeaderServers, in order; until
// it has synchronized, Now is the device's UTC time.
// States: waiting (retry timer) -> busy (attempt running) -> synced (final; the
// component disables itself) or failed (waiting again, RetryInterval seconds of
// scaled time later). A request that cannot even be sent fails its attempt like
// any other failure, so the clock is never left busy. Instance is the first live
// clock; a later one at the scene root destroys its object, one below a parent
// stays inert. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "io/DateTime.h"

namespace Engine {
class WebRequest;
}

namespace Tarvo::Framework {

class UniversalTime : public Engine::Component {
 public:
  using DateTime = IO::SystemDateTime;

  struct ServerInfo {
    std::string Name = "Nist";
    std::string Url = "http://nist.time.gov/actualtime.cgi";
    // Turns the page's number into milliseconds since 1970 (the default page
    // counts microseconds). Double, so that the product is exact to the millisecond.
    double Factor = 0.001;
  };

  // Settings.
  float RetryInterval = 2.0f;
  std::vector<std::string> HeaderServers = {"http://www.google.com", "http://www.microsoft.com",
                                            "http://www.wikipedia.org"};
  std::vector<ServerInfo> NistServers;

  UniversalTime();

  static UniversalTime* Instance() { return _Instance.Get(); }
  bool IsSynced() const { return _IsSynced; }
  bool IsBusy() const { return _IsBusy; }
  bool IsFailed() const { return _IsFailed; }
  const DateTime& SyncTime() const { return _SyncTime; }
  DateTime Now() const;

  // Starts an attempt now unless one is running.
  void Sync();
  void Sync(const DateTime& syncTime);

  // The "date" header form "ddd, dd MMM yyyy HH:mm:ss 'GMT'" (UTC), exactly; nullopt otherwise.
  static std::optional<DateTime> ParseDateHeader(std::string_view value);
  // The number after the first time=" of a time page, times factor, as ms since 1970.
  static std::optional<DateTime> ParseTimePage(std::string_view body, double factor);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Sends one GET; a test may make it throw.
  virtual std::shared_ptr<Engine::WebRequest> SendRequest(const std::string& url);

 private:
  void Update() override;
  void StartAttempt();
  Engine::Routine Attempt();
  // The request for url, or nullptr when sending threw (logged).
  std::shared_ptr<Engine::WebRequest> TrySend(const std::string& url);

  static Engine::Ref<UniversalTime> _Instance;

  bool _IsSynced = false;
  bool _IsBusy = false;
  bool _IsFailed = false;
  TimeWatch _RetryTW;
  DateTime _SyncTime;
  double _ElapsedSyncTime = 0.0;
  int _FailedCount = 0;
  bool _Inert = false;
};

}  // namespace Tarvo::Framework
