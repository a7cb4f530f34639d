// CloudInterface: one cloud backend of the save game, a component on the save
// game's object. The save game subscribes to LoadSuccess, calls Initialize at
// its start (the backend reports through LoadSuccess or LoadFailed whenever its
// work ends), hands it compressed profiles through Save, and calls Disable when
// the player declines the profile the backend offered. Events are raised only
// through the protected On* operations; the backend owns nothing of the save game.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine::UI {
class Sprite;
}

namespace Tarvo::Framework::IO {

class CloudProfile;

class CloudInterface : public Engine::Component {
 public:
  // Shown when this cloud's profile is offered to the player; set in the scene.
  std::shared_ptr<Engine::UI::Sprite> Icon;

  Engine::Event<CloudInterface&, const std::string&> LoadSuccess;
  Engine::Event<CloudInterface&, const std::string&> LoadFailed;
  Engine::Event<CloudInterface&, const std::string&> SaveFailed;
  Engine::Event<> SaveSuccess;

  // The account at this cloud; nullopt when none is known.
  virtual std::optional<std::string> UserId() const = 0;
  // The fixed name of this kind of cloud.
  virtual std::string UniqueName() const = 0;
  virtual void Save(const std::string& content) = 0;
  // Begins loading.
  virtual void Initialize() = 0;
  // Stops using this cloud.
  virtual void Disable() = 0;

  // A new entry with this cloud's name and current user id.
  std::shared_ptr<CloudProfile> GetCloudProfile() const;

 protected:
  void OnLoadSuccess(const std::string& content) { LoadSuccess.Raise(*this, content); }
  void OnLoadFailed(const std::string& error) { LoadFailed.Raise(*this, error); }
  void OnSaveFailed(const std::string& error) { SaveFailed.Raise(*this, error); }
  void OnSaveSuccess() { SaveSuccess.Raise(); }
};

}  // namespace Tarvo::Framework::IO
