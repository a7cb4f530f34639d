/*
 * Polls from the frame step: Update sees the retry timer run out, stops it and calls
 * LoadServerData, which starts the Download routine. That routine raises the loading flag, waits
 * for the request and passes the outcome to AttemptEnded. Update reads the flag together with the
 * routine handle, because the flag alone cannot tell a running download from one that was cut off.
 */
#include "services/servercontrol/ServerContentManager.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"

namespace Tarvo::ServerControl {

bool ServerContentManager::ClaimInstance(bool anotherLives) {
  const bool atRoot = gameObject().Parent() == nullptr;
  if (anotherLives) {
    if (atRoot) Engine::Destroy(gameObject());
    return false;
  }
  if (atRoot) gameObject().DontDestroyOnLoad();
  return true;
}

bool ServerContentManager::ReadCache(const char* key, Tarvo::Framework::IO::IStreamable& record,
                                     const std::function<void()>& validate) {
  if (!Engine::Prefs::HasKey(key)) return false;
  try {
    Tarvo::Framework::IO::SaveUtil::LoadXmlFromPlayerPrefs(record, key);
    // Runs inside the try, so a std::exception from validate counts as an unreadable cache; record
    // may then already hold the loaded data although the result is false.
    validate();
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("The cached catalogue \"") + key + "\" does not read: " + e.what());
  }
  return false;
}

void ServerContentManager::Update() {
  DynamicBehaviour::Update();
  if (_IsServerLoading && _Download.IsDone()) {
    // The routine ended with its object half-way; without this the flag would
    // block every later download.
    EndLoadServerData();
    AttemptEnded(false);
  }
  if (!_RetryTW.IsEnabledAndOver() || _IsServerLoading) return;
  // Stopped before the load, so an empty Url warns once per arming and not in every frame.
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
  // Cleared before AttemptEnded, since RequestLoad does nothing while the flag is set.
  EndLoadServerData();
  AttemptEnded(succeeded);
}

}  // namespace Tarvo::ServerControl
