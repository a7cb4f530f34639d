// PhpCloudInterface: a cloud backend that keeps the player's profile on the
// maker's web backend through form posts to six endpoints (settings on the
// component, no built-in host; https is verified): a new user id for the
// device, load and save of the compressed profile text, sending and checking
// an e-mail code (which ties the profile to the id the backend keeps for the
// address), and freeing an id the device no longer uses. Every form carries
// "hash": the lower-case MD5 of some of its values followed by MD5(), the
// secret a subclass supplies from a setting. MD5 without a nonce is weak; it
// stays because the backend checks exactly this.
//
// Every request reports exactly once, and every reply that is empty or not of
// the expected form is a failure. A well-formed load without content (a new
// account) counts as loaded, so saves can begin. A save that arrives while one
// runs is kept (the latest only) and sent after it. Requests end at
// RequestTimeout seconds at the latest. A user id waiting to be freed is kept
// in "FREEUSERID" and retried at every start until the backend frees it.
// Neither the secret nor a form's values (device id, e-mail, content) reach
// the log. Singleton: the first becomes Instance; a later one at the scene
// root destroys its object. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "savegame/CloudInterface.h"

namespace Engine {
class WebForm;
class WebRequest;
}  // namespace Engine

namespace Tarvo::Framework::IO {

class SaveGame;

class PhpCloudInterface : public CloudInterface {
 public:
  static constexpr double DefaultRequestTimeout = 30.0;
  static double RequestTimeout();
  static void SetRequestTimeout(double seconds);

  static PhpCloudInterface* Instance() { return _Instance.Get(); }

  // Set on the component.
  std::string RequestUserIdUrl;
  std::string LoadGameUrl;
  std::string SaveGameUrl;
  std::string RequestEmailUrl;
  std::string VerifyEmailUrl;
  std::string FreeUserIdUrl;

  Engine::Event<bool> SendVerificationResult;
  Engine::Event<bool> VerifyCodeResult;

  std::optional<std::string> UserId() const override { return _UserId; }
  std::string UniqueName() const override { return "PHP"; }
  void Save(const std::string& content) override;
  void Initialize() override;

  void SetUserId(std::string userId) { _UserId = std::move(userId); }
  void RequestId(std::function<void(const std::string&)> success, std::function<void(const std::string&)> failed);
  void LoadFromCloud(const std::string& userId);
  void SendVerification(const std::string& email);
  void VerifyCode(const std::string& email, const std::string& code);

  bool IsLoading() const { return _IsLoading; }
  bool IsSaving() const { return _IsSaving; }
  bool IsLoaded() const { return _IsLoaded; }
  bool IsVerifing() const { return _IsVerifing; }

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual std::string MD5() const = 0;
  virtual void AddRequestIdFields(Engine::WebForm& form);
  void Start() override;

  // The hash of the values followed by MD5().
  std::string Hash(const std::string& values) const;

 private:
  static std::string UserIdToFree();
  static void SetUserIdToFree(std::optional<std::string> userId);
  void FreeUserId();
  void Free(const std::string& userId);

  Engine::Routine RequestIdRoutine();
  Engine::Routine LoadRoutine();
  Engine::Routine SaveRoutine();
  Engine::Routine SendRoutine();
  Engine::Routine VerifyRoutine();
  Engine::Routine FreeRoutine();

  static Engine::Ref<PhpCloudInterface> _Instance;
  static constexpr const char* _FREEUSERID_KEY = "FREEUSERID";
  static std::string _FreeUserId;
  static bool _FreeUserId_Loaded;

  std::optional<std::string> _UserId;
  bool _IsLoading = false;
  bool _IsSaving = false;
  bool _IsLoaded = false;
  bool _IsVerifing = false;
  bool _IsBusy = false;
  Engine::Ref<SaveGame> _SaveGame;

  // What the running routines work on (a routine takes no arguments).
  std::shared_ptr<Engine::WebRequest> _IdRequest, _LoadRequest, _SaveRequest, _VerifyRequest, _FreeRequest;
  std::function<void(const std::string&)> _IdSuccess, _IdFailed;
  std::string _LoadUserId, _SaveUserId, _SaveContent, _Email, _Code, _FreeId;
  std::optional<std::string> _PendingSave;
};

}  // namespace Tarvo::Framework::IO
