/*
 * Runs the checks as a loop between a timer and a routine: Update ends the timer and starts the
 * routine, and Finish records the result and sets the timer again. The next timed check therefore
 * waits until the last one has ended.
 */
#include "input/modules/InternetChecker.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework::Modules {

void InternetChecker::Start() { _IntervalTW.Begin(0.1f); }

void InternetChecker::Update() {
  if (!_IntervalTW.IsEnabledAndOver()) return;
  _IntervalTW.End();
  StartRoutine(CheckInternetConnection());
}

void InternetChecker::Finish(bool success) {
  _Checking = false;
  _Request.reset();
  if (success) {
    _IsConnected = true;
    _FailCount = 0;
  } else {
    _IsConnected = false;
    ++_FailCount;
  }
  if (_IsConnected && CheckUntilConnect) {
    SetEnabled(false);
    return;
  }
  // The interval counts from the end of a check: with 5 s and a request of 2 s, checks start about
  // 7 s apart.
  _IntervalTW.Begin(CheckInterval);
}

Engine::Routine InternetChecker::CheckInternetConnection() {
  if (Url.empty()) {
    if (!_WarnedEmpty) {
      Engine::Log::Warning("InternetChecker has no address to check");
      _WarnedEmpty = true;
    }
    Finish(false);
    co_return;
  }
  _Checking = true;
  _Request = Engine::Http::Get(Url, RequestTimeout);
  while (_Request && !_Request->IsDone()) co_await Engine::NextFrame();
  const bool ok = _Request && _Request->ErrorKind() == Engine::WebErrorKind::None && !_Request->Bytes().empty();
  Finish(ok);
}

}  // namespace Tarvo::Framework::Modules
