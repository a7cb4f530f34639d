// GooglePlayServiceInterface: a stand-in where the game service would be hooked
// up, for builds that leave it out; it is never authenticated. A singleton: the
// first becomes Instance (surviving scene loads at the scene root); a later one
// at the root destroys its object, one under a parent stays inert.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo::Plugins {

class GooglePlayServiceInterface : public Engine::Component {
 public:
  static GooglePlayServiceInterface* Instance() { return _Instance.Get(); }

  // Set on the component; nothing reads them.
  bool DebugLogEnabled = true;
  bool SaveGames = true;
  bool Invitation = false;
  bool Match = false;
  std::optional<std::vector<std::string>> Scopes;

  bool IsAuthenticated() const { return false; }

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override {}

 private:
  static Engine::Ref<GooglePlayServiceInterface> _Instance;
};

}  // namespace Tarvo::Plugins
