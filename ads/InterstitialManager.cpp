/*
 * Runs full-screen ad requests against a list of interchangeable ad services and keeps the daily
 * caps and settings around them. Awake claims the singleton and restores the zones; Start builds,
 * restores and wires up the services and picks one; Update drives the load time-out, the
 * configuration download and the background preload. A request enters through Show, goes to the
 * service at _ServiceIndex and comes back through the Service_ handlers, which either turn to
 * another service after a failed load or pass the outcome to Deliver. _IsShowing, _State and
 * _Result together describe the running request, so a change to one has to be weighed against the
 * other two.
 */
#include "ads/InterstitialManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "ads/AdClock.h"
#include "ads/AppSetting.h"
#include "ads/InterstitialData.h"
#include "base/helpers/Utility.h"
#include "core/localization/Localization.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "io/SaveUtil.h"
#include "ui/localization/UiTextMetrics.h"

namespace Tarvo::Advertisement {

using Framework::IO::SaveUtil;

namespace {

// The tolerance is one millionth of the larger magnitude: for 10 and 10.5 it is 0.00001, so they
// differ. The tiny floor keeps the strict comparison true for two zeros, where the relative part
// is 0.
bool NearlyEqual(float a, float b) {
  const float larger = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(0.000001f * larger, 8.0f * std::numeric_limits<float>::denorm_min());
}

// What the panel shows in each state: message, then button label.
struct PanelTexts {
  // Pointers to members name a field rather than a string, so one table serves whichever language
  // entry SetState has chosen.
  std::string InterstitialManager::LanguageInfo::*message;
  std::string InterstitialManager::LanguageInfo::*button;
};

// The state's number is the row index, so rows must stay in the order of the enum, and a new state
// needs both a row and a higher bound here. None and numbers outside the table give null, which
// tells SetState to leave the texts alone.
const PanelTexts* TextsFor(InterstitialManager::State state) {
  using L = InterstitialManager::LanguageInfo;
  static const PanelTexts table[] = {
      {nullptr, nullptr},                     // None: no text
      {&L::Loading, &L::Cancel},              // Loading
      {&L::Showing, &L::Cancel},              // Showing
      {&L::NotAvailable, &L::Ok},             // NotAvailable
      {&L::NotComplete, &L::Ok},              // NotComplete
      {&L::ZoneNotAvailable, &L::Ok},         // ZoneNotAvailable
      {&L::NoNetwork, &L::Ok},                // NoNetwork
  };
  const int i = static_cast<int>(state);
  if (i <= 0 || i > 6) return nullptr;
  return &table[i];
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries

bool InterstitialManager::IsOnTop() {
  const InterstitialManager* m = Instance();
  return m != nullptr && m->Panel && m->Panel->ActiveSelf();
}

// Null when the list is empty, as it is before Start: index 0 is then already past the end. The
// manager keeps ownership of the returned service.
InterstitialService* InterstitialManager::CurrentService() const {
  if (_ServiceIndex < 0 || _ServiceIndex >= static_cast<int>(_Services.size())) return nullptr;
  return _Services[static_cast<std::size_t>(_ServiceIndex)].get();
}

// Asking can change state: a service whose query throws reads as false here and is also marked
// failed by QueryAvailable.
bool InterstitialManager::IsVideoAvailable() {
  InterstitialService* s = CurrentService();
  return s != nullptr && QueryAvailable(*s).value_or(false);
}

// An adapter that cannot tell (one that never implemented the query) counts as
// failed, like a failed load, instead of ending the program.
std::optional<bool> InterstitialManager::QueryAvailable(InterstitialService& service) {
  try {
    return service.IsVideoAvailable();
  } catch (const std::exception& error) {
    Engine::Log::Error("The ad service " + service.Name() + " cannot tell whether an ad is ready: " + error.what());
  }
  service.SetFailed(true);
  return std::nullopt;
}

void InterstitialManager::Preload(InterstitialService& service) {
  // Leaves the services alone while a request is running, since Show and the load handlers are
  // driving them then.
  if (_IsShowing) return;
  const std::optional<bool> ready = QueryAvailable(service);
  // No answer means QueryAvailable has already marked the service failed; a ready ad needs no
  // second load.
  if (!ready || *ready) return;
  try {
    service.Load();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("Failed to load: ") + error.what());
    service.SetFailed(true);
  }
}

int InterstitialManager::RewardCount() const { return Engine::Prefs::GetInt(REWARDCOUNTKEY, 0); }
void InterstitialManager::SetRewardCount(int value) { Engine::Prefs::SetInt(REWARDCOUNTKEY, value); }

// Gives the first zone with this name, still owned by _Zones, or null.
InterstitialManager::AdZone* InterstitialManager::FindZone(const std::string& name) const {
  for (const auto& z : _Zones) {
    if (z && z->Name() == name) return z.get();
  }
  return nullptr;
}

bool InterstitialManager::IsZoneAvailable(const std::string& zoneName) const {
  const AdZone* z = FindZone(zoneName);
  return z != nullptr && z->IsAvailable();
}

// Compares addresses, not names, so two services sharing a name are told apart. Gives -1 for a
// service that is not in the list.
int InterstitialManager::IndexOf(const InterstitialService* service) const {
  for (std::size_t i = 0; i < _Services.size(); ++i) {
    if (_Services[i].get() == service) return static_cast<int>(i);
  }
  return -1;
}

// Dereferences without a null check; this relies on Start having erased null entries. With
// duplicate names the earliest one wins.
InterstitialService* InterstitialManager::FirstNamed(const std::string& name) const {
  for (const auto& s : _Services) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Panel

void InterstitialManager::SetState(State state) {
  _State = state;
  if (Panel) Panel->SetActive(state != State::None);
  if (Loading) Loading->SetActive(state == State::Loading);
  // The panel has already been switched by now, so without languages it still opens and closes but
  // its texts stay untouched. The flag limits the error to one log line, because SetState runs at
  // each step of a request.
  if (Languages.empty()) {
    if (!_WarnedNoLanguage) Engine::Log::Error("InterstitialManager needs at least one language entry for its panel.");
    _WarnedNoLanguage = true;
    return;
  }
  const Framework::LocalizationLanguage selected = Framework::Localization::SelectedLanguage();
  // The first entry is the fallback when the selected language has none of its own.
  const LanguageInfo* info = &Languages.front();
  for (const LanguageInfo& l : Languages) {
    if (l.Language == selected) {
      info = &l;
      break;
    }
  }
  if (const PanelTexts* texts = TextsFor(state)) {
    if (Message) Message->SetText(info->*(texts->message));
    if (ButtonText) ButtonText->SetText(info->*(texts->button));
  }
  // Has to come after the message is set, because it reads that text back and replaces it with the
  // wrapped form.
  if (selected == Framework::LocalizationLanguage::Persian && Message) {
    Message->SetText(Framework::UI::WordWrapPersian(Message->text(), Message.Get()));
  }
}

// ---------------------------------------------------------------------------
// Service selection

void InterstitialManager::InitializeCurrent() {
  InterstitialService* s = CurrentService();
  // Selection calls this again and again; the check keeps an initialised service from being set up
  // twice.
  if (s == nullptr || s->IsInitialized()) return;
  try {
    s->Initialize();
  } catch (const std::exception& error) {
    // Left uninitialised; its next load fails and the selection moves on.
    Engine::Log::Error(std::string("An ad service could not be initialised: ") + error.what());
  }
}

// Sets _ServiceIndex by the first rule that applies and then initialises the result. Failed
// services are passed over, so callers that start a new round must clear the flags first, as
// Service_LoadFailed does.
void InterstitialManager::SelectNextFreeService() {
  const int count = static_cast<int>(_Services.size());
  // 1. The "custom" rule: the own service wins when no other ranks higher.
  if (InterstitialService* custom = FirstNamed("custom")) {
    bool highest = true;
    for (const auto& s : _Services) {
      // A tie does not unseat the own service: with custom at 5 and others at 5 and 3 it wins, in
      // either mode. One other at 6 ends the rule, even if that one has failed, and custom then
      // competes like the rest below.
      if (s.get() != custom && s->Priority() > custom->Priority()) highest = false;
    }
    if (highest && !custom->Failed()) {
      _ServiceIndex = IndexOf(custom);
      InitializeCurrent();
      return;
    }
  }
  int pick = -1;
  if (_UsePriorityAsChance) {
    // 2. Chance mode: a weighted draw over the services left.
    std::vector<ServiceData> candidates;
    for (int i = 0; i < count; ++i) {
      const InterstitialService& s = *_Services[static_cast<std::size_t>(i)];
      // The draw works on this shortened list, so each entry carries its index in _Services. With
      // priorities 0.7, 0.005 and 0.3 the candidates are 0 and 2 with a total of 1.0; a draw of 1
      // therefore means service 2.
      if (!s.Failed() && s.Priority() > 0.01f) candidates.push_back({i, s.Priority()});
    }
    if (!candidates.empty()) {
      std::vector<float> weights;
      float total = 0.0f;
      for (const ServiceData& c : candidates) {
        weights.push_back(c.Priority);
        total += c.Priority;
      }
      const int drawn = Framework::Utility::RandomByChance(weights, total);
      // A negative draw means nothing was chosen and leaves pick at -1.
      if (drawn >= 0) pick = candidates[static_cast<std::size_t>(drawn)].Index;
    }
  } else {
    // 3. Priority mode: the highest wins; a tie may replace a pick not yet initialised.
    float best = std::numeric_limits<float>::lowest();
    for (int i = 0; i < count; ++i) {
      const InterstitialService& s = *_Services[static_cast<std::size_t>(i)];
      // In this mode a negative priority takes a service out of the selection, while 0 still takes
      // part because best starts at the lowest float.
      if (s.Failed() || s.Priority() < 0.0f) continue;
      if (s.Priority() > best) {
        pick = i;
        best = s.Priority();
      } else if (pick >= 0 && NearlyEqual(s.Priority(), best) &&
                 !_Services[static_cast<std::size_t>(pick)]->IsInitialized() && Engine::Random::Range(0.0f, 1.0f) > 0.5f) {
        pick = i;
        best = s.Priority();
      }
    }
  }
  // Without a pick the previous index stays in force.
  if (pick >= 0) _ServiceIndex = pick;
  InitializeCurrent();
}

// Overrides the ranking without looking at priority or the failed flag. The choice lasts until the
// next selection, or until another service reports a loaded ad. An unknown name changes nothing.
void InterstitialManager::SetActiveService(const std::string& serviceName) {
  InterstitialService* s = FirstNamed(serviceName);
  if (s == nullptr) return;
  _ServiceIndex = IndexOf(s);
  InitializeCurrent();
}

// Changes the live service without choosing again or saving; the new priority counts from the next
// SelectNextFreeService, and the next SaveServices stores it.
void InterstitialManager::SetServicePriority(const std::string& serviceName, float priority, bool cacheEnable) {
  InterstitialService* s = FirstNamed(serviceName);
  if (s == nullptr) return;
  s->SetPriority(priority);
  s->SetCacheEnable(cacheEnable);
}

// ---------------------------------------------------------------------------
// Zones and requests

void InterstitialManager::SetActiveZone(const std::string& zoneName) {
  if (_Zones.empty()) return;
  // Starts from the first zone so that an unknown name still leaves a zone active.
  _ActiveZone = _Zones.front();
  for (const auto& z : _Zones) {
    if (z && z->Name() == zoneName) {
      _ActiveZone = z;
      break;
    }
  }
  const std::string name = _ActiveZone ? _ActiveZone->Name() : std::string();
  for (const auto& s : _Services) {
    // The try sits inside the loop so that one service refusing the zone does not keep it from the
    // others.
    try {
      s->SetZone(name);
    } catch (const std::exception& error) {
      Engine::Log::Error("The ad service " + s->Name() + " cannot take the zone: " + error.what());
    }
  }
  InterstitialService* current = CurrentService();
  if (current == nullptr || !current->CacheEnable()) return;
  Preload(*current);
  // Starts the interval after which Update tries the preload again.
  _CacheIntervalTW.Begin(MAXLOADTIME);
}

void InterstitialManager::Show(ResultCallback result, bool rewarded) {
  if (_IsShowing) return;
  const AdZone* zone = _ActiveZone ? FindZone(_ActiveZone->Name()) : nullptr;
  // The count is of views already used: with a cap of 3, counts 0, 1 and 2 pass and 3 is refused.
  // A cap of 0 closes the zone.
  if (zone == nullptr || zone->DailyUseCount >= zone->MaxDaily()) {
    SetState(State::ZoneNotAvailable);
    return;
  }
  _Rewarded = rewarded;
  _Result = std::move(result);
  // The request is recorded before any service is called, because a service may answer from inside
  // Show or Load and the handlers read these fields.
  _IsShowing = true;
  SetState(State::None);
  InterstitialService* service = CurrentService();
  if (service == nullptr) {
    Engine::Log::Error("InterstitialManager has no ad services.");
    // _IsShowing stays set, so the request remains open until the panel's button runs Cancel,
    // which reports it as not completed.
    SetState(State::NotAvailable);
    return;
  }
  const std::optional<bool> available = QueryAvailable(*service);
  if (!available) {
    SetState(State::Loading);
    Service_LoadFailed(service, InterstitialError::Unkown, "the service cannot tell whether an ad is ready");
    return;
  }
  if (*available) {
    SetState(State::Showing);
    try {
      service->Show(rewarded);
    } catch (const std::exception& error) {
      Engine::Log::Error(std::string("Failed to show: ") + error.what());
      Service_ShowFailed(service, InterstitialError::Unkown, "Failed to show");
    }
    return;
  }
  SetState(State::Loading);
  // The state and the time limit are set before Load: Service_LoadSuccess ignores an ad unless the
  // state is Loading, and an answer given inside Load must find the watch running so that it can
  // end it.
  _LoadTimeTW.Begin(MAXLOADTIME);
  try {
    service->Load();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("Failed to load: ") + error.what());
    Service_LoadFailed(service, InterstitialError::Unkown, error.what());
  }
}

void InterstitialManager::Deliver(bool completed, bool rewarded) {
  // The callback is moved out and the member cleared before the call, so a second Deliver for the
  // same request finds nothing to call. The explicit null is needed because a moved-from
  // std::function has an unspecified value.
  ResultCallback result = std::move(_Result);
  _Result = nullptr;
  if (result) result(completed, rewarded);
}

void InterstitialManager::Cancel() {
  // The same button also closes a plain message such as NotComplete; no request is open then, so
  // nothing is reported.
  if (_IsShowing) Deliver(false, false);
  _IsShowing = false;
  SetState(State::None);
}

// ---------------------------------------------------------------------------
// Service events

void InterstitialManager::Service_LoadSuccess(InterstitialService* service) {
  _LoadTimeTW.End();
  const int index = IndexOf(service);
  // The service that holds the ad becomes the current one, even if the selection had moved
  // elsewhere in the meantime.
  if (index >= 0) _ServiceIndex = index;
  // A finished preload stops here and just leaves its ad ready. So does an ad that arrives late,
  // after the panel has moved on to a message such as NotAvailable.
  if (!_IsShowing || _State != State::Loading) return;
  SetState(State::Showing);
  try {
    service->Show(_Rewarded);
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("Failed to show: ") + error.what());
    Service_ShowFailed(service, InterstitialError::Unkown, "Failed to show");
  }
}

// Handles load events, time-outs and thrown errors alike: marks the service failed, selects again
// and, if a request is open, either loads from the new choice or shows why it stopped.
void InterstitialManager::Service_LoadFailed(InterstitialService* service, InterstitialError error,
                                             const std::string&) {
  _LoadTimeTW.End();
  SetState(State::None);
  // A download still under way during a preload is not a failure, so the service keeps its
  // standing.
  if (error == InterstitialError::DownloadInProgress && !_IsShowing) return;
  if (service != nullptr) service->SetFailed(true);
  // Taken after this service is marked and kept in a variable, because the flags are cleared next.
  // With A and B: A fails, the result is false and B is tried; B fails, the result is true, both
  // flags are cleared for a later request and the panel shows NotAvailable.
  const bool allFailed =
      std::all_of(_Services.begin(), _Services.end(), [](const auto& s) { return s->Failed(); });
  if (allFailed) {
    for (const auto& s : _Services) s->SetFailed(false);
  }
  SelectNextFreeService();
  if (!_IsShowing) return;
  // Without a network another service would fare no better, so the request stops at the message
  // instead of loading again.
  if (error == InterstitialError::NoNetwork) {
    SetState(State::NoNetwork);
    return;
  }
  if (allFailed) {
    SetState(State::NotAvailable);
    return;
  }
  SetState(State::Loading);
  InterstitialService* next = CurrentService();
  // Each further attempt gets the full time limit again, so the total wait grows with the number
  // of services tried.
  _LoadTimeTW.Begin(MAXLOADTIME);
  try {
    if (next != nullptr) next->Load();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Failed to load: ") + e.what());
    Service_LoadFailed(next, InterstitialError::Unkown, e.what());
  }
}

void InterstitialManager::Service_ShowSuccess(InterstitialService* service, bool rewarded) {
  // A view uses up the zone's cap, and adds to the stored reward count, when the service says it
  // is daily limited. Other services leave both unchanged.
  if (_ActiveZone && service->DailyLimited()) {
    _ActiveZone->DailyUseCount += 1;
    if (!Engine::Prefs::HasKey(REWARDCOUNTKEY)) {
      Engine::Prefs::SetInt(REWARDCOUNTKEY, 1);
    } else {
      Engine::Prefs::SetInt(REWARDCOUNTKEY, Engine::Prefs::GetInt(REWARDCOUNTKEY, 0) + 1);
    }
    // Saved at once so that a restart on the same day does not give the used views back.
    SaveZones();
  }
  SetState(State::None);
  _IsShowing = false;
  Deliver(true, rewarded);
  StartRoutine(DisableDelay());
}

void InterstitialManager::Service_ShowUncompleted(InterstitialService*) {
  SetState(State::None);
  Deliver(false, false);
  _IsShowing = false;
  // Set last, since the panel was hidden for the callback; the message then stays until the button
  // is pressed.
  SetState(State::NotComplete);
}

void InterstitialManager::Service_ShowFailed(InterstitialService*, InterstitialError, const std::string& msg) {
  SetState(State::None);
  Engine::Log::Info(msg);
  Deliver(false, false);
  _IsShowing = false;
}

Engine::Routine InterstitialManager::DisableDelay() {
  co_await Engine::WaitForSeconds(1.0f);
  SetState(State::None);
}

// ---------------------------------------------------------------------------
// Configuration

void InterstitialManager::Load(const std::string& content) {
  if (content.empty()) return;
  try {
    InterstitialData data;
    SaveUtil::LoadFromXmlContent(data, content);
    const AppSetting* app = AppSetting::Instance();
    if (app == nullptr) {
      Engine::Log::Info("The mediation configuration needs the app's identity (AppSetting).");
      return;
    }
    // The market-specific id goes first and the general app id is the fallback; if neither is
    // listed, the settings stay as they are.
    const InterstitialData::Game* game = data.FindGame(app->MarketAppId());
    if (game == nullptr) game = data.FindGame(app->AppId);
    if (game == nullptr) return;
    _UsePriorityAsChance = game->UsePriorityAsChance;
    if (!game->Services.empty()) {
      for (const auto& entry : game->Services) {
        if (!entry) continue;
        if (InterstitialService* s = FirstNamed(entry->Name)) {
          s->SetCacheEnable(entry->CacheEnable);
          s->SetPriority(static_cast<float>(entry->Priority));
        }
      }
      // Written to the preferences so that the next start already has these values before its own
      // download.
      SaveServices();
    }
    if (!game->Zones.empty()) {
      for (const auto& entry : game->Zones) {
        if (!entry) continue;
        if (AdZone* z = FindZone(entry->Name)) z->SetMaxDaily(entry->MaxDaily);
      }
      SaveZones();
    }
  } catch (const std::exception& error) {
    Engine::Log::Info(std::string("The mediation configuration could not be read: ") + error.what());
  }
}

Engine::Routine InterstitialManager::TryAgain() {
  // Update checks this flag, so a second download cannot start while this routine is suspended at
  // the await.
  _IsDownloading = true;
  bool success = true;
  auto request = Engine::Http::Get(Framework::Utility::UntiCacheURL(Url));
  co_await request;
  if (request->Error().empty()) {
    const std::string content = Framework::Utility::GetText(*request);
    if (content.empty()) {
      success = false;
    } else {
      Load(content);  // logs its own errors, which still count as a download
    }
  } else {
    Engine::Log::Info(request->Error());
    success = false;
  }
  // A failed download is due again after 300 seconds. After a success the watch stays ended, as
  // Update left it, so the file is not fetched again in this run.
  if (!success) _RetryTW.Begin(300.0f, true);
  _IsDownloading = false;
}

// ---------------------------------------------------------------------------
// Saved state

void InterstitialManager::SaveZones() {
  AdZoneCollection collection;
  // Copies the pointers, not the zones, so what is written is the live counters.
  collection.Zones = _Zones;
  SaveUtil::SaveXmlToPlayerPrefs(collection, ZONESKEY);
}

// Stores a snapshot of the settings by service name. The failed flags are not part of it; Start
// clears them anyway.
void InterstitialManager::SaveServices() {
  ServiceCollection collection;
  std::vector<std::shared_ptr<ServiceCollection::ServiceInfo>> infos;
  for (const auto& s : _Services) {
    auto info = ServiceCollection::ServiceInfo::CreateServiceInfo();
    info->SetName(s->Name());
    info->SetPriority(s->Priority());
    info->SetCacheEnable(s->CacheEnable());
    infos.push_back(std::move(info));
  }
  collection.SetServices(std::move(infos));
  collection.SetUsePriorityAsChance(_UsePriorityAsChance);
  SaveUtil::SaveXmlToPlayerPrefs(collection, SERVICEKEY);
}

// Saved zones win over the scene's zones of the same name, and scene zones with new names are
// added. Scene A (cap 5) and B (cap 3) with a saved A (cap 2, used 1) give A (cap 2, used 1) and B
// (cap 3).
void InterstitialManager::LoadZones() {
  std::vector<std::shared_ptr<AdZone>> editor;
  for (const auto& z : Zones) {
    if (z) editor.push_back(z);
  }
  _Zones = editor;
  if (!Engine::Prefs::HasKey(ZONESKEY)) return;
  AdZoneCollection saved;
  try {
    SaveUtil::LoadXmlFromPlayerPrefs(saved, ZONESKEY);
  } catch (const std::exception& error) {
    Engine::Log::Warning(std::string("The saved ad zones could not be read; the scene's zones are used: ") +
                         error.what());
    // Reading goes into a separate object, so a failed read leaves the scene's zones in place.
    return;
  }
  _Zones.clear();
  for (const auto& z : saved.Zones) {
    if (z) _Zones.push_back(z);
  }
  for (const auto& z : editor) {
    if (FindZone(z->Name()) == nullptr) _Zones.push_back(z);
  }
}

// Applies stored settings to services that already exist, so it must run after CreateServices and
// before the first selection.
void InterstitialManager::LoadServices() {
  if (!Engine::Prefs::HasKey(SERVICEKEY)) return;
  ServiceCollection saved;
  try {
    SaveUtil::LoadXmlFromPlayerPrefs(saved, SERVICEKEY);
  } catch (const std::exception& error) {
    Engine::Log::Warning(std::string("The saved ad services could not be read: ") + error.what());
    return;
  }
  _UsePriorityAsChance = saved.UsePriorityAsChance();
  for (const auto& info : saved.Services()) {
    if (!info) continue;
    if (InterstitialService* s = FirstNamed(info->Name())) {
      s->SetCacheEnable(info->CacheEnable());
      s->SetPriority(info->Priority());
    }
  }
}

// An unreadable day (damaged, or an older device-dependent form) is rewritten
// and counts as a day before today, so the caps cannot stay used up for good.
std::chrono::year_month_day InterstitialManager::LastDay() {
  const std::chrono::year_month_day today = AdClock::Today();
  if (!Engine::Prefs::HasKey(LASTDAYKEY)) {
    // On a first run today is stored and returned, so Awake sees a difference of 0 and resets
    // nothing.
    SetLastDay(today);
    return today;
  }
  if (auto day = AdClock::ParseIsoDate(Engine::Prefs::GetString(LASTDAYKEY))) return *day;
  Engine::Log::Warning("The day of the last ad cap reset could not be read; the caps start again today.");
  // Going through sys_days makes the subtraction cross month ends: the 1st gives the last day of
  // the month before. Awake then finds a difference of one day, resets the counts and stores
  // today.
  return std::chrono::year_month_day{std::chrono::sys_days(today) - std::chrono::days(1)};
}

void InterstitialManager::SetLastDay(const std::chrono::year_month_day& day) {
  Engine::Prefs::SetString(LASTDAYKEY, AdClock::ToIsoDate(day));
}

// ---------------------------------------------------------------------------
// Hooks

void InterstitialManager::Awake() {
  // A later manager never sets _IsPrimary. If it sits below another object it is left in place,
  // and Start and Update return early for it.
  if (_Instance) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  _IsPrimary = true;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  SetState(State::None);
  LoadZones();
  if (_Zones.empty()) Engine::Log::Error("InterstitialManager has no zones.");
  const std::chrono::year_month_day today = AdClock::Today();
  // Needs the zones loaded first, because it clears the counters in _Zones. Storing today
  // afterwards keeps a second launch on the same day from resetting them again.
  if (std::chrono::sys_days(today) - std::chrono::sys_days(LastDay()) >= std::chrono::days(1)) {
    for (const auto& z : _Zones) z->DailyUseCount = 0;
    SaveZones();
    SetLastDay(today);
  }
  if (Button) Button->onClick().Add(this, &InterstitialManager::Cancel);
}

void InterstitialManager::Start() {
  if (!_IsPrimary) return;
  _Services = CreateServices();
  // The loops and lookups below dereference entries unchecked, so nulls have to go before anything
  // else touches the list.
  std::erase_if(_Services, [](const auto& s) { return s == nullptr; });
  if (_Services.empty()) Engine::Log::Error("InterstitialManager has no ad services.");
  _ServiceIndex = 0;
  for (const auto& s : _Services) s->SetFailed(false);
  LoadServices();
  for (std::size_t i = 0; i < _Services.size(); ++i) {
    // This is the fallback index for when the selection finds no candidate: priorities -1 and 0.5
    // give index 1. If all are negative, index 0 stays.
    if (_Services[i]->Priority() >= 0.0f) {
      _ServiceIndex = static_cast<int>(i);
      break;
    }
  }
  for (const auto& s : _Services) {
    // Handlers are attached before the first selection and preload, so events raised during
    // Initialize or Load are not missed.
    s->LoadFailed.Add(this, &InterstitialManager::Service_LoadFailed);
    s->LoadSuccess.Add(this, &InterstitialManager::Service_LoadSuccess);
    s->ShowCompleted.Add(this, &InterstitialManager::Service_ShowSuccess);
    s->ShowUncompleted.Add(this, &InterstitialManager::Service_ShowUncompleted);
    s->ShowFailed.Add(this, &InterstitialManager::Service_ShowFailed);
  }
  SelectNextFreeService();
  // Comes after the selection because it may preload the current service.
  if (!_Zones.empty()) SetActiveZone(_Zones.front()->Name());
  // Makes the first configuration download due one second after Start.
  _RetryTW.Begin(1.0f);
}

void InterstitialManager::Update() {
  if (!_IsPrimary) return;
  // 1. Load time-out, and no network after the first second.
  if (_LoadTimeTW.IsEnabled()) {
    if (_LoadTimeTW.IsOver()) {
      // Ended before the handler runs, because the handler may start the watch again for the next
      // service.
      _LoadTimeTW.End();
      Service_LoadFailed(CurrentService(), InterstitialError::Unkown, "");
    } else if (_LoadTimeTW.ElapsedTime() > 1.0f &&
               Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
      _LoadTimeTW.End();
      Service_LoadFailed(CurrentService(), InterstitialError::NoNetwork, "");
    }
  }
  // 2. Configuration download.
  if (_RetryTW.IsEnabledAndOver() && !_IsDownloading) {
    // Ending the watch makes this fire once per start; TryAgain starts it again if the download
    // fails.
    _RetryTW.End();
    if (Url.empty()) {
      if (!_WarnedNoUrl) Engine::Log::Warning("Invalid InterstitialManager address");
      _WarnedNoUrl = true;
    } else {
      StartRoutine(TryAgain());
    }
  }
  // 3. Background preload.
  InterstitialService* current = CurrentService();
  if (_CacheIntervalTW.IsOver() && current != nullptr && current->CacheEnable()) {
    Preload(*current);
    _CacheIntervalTW.Begin(MAXLOADTIME);
  }
}

void InterstitialManager::OnDestroy() {
  for (const auto& s : _Services) {
    s->LoadFailed.Remove(this, &InterstitialManager::Service_LoadFailed);
    s->LoadSuccess.Remove(this, &InterstitialManager::Service_LoadSuccess);
    s->ShowCompleted.Remove(this, &InterstitialManager::Service_ShowSuccess);
    s->ShowUncompleted.Remove(this, &InterstitialManager::Service_ShowUncompleted);
    s->ShowFailed.Remove(this, &InterstitialManager::Service_ShowFailed);
  }
  if (Button) Button->onClick().Remove(this, &InterstitialManager::Cancel);
  // A duplicate being destroyed must not clear the entry of the manager that is in use.
  if (_Instance.Get() == this) _Instance = nullptr;
}

}  // namespace Tarvo::Advertisement
