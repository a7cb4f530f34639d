#include "services/ServerContentManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

namespace Tarvo::ServerControl {

void ServerContentManager::Update() {
  DynamicBehaviour::Update();
  if (_IsServerLoading && _Download.IsDone()) {
    // The routine ended with its object half-way; without this the flag would
    // block every later download.
    EndLoadServerData();
    AttemptEnded(false);
  }
  if (!_RetryTW.IsEnabledAndOver() || _IsServerLoading) return;
  _RetryTW.End();
  LoadServerData();
}

void ServerContentManager::LoadServerData() {
  if (Url.empty()) {
    Engine::Log::Warning(InvalidAddressMessage());
    return;
  }
  _Download = StartRoutine(Download());
}

Engine::Routine ServerContentManager::Download() {
  BeginLoadServerData();
  std::shared_ptr<Engine::WebRequest> request = GameDataServer::Get(Url, RequestTimeout);
  co_await request;
  const GameDataReply reply = GameDataServer::Read(*request);
  request.reset();
  bool succeeded = false;
  if (reply.Ok) {
    succeeded = ReadReply(reply);
  } else {
    Engine::Log::Info(reply.Error);
  }
  EndLoadServerData();
  AttemptEnded(succeeded);
}

}  // namespace Tarvo::ServerControl
