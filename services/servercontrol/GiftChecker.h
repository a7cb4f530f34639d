// GiftChecker: asks the maker's gift service, when it starts, whether a gift
// waits for the player of SaveGame's active profile, and keeps the gift id and
// values of a "success" reply for the game to read. The request is a form POST
// of "userid" and "hash" (lower-case MD5 of the id followed by MD5, a text
// shared with the service and set on the component, never logged). One request
// at a time; it ends at RequestTimeout seconds (a setting) at the latest, and
// the checking flag is cleared however it ends (an answer, an error, a
// time-out, or the component switched off). No request without a save game,
// a user id or Url. Singleton: the first becomes Instance (surviving scene
// loads at the scene root); a later one at the root destroys its object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class WebRequest;
}

namespace Tarvo::Framework::IO {
class SaveGame;
}

namespace Tarvo::ServerControl {

class GiftChecker : public Engine::Component {
 public:
  static constexpr double DefaultRequestTimeout = 30.0;
  static double RequestTimeout();
  static void SetRequestTimeout(double seconds);

  static GiftChecker* Instance() { return _Instance.Get(); }

  Engine::Ref<Tarvo::Framework::IO::SaveGame> SaveGame;
  std::string Url;  // set on the component; no default
  std::string MD5;  // set on the component; no default

  const std::optional<std::vector<int>>& Gifts() const { return _Gifts; }
  int GiftId() const { return _GiftId; }
  bool IsChecking() const { return _IsChecking; }

  void Check();

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void OnDisable() override;

 private:
  Engine::Routine Request();
  void ReadReply(const Engine::WebRequest& request);

  static Engine::Ref<GiftChecker> _Instance;
  std::optional<std::vector<int>> _Gifts;
  int _GiftId = 0;
  bool _IsChecking = false;
  std::shared_ptr<Engine::WebRequest> _Request;
};

}  // namespace Tarvo::ServerControl
