// InternetChecker: finds out whether the device reaches the internet by fetching
// Url every CheckInterval seconds (the first 0.1 s after start), one request at a
// time. A check succeeds when the request has no error and brought more than 0
// bytes. Url has no built-in address: an empty one is a failed check, with one
// warning. A request that never answers fails at the request's time-out and
// checking goes on. With CheckUntilConnect the first success ends the checking.
#pragma once

#include <memory>
#include <string>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class WebRequest;
}

namespace Tarvo::Framework::Modules {

class InternetChecker : public Engine::Component {
 public:
  std::string Url;
  float CheckInterval = 5.0f;
  bool CheckUntilConnect = false;
  // The longest wait for one answer.
  double RequestTimeout = 10.0;

  bool IsConnected() const { return _IsConnected; }
  int FailCount() const { return _FailCount; }
  bool IsChecking() const { return _Checking; }

  Engine::Routine CheckInternetConnection();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Finish(bool success);

  bool _IsConnected = false;
  int _FailCount = 0;
  bool _Checking = false;
  bool _WarnedEmpty = false;
  TimeWatch _IntervalTW;
  std::shared_ptr<Engine::WebRequest> _Request;
};

}  // namespace Tarvo::Framework::Modules
