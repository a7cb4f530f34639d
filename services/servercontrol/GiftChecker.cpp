/*
 * Sends the active profile's user id with its hash to the gift service and stores the id and
 * values of the reply. Start calls Check, which tests the preconditions and starts the Request
 * routine; that waits for the answer and gives it to ReadReply. _IsChecking bars a second request
 * in the meantime, and both the routine's end and OnDisable clear it. A failed or refused reply
 * leaves the earlier gift id and values in place.
 */
#include "services/servercontrol/GiftChecker.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Http.h"
#include "savegame/SaveGame.h"

namespace Tarvo::ServerControl {
namespace {

// One value shared by all checkers. Request reads it when it posts, so a change applies from the
// next request on.
double& Timeout() {
  static double seconds = GiftChecker::DefaultRequestTimeout;
  return seconds;
}

// A whole number as the service writes it: blanks around, an optional sign, digits.
std::optional<int> ParseInt(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  long long value = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i++] - '0');
    // Stopping here keeps value far from overflowing, however many digits follow. One more than
    // INT_MAX is let through because -2147483648 is valid; without the minus sign, 2147483648 is
    // refused by the range test below.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  // Empty text, blanks alone or a lone sign have no digits and are no number.
  if (i == digits) return std::nullopt;
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i != n) return std::nullopt;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

// Neighbouring separators yield no piece, so later pieces move up: "success|5|1||2" gives success,
// 5, 1 and 2.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

Engine::Ref<GiftChecker> GiftChecker::_Instance;

double GiftChecker::RequestTimeout() { return Timeout(); }
void GiftChecker::SetRequestTimeout(double seconds) { Timeout() = seconds; }

void GiftChecker::ResetForTests() {
  _Instance = {};
  Timeout() = DefaultRequestTimeout;
}

void GiftChecker::Awake() {
  const bool atRoot = gameObject().Parent() == nullptr;
  if (_Instance) {
    // A later checker under a parent stays, but never replaces the instance.
    if (atRoot) Engine::Destroy(gameObject());
    return;
  }
  _Instance = Engine::Ref<GiftChecker>(this);
  _GiftId = 0;
  _Gifts.reset();
  if (atRoot) gameObject().DontDestroyOnLoad();
}

void GiftChecker::OnDestroy() {
  // A later checker that is destroyed must not clear the first one's registration.
  if (_Instance.Get() == this) _Instance = {};
}

void GiftChecker::Start() { Check(); }

void GiftChecker::OnDisable() {
  // The routine ends with the object; without this the flag would block every later check.
  if (_Request) _Request->Abort();
  _Request.reset();
  _IsChecking = false;
}

void GiftChecker::Check() {
  if (_IsChecking || Url.empty()) return;
  Tarvo::Framework::IO::SaveGame* save = SaveGame.Get();
  if (save == nullptr || save->ActiveProfile() == nullptr) return;
  const std::optional<std::string>& userId = save->ActiveProfile()->UserId();
  if (!userId || userId->empty()) return;
  StartRoutine(Request());
}

Engine::Routine GiftChecker::Request() {
  _IsChecking = true;
  // Check has made sure that the profile and a non-empty id exist, which these dereferences rely
  // on.
  const std::string userId = *SaveGame->ActiveProfile()->UserId();
  Engine::WebForm form;
  form.AddField("userid", userId);
  form.AddField("hash", Engine::Crypto::Md5Hex(userId + MD5));
  _Request = Engine::Http::PostForm(Url, std::move(form), RequestTimeout());
  co_await _Request;
  // OnDisable empties _Request, so there may be nothing left to read after the wait.
  if (_Request) ReadReply(*_Request);
  _Request.reset();
  _IsChecking = false;
}

void GiftChecker::ReadReply(const Engine::WebRequest& request) {
  if (!request.Error().empty()) {
    Engine::Log::Info(request.Error());
    return;
  }
  const std::string text = request.Text();
  if (text.empty()) return;
  // Only the beginning is compared, so "successful|9|3" counts as a success too.
  if (text.rfind("success", 0) != 0) {
    Engine::Log::Info(text);
    return;
  }
  const std::vector<std::string> pieces = SplitDroppingEmpty(text, '|');
  if (pieces.size() < 3) {
    Engine::Log::Info("invalid gift result format : " + text);
    return;
  }
  const std::optional<int> id = ParseInt(pieces[1]);
  if (!id) {
    // An unreadable id drops the earlier values but leaves _GiftId as it was.
    _Gifts.reset();
    return;
  }
  _GiftId = *id;
  std::vector<int> gifts;
  // An unreadable value becomes 0 instead of being dropped, so the others keep their places: "a|7"
  // gives 0 and 7.
  for (std::size_t i = 2; i < pieces.size(); ++i) gifts.push_back(ParseInt(pieces[i]).value_or(0));
  _Gifts = std::move(gifts);
}

}  // namespace Tarvo::ServerControl
