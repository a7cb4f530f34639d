#include "savegame/PhpCloudInterface.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/helpers/Utility.h"
#include "core/localization/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Storage.h"
#include "savegame/SaveGame.h"

namespace Tarvo::Framework::IO {
namespace {

double& Timeout() {
  static double seconds = PhpCloudInterface::DefaultRequestTimeout;
  return seconds;
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string DeviceId() { return Engine::Device::UniqueIdentifier(); }
std::string DeviceModel() { return Engine::Device::Model(); }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> Split(const std::string& text, bool dropEmpty) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('|', start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dropEmpty || !part.empty()) parts.push_back(part);
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The reply of a finished request: its error text, or its body as text.
struct Reply {
  std::optional<std::string> error;
  std::string text;
};

Reply Read(const std::shared_ptr<Engine::WebRequest>& request) {
  if (!request) return {std::string("no request"), ""};
  if (!request->Error().empty()) return {request->Error(), ""};
  return {std::nullopt, Utility::GetText(*request)};
}

}  // namespace

Engine::Ref<PhpCloudInterface> PhpCloudInterface::_Instance;
std::string PhpCloudInterface::_FreeUserId;
bool PhpCloudInterface::_FreeUserId_Loaded = false;

double PhpCloudInterface::RequestTimeout() { return Timeout(); }
void PhpCloudInterface::SetRequestTimeout(double seconds) { Timeout() = seconds; }

void PhpCloudInterface::ResetForTests() {
  _Instance = {};
  _FreeUserId.clear();
  _FreeUserId_Loaded = false;
  Timeout() = DefaultRequestTimeout;
}

std::string PhpCloudInterface::Hash(const std::string& values) const { return Engine::Crypto::Md5Hex(values + MD5()); }

// --- lifecycle --------------------------------------------------------------------------

void PhpCloudInterface::Awake() {
  const bool atRoot = gameObject().Parent() == nullptr;
  if (!_Instance) {
    _Instance = Engine::Ref<PhpCloudInterface>(this);
    if (atRoot) gameObject().DontDestroyOnLoad();
  } else if (atRoot) {
    Engine::Destroy(gameObject());
  }
  _SaveGame = Engine::Ref<SaveGame>(gameObject().GetComponent<SaveGame>());
}

void PhpCloudInterface::OnDestroy() {
  if (_Instance.Get() == this) _Instance = {};
}

void PhpCloudInterface::Start() { FreeUserId(); }

void PhpCloudInterface::Initialize() {
  SaveGame* save = _SaveGame.Get();
  if (save == nullptr || save->ActiveProfile() == nullptr) return;
  const std::optional<std::string>& userId = save->ActiveProfile()->UserId();
  if (!userId || userId->empty() || _IsLoading || _IsLoaded) return;
  LoadFromCloud(*userId);
}

// --- user id to free --------------------------------------------------------------------

std::string PhpCloudInterface::UserIdToFree() {
  if (!_FreeUserId_Loaded) {
    _FreeUserId = Engine::Prefs::GetString(_FREEUSERID_KEY, "");
    _FreeUserId_Loaded = true;
  }
  return _FreeUserId;
}

void PhpCloudInterface::SetUserIdToFree(std::optional<std::string> userId) {
  const std::string value = userId.value_or("");
  if (value == UserIdToFree()) return;
  _FreeUserId = value;
  Engine::Prefs::SetString(_FREEUSERID_KEY, value);
}

void PhpCloudInterface::FreeUserId() {
  if (UserIdToFree().empty() || _IsBusy) return;
  _FreeId = UserIdToFree();
  StartRoutine(FreeRoutine());
}

void PhpCloudInterface::Free(const std::string& userId) {
  SetUserIdToFree(userId);
  FreeUserId();
}

Engine::Routine PhpCloudInterface::FreeRoutine() {
  _IsBusy = true;
  Engine::WebForm form;
  form.AddField("userid", _FreeId);
  form.AddField("devid", DeviceId());
  form.AddField("hash", Hash(_FreeId));
  _FreeRequest = Engine::Http::PostForm(FreeUserIdUrl, std::move(form), RequestTimeout());
  co_await _FreeRequest;
  const Reply reply = Read(_FreeRequest);
  _FreeRequest.reset();
  if (reply.error) {
    Engine::Log::Info(*reply.error);
  } else if (StartsWith(reply.text, "success")) {
    SetUserIdToFree("");
  } else if (StartsWith(reply.text, "failed")) {
    Engine::Log::Info(reply.text);
  }
  _IsBusy = false;
}

// --- new user id ------------------------------------------------------------------------

void PhpCloudInterface::AddRequestIdFields(Engine::WebForm& form) {
  form.AddField("devid", DeviceId());
  form.AddField("devmodel", DeviceModel());
}

void PhpCloudInterface::RequestId(std::function<void(const std::string&)> success,
                                  std::function<void(const std::string&)> failed) {
  if (_IsLoading) {
    Engine::Log::Error("you can't call RequestId while CloudInterface is busy");
    return;
  }
  _IdSuccess = std::move(success);
  _IdFailed = std::move(failed);
  StartRoutine(RequestIdRoutine());
}

Engine::Routine PhpCloudInterface::RequestIdRoutine() {
  _IsLoading = true;
  Engine::WebForm form;
  AddRequestIdFields(form);
  form.AddField("hash", Hash(DeviceId() + DeviceModel()));
  _IdRequest = Engine::Http::PostForm(RequestUserIdUrl, std::move(form), RequestTimeout());
  co_await _IdRequest;
  const Reply reply = Read(_IdRequest);
  _IdRequest.reset();
  _IsLoading = false;
  const auto success = std::move(_IdSuccess);
  const auto failed = std::move(_IdFailed);
  _IdSuccess = nullptr;
  _IdFailed = nullptr;
  if (reply.error) {
    if (failed) failed(*reply.error);
    co_return;
  }
  const std::vector<std::string> parts = Split(reply.text, false);
  if (StartsWith(reply.text, "success") && parts.size() == 2) {
    if (success) success(Trim(parts[1]));
    co_return;
  }
  // An empty reply fails too: the caller always hears back.
  if (failed) failed("invalid RequestId result format : " + reply.text);
}

// --- load -------------------------------------------------------------------------------

void PhpCloudInterface::LoadFromCloud(const std::string& userId) {
  if (_IsLoading) {
    Engine::Log::Error("you can't call LoadFromCloudById while CloudInterface is busy");
    return;
  }
  if (userId.empty()) {
    Engine::Log::Error("Invalid userId: you have to get valid userId before calling LoadFromCloud");
    return;
  }
  _LoadUserId = userId;
  StartRoutine(LoadRoutine());
}

Engine::Routine PhpCloudInterface::LoadRoutine() {
  _IsLoading = true;
  Engine::WebForm form;
  form.AddField("userid", _LoadUserId);
  form.AddField("hash", Hash(_LoadUserId));
  _LoadRequest = Engine::Http::PostForm(LoadGameUrl, std::move(form), RequestTimeout());
  co_await _LoadRequest;
  const Reply reply = Read(_LoadRequest);
  _LoadRequest.reset();
  std::string error;
  std::string content;
  bool wellFormed = false;
  if (reply.error) {
    error = *reply.error;
  } else if (reply.text.empty()) {
    error = "empty reply";
  } else {
    const std::vector<std::string> parts = Split(reply.text, false);
    if (StartsWith(reply.text, "success") && parts.size() == 2) {
      content = Trim(parts[1]);
      wellFormed = true;
    } else {
      error = reply.text;
    }
  }
  _IsLoading = false;
  // "success|" alone is a new account: loaded, with nothing to hand over.
  _IsLoaded = wellFormed;
  if (wellFormed) {
    OnLoadSuccess(content);
  } else {
    OnLoadFailed("invalid LoadFromCloud result format : " + error);
  }
}

// --- save -------------------------------------------------------------------------------

void PhpCloudInterface::Save(const std::string& content) {
  if (!_IsLoaded) {
    OnSaveFailed("can not save game before loaded");
    return;
  }
  if (_IsSaving) {
    // Kept and sent after the running one; a later save replaces it.
    _PendingSave = content;
    return;
  }
  if (!_UserId || _UserId->empty()) {
    OnSaveFailed("invalid userId");
    return;
  }
  _SaveUserId = *_UserId;
  _SaveContent = content;
  StartRoutine(SaveRoutine());
}

Engine::Routine PhpCloudInterface::SaveRoutine() {
  _IsSaving = true;
  for (;;) {
    Engine::WebForm form;
    form.AddField("userid", _SaveUserId);
    form.AddField("content", _SaveContent);
    form.AddField("hash", Hash(_SaveUserId));
    _SaveRequest = Engine::Http::PostForm(SaveGameUrl, std::move(form), RequestTimeout());
    co_await _SaveRequest;
    const Reply reply = Read(_SaveRequest);
    _SaveRequest.reset();
    if (!reply.error && reply.text == "success") {
      OnSaveSuccess();
    } else {
      OnSaveFailed(reply.error.value_or(reply.text));
    }
    if (!_PendingSave) break;
    _SaveContent = std::move(*_PendingSave);
    _PendingSave.reset();
    if (_UserId && !_UserId->empty()) _SaveUserId = *_UserId;
  }
  _IsSaving = false;
}

// --- e-mail -----------------------------------------------------------------------------

void PhpCloudInterface::SendVerification(const std::string& email) {
  if (_IsVerifing) return;
  if (email.empty() || !Utility::IsEmailValid(email)) {
    Engine::Log::Error("invalid email");
    SendVerificationResult.Raise(false);
    return;
  }
  _Email = email;
  StartRoutine(SendRoutine());
}

Engine::Routine PhpCloudInterface::SendRoutine() {
  _IsVerifing = true;
  Engine::WebForm form;
  form.AddField("email", _Email);
  form.AddField("lang", Lower(ToString(Localization::SelectedLanguage())));
  form.AddField("hash", Hash(_Email));
  _VerifyRequest = Engine::Http::PostForm(RequestEmailUrl, std::move(form), RequestTimeout());
  co_await _VerifyRequest;
  const Reply reply = Read(_VerifyRequest);
  _VerifyRequest.reset();
  _IsVerifing = false;
  if (reply.error) {
    Engine::Log::Info(*reply.error);
    SendVerificationResult.Raise(false);
    co_return;
  }
  if (StartsWith(reply.text, "success")) {
    SendVerificationResult.Raise(true);
    co_return;
  }
  if (!reply.text.empty() && !StartsWith(reply.text, "failed")) Engine::Log::Info(reply.text);
  SendVerificationResult.Raise(false);
}

void PhpCloudInterface::VerifyCode(const std::string& email, const std::string& code) {
  if (_IsVerifing) return;
  SaveGame* save = _SaveGame.Get();
  Profile* profile = save != nullptr ? save->ActiveProfile() : nullptr;
  const char* refusal = nullptr;
  if (profile == nullptr || !profile->UserId() || profile->UserId()->empty()) {
    refusal = "invalid userId";
  } else if (email.empty() || !Utility::IsEmailValid(email)) {
    refusal = "invalid email";
  } else if (code.empty()) {
    refusal = "invalid code";
  }
  if (refusal != nullptr) {
    Engine::Log::Error(refusal);
    VerifyCodeResult.Raise(false);
    return;
  }
  _Email = email;
  _Code = code;
  StartRoutine(VerifyRoutine());
}

Engine::Routine PhpCloudInterface::VerifyRoutine() {
  _IsVerifing = true;
  const std::string previous = _SaveGame->ActiveProfile()->UserId().value_or("");
  Engine::WebForm form;
  form.AddField("email", _Email);
  form.AddField("code", _Code);
  form.AddField("userid", previous);
  form.AddField("devid", DeviceId());
  form.AddField("hash", Hash(_Email + _Code + previous));
  _VerifyRequest = Engine::Http::PostForm(VerifyEmailUrl, std::move(form), RequestTimeout());
  co_await _VerifyRequest;
  const Reply reply = Read(_VerifyRequest);
  _VerifyRequest.reset();
  bool verified = false;
  Profile* profile = _SaveGame ? _SaveGame->ActiveProfile() : nullptr;
  if (reply.error) {
    Engine::Log::Info(*reply.error);
  } else if (StartsWith(reply.text, "success")) {
    const std::vector<std::string> parts = Split(reply.text, true);
    if (parts.size() == 2 && profile != nullptr) {
      profile->SetUserId(Trim(parts[1]));
      profile->SetEmail(Trim(_Email));
      _SaveGame->Save(false);
      verified = true;
    } else {
      Engine::Log::Info("invalid RequestId result format : " + reply.text);
    }
  } else if (!reply.text.empty() && !StartsWith(reply.text, "failed")) {
    Engine::Log::Info(reply.text);
  }
  _IsVerifing = false;
  VerifyCodeResult.Raise(verified);
  profile = _SaveGame ? _SaveGame->ActiveProfile() : nullptr;
  if (profile != nullptr && profile->UserId().value_or("") != previous) Free(previous);
}

}  // namespace Tarvo::Framework::IO
