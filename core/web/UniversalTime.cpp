#include "core/web/UniversalTime.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "base/helpers/Utility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {

namespace {

using DateTime = UniversalTime::DateTime;

constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Exactly `width` decimal digits at text[at...].
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

DateTime Epoch() { return DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, IO::DateTimeKind::Utc); }

double RealNow() { return Engine::Time::realtimeSinceStartup(); }

}  // namespace

Engine::Ref<UniversalTime> UniversalTime::_Instance;

UniversalTime::UniversalTime() : _SyncTime(DateTime::UtcNow()) {}

DateTime UniversalTime::Now() const {
  if (!_IsSynced) return DateTime::UtcNow();
  const double elapsed = RealNow() - _ElapsedSyncTime;
  return DateTime::FromTicks(_SyncTime.Ticks + std::llround(elapsed * 1e7), IO::DateTimeKind::Utc);
}

void UniversalTime::Sync(const DateTime& syncTime) {
  _SyncTime = syncTime;
  _ElapsedSyncTime = RealNow();
  _IsSynced = true;
}

void UniversalTime::Sync() { StartAttempt(); }

// ---- parsing ------------------------------------------------------------------------------

std::optional<DateTime> UniversalTime::ParseDateHeader(std::string_view v) {
  // "Sun, 06 Nov 1994 08:49:37 GMT"
  if (v.size() != 29 || v.substr(3, 2) != ", " || v[7] != ' ' || v[11] != ' ' || v[16] != ' ' || v[19] != ':' ||
      v[22] != ':' || v.substr(25) != " GMT") {
    return std::nullopt;
  }
  const int dayOfWeek = IndexOf(kDays, v.substr(0, 3));
  const int month = IndexOf(kMonths, v.substr(8, 3)) + 1;
  const auto day = Digits(v, 5, 2), year = Digits(v, 12, 4), hour = Digits(v, 17, 2), minute = Digits(v, 20, 2),
             second = Digits(v, 23, 2);
  if (dayOfWeek < 0 || month < 1 || !day || !year || !hour || !minute || !second) return std::nullopt;
  if (!DateTime::IsValid(*year, month, *day, *hour, *minute, *second, 0)) return std::nullopt;
  DateTime t = DateTime::FromParts(*year, month, *day, *hour, *minute, *second, 0, IO::DateTimeKind::Utc);
  // 0001-01-01 was a Monday; a day name that does not match the date is refused.
  if ((t.Ticks / DateTime::TicksPerDay + 1) % 7 != dayOfWeek) return std::nullopt;
  return t;
}

std::optional<DateTime> UniversalTime::ParseTimePage(std::string_view body, double factor) {
  // The word time at a word boundary, then ="
  std::size_t at = 0;
  for (;;) {
    at = body.find("time=\"", at);
    if (at == std::string_view::npos) return std::nullopt;
    const bool boundary = at == 0 || !(std::isalnum(static_cast<unsigned char>(body[at - 1])) || body[at - 1] == '_');
    if (boundary) break;
    ++at;
  }
  const std::size_t begin = at + 6;
  const std::size_t end = body.find('"', begin);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view number = body.substr(begin, end - begin);
  while (!number.empty() && std::isspace(static_cast<unsigned char>(number.front()))) number.remove_prefix(1);
  while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back()))) number.remove_suffix(1);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  std::int64_t n = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (ec != std::errc() || ptr != number.data() + number.size() || number.empty()) return std::nullopt;
  // In double precision: the single-precision product of the original is
  // minutes off for present-day microsecond counts.
  const double ticks = static_cast<double>(n) * factor * static_cast<double>(DateTime::TicksPerMillisecond);
  const double result = static_cast<double>(Epoch().Ticks) + ticks;
  if (!std::isfinite(result) || result < 0 || result > static_cast<double>(DateTime::MaxTicks)) return std::nullopt;
  return DateTime::FromTicks(std::llround(result), IO::DateTimeKind::Utc);
}

// ---- life cycle -------------------------------------------------------------------------------

void UniversalTime::Awake() {
  if (_Instance && _Instance.Get() != this) {
    _Inert = true;
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  _SyncTime = DateTime::UtcNow();
  _ElapsedSyncTime = RealNow();
  _IsSynced = false;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  _RetryTW.Begin(0.02f);
  SetEnabled(true);
  _IsFailed = false;
  _FailedCount = 0;
}

void UniversalTime::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
}

void UniversalTime::Update() {
  if (_Inert) return;
  if (_IsSynced) {
    _RetryTW.End();
    SetEnabled(false);
    return;
  }
  if (_RetryTW.IsEnabledAndOver() && !_IsBusy) StartAttempt();
}

void UniversalTime::StartAttempt() {
  if (_IsBusy) return;
  SetEnabled(true);
  _FailedCount = 0;
  _IsBusy = true;
  _RetryTW.End();
  StartRoutine(Attempt());
}

std::shared_ptr<Engine::WebRequest> UniversalTime::SendRequest(const std::string& url) {
  return Engine::Http::Get(url);
}

std::shared_ptr<Engine::WebRequest> UniversalTime::TrySend(const std::string& url) {
  try {
    return SendRequest(url);
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("UniversalTime: a time request could not be sent: ") + e.what());
  } catch (...) {
    Engine::Log::Warning("UniversalTime: a time request could not be sent");
  }
  return nullptr;
}

Engine::Routine UniversalTime::Attempt() {
  _IsBusy = true;
  std::optional<DateTime> network;

  for (std::size_t i = 0; i < NistServers.size() && !network; ++i) {
    const ServerInfo server = NistServers[i];
    std::shared_ptr<Engine::WebRequest> request = TrySend(server.Url);
    if (!request) continue;
    co_await request;
    if (!request->Error().empty()) continue;
    const std::string body = Utility::GetText(*request);
    if (!body.empty()) network = ParseTimePage(body, server.Factor);
  }

  for (std::size_t i = 0; i < HeaderServers.size() && !network; ++i) {
    const std::string url = HeaderServers[i];
    std::shared_ptr<Engine::WebRequest> request = TrySend(url);
    if (!request) continue;
    co_await request;
    // The error state is not looked at: an error page still carries the date.
    const auto& headers = request->ResponseHeaders();
    const auto date = headers.find("date");
    if (date != headers.end()) network = ParseDateHeader(date->second);
  }

  if (network) Sync(*network);

  _RetryTW.End();
  if (network) {
    _IsFailed = false;
    _FailedCount = 0;
  } else {
    _IsFailed = true;
    ++_FailedCount;
    if (!_IsSynced && _FailedCount <= 4) {
      _RetryTW.Begin(RetryInterval);
      SetEnabled(true);
    }
  }
  _IsBusy = false;
}

}  // namespace Tarvo::Framework
