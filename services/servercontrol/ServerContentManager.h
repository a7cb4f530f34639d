// ServerContentManager: what the managers of server content (versions, prices,
// house ads, notifications) share: the catalogue's address, one download at a
// time through GameDataServer, and the retry timer that starts it.
//
//   idle (timer stopped) --timer over in a frame step--> downloading
//   downloading --reply read--> idle; AttemptEnded(succeeded) re-arms the timer
//
// A subclass says what an empty address logs, reads a reply that arrived
// (ReadReply: whether the attempt counts as successful) and re-arms the timer in
// AttemptEnded. An attempt whose request fails (error text, no bytes, a body
// that does not unpack) logs why at information level and counts as failed. An
// empty Url logs the subclass's warning and downloads nothing until armed again.
// Switching the object off mid-download ends that attempt as a failed one (at
// the next frame step), so the downloading flag never stays set. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Routine.h"
#include "io/IStreamable.h"
#include "services/servercontrol/GameDataServer.h"

namespace Tarvo::ServerControl {

class ServerContentManager : public Tarvo::Framework::DynamicBehaviour {
 public:
  static constexpr float FailedRetryDelay = 60.0f;  // real seconds after a failed attempt

  // Set where the component is placed; there is no built-in server.
  std::string Url;
  double RequestTimeout = GameDataServer::DefaultRequestTimeout;

  // Arms the timer for delay seconds of scaled time.
  void Retry(float delay) { _RetryTW.Begin(delay); }
  bool IsDownloading() const { return _IsServerLoading && !_Download.IsDone(); }
  const Tarvo::Framework::TimeWatch& RetryTimer() const { return _RetryTW; }

 protected:
  void Update() override;
  // Starts a download, or warns when Url is empty.
  virtual void LoadServerData();

  virtual const char* InvalidAddressMessage() const = 0;
  virtual bool ReadReply(const GameDataReply& reply) = 0;
  virtual void AttemptEnded(bool succeeded) = 0;

  void BeginLoadServerData() { _IsServerLoading = true; }
  void EndLoadServerData() { _IsServerLoading = false; }
  // Arms the timer at once unless a download runs (LoadServer).
  void RequestLoad() {
    if (!_IsServerLoading) Retry(0.0f);
  }

  // The managers' singleton rule at creation: when another instance lives,
  // false (a manager at the scene root destroys its object, one below a parent
  // stays but is not the instance); otherwise true, and at the scene root the
  // object survives scene loads.
  bool ClaimInstance(bool anotherLives);
  // Reads the catalogue cached in the preference entry key into record and
  // validates it; false when there is none, or (logged as an error) when it
  // does not read.
  static bool ReadCache(const char* key, Tarvo::Framework::IO::IStreamable& record,
                        const std::function<void()>& validate);

  Tarvo::Framework::TimeWatch _RetryTW;

 private:
  Engine::Routine Download();
  bool _IsServerLoading = false;
  Engine::RoutineHandle _Download;
};

}  // namespace Tarvo::ServerControl
