#include "services/servercontrol/PriceManager.h"

#include <exception>

#include "core/localization/Localization.h"
#include "core/web/UniversalTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "io/SaveUtil.h"
#include "services/servercontrol/ThisApp.h"

namespace Tarvo::ServerControl {

namespace {
Engine::Ref<PriceManager> g_Instance;

using Game = PriceCollection::Game;
using OffPrice = PriceCollection::OffPrice;
using BuyPackagePtr = std::shared_ptr<PriceCollection::BuyPackage>;
using SystemDateTime = PriceManager::SystemDateTime;

void RequireSlots(const auto& records, const char* list) {
  for (const auto& record : records) {
    if (!record) throw Engine::FormatException(std::string("The price catalogue has an empty slot in ") + list);
  }
}

// Window bounds as calendar ticks, whatever their kind.
std::int64_t TicksOf(const PriceCollection::DateTime& date) { return date.ToSystem().Ticks; }

BuyPackagePtr RegularPackage(const PriceCollection& collection, std::string_view productId) {
  const auto game = FindThisApp(collection.Games());
  if (!game) return nullptr;
  return FindFirst(game->Packages(), [](const PriceCollection::BuyPackage& p) -> const std::string& { return p.Id(); },
                   productId);
}

}  // namespace

PriceManager* PriceManager::Instance() { return g_Instance.Get(); }
void PriceManager::ResetForTests() { g_Instance = nullptr; }

void PriceManager::Validate(PriceCollection& collection) {
  RequireSlots(collection.Games(), "GS");
  for (const auto& game : collection.Games()) {
    RequireSlots(game->Offs(), "OS");
    for (const auto& off : game->Offs()) {
      off->MutableStart().Validate();
      off->MutableEnd().Validate();
      RequireSlots(off->Packages(), "PKS");
    }
  }
}

SystemDateTime PriceManager::Now() {
  if (const Framework::UniversalTime* clock = Framework::UniversalTime::Instance()) return clock->Now();
  return SystemDateTime::Now();
}

// ---- the active window ----------------------------------------------------------------------------

void PriceManager::FindActiveOff() {
  _ActiveOff = nullptr;
  const std::int64_t now = Now().Ticks;
  const auto game = FindThisApp(_Collection->Games());
  if (!game) return;
  for (const auto& off : game->Offs()) {
    if (off && TicksOf(off->Start()) <= now && now <= TicksOf(off->End())) {
      _ActiveOff = off;
      return;
    }
  }
}

std::shared_ptr<OffPrice> PriceManager::CurrentOff() {
  PriceManager* self = Instance();
  if (!self || !self->_ActiveOff) return nullptr;
  // The end check: the start is not tested again.
  if (Now().Ticks > TicksOf(self->_ActiveOff->End())) self->_ActiveOff = nullptr;
  return self->_ActiveOff;
}

std::shared_ptr<PriceCollection::OffPackage> PriceManager::OffPackage(std::string_view productId) {
  const auto off = CurrentOff();
  if (!off) return nullptr;
  return FindFirst(off->Packages(), [](const PriceCollection::OffPackage& p) -> const std::string& { return p.Name(); },
                   productId);
}

// ---- class-level queries ------------------------------------------------------------------------

int PriceManager::GetPrice(std::string_view productId, bool checkForOff) {
  const PriceManager* self = Instance();
  if (!self) return 0;
  if (checkForOff) {
    if (const auto off = OffPackage(productId)) return off->Price();
  }
  const auto package = RegularPackage(*self->_Collection, productId);
  return package ? package->Price() : 0;
}

int PriceManager::GetOffPercent(std::string_view productId) {
  const auto off = OffPackage(productId);
  return off ? off->Percent() : 0;
}

bool PriceManager::HasOff() { return CurrentOff() != nullptr; }

bool PriceManager::HasOff(std::string_view productId) {
  const auto off = OffPackage(productId);
  return off && off->Percent() > 0;
}

BuyPackagePtr PriceManager::GetPackage(std::string_view productId) {
  const PriceManager* self = Instance();
  return self ? RegularPackage(*self->_Collection, productId) : nullptr;
}

std::string PriceManager::GetOffDescription() {
  const auto off = CurrentOff();
  if (!off) return "";
  const auto description =
      FindFirst(off->Descriptions(), [](const PriceCollection::OffDescription& d) { return d.Language(); },
                Framework::Localization::SelectedLanguage());
  return description ? description->Description() : "";
}

SystemDateTime PriceManager::StartCurrentOff() {
  const PriceManager* self = Instance();
  if (!self || !self->_ActiveOff) return SystemDateTime::MinValue();
  return self->_ActiveOff->Start().ToSystem();
}

SystemDateTime PriceManager::EndCurrentOff() {
  const PriceManager* self = Instance();
  if (!self || !self->_ActiveOff) return SystemDateTime::MinValue();
  return self->_ActiveOff->End().ToSystem();
}

float PriceManager::TimeUntilEndOfCurrentOff() {
  const auto off = CurrentOff();
  if (!off) return 0.0f;
  const std::int64_t left = TicksOf(off->End()) - Now().Ticks;
  return static_cast<float>(static_cast<double>(left) / 1e7);
}

bool PriceManager::IsServerLoading() {
  const PriceManager* self = Instance();
  return self && self->IsDownloading();
}

void PriceManager::LoadServer() {
  if (PriceManager* self = Instance()) self->RequestLoad();
}

// ---- life cycle -----------------------------------------------------------------------------------

void PriceManager::Awake() {
  ServerContentManager::Awake();
  _Collection = PriceCollection::CreatePriceCollection();
  if (!ClaimInstance(g_Instance && g_Instance.Get() != this)) return;
  g_Instance = this;
  auto cached = PriceCollection::CreatePriceCollection();
  if (ReadCache(OFFSKEY, *cached, [&] { Validate(*cached); })) _Collection = cached;
}

void PriceManager::Start() {
  ServerContentManager::Start();
  FindActiveOff();
  Retry(StartDelay);
}

// ---- download -------------------------------------------------------------------------------------

bool PriceManager::ReadReply(const GameDataReply& reply) {
  Load(reply.Text);
  return true;
}

void PriceManager::AttemptEnded(bool succeeded) {
  _RetryTW.Begin(succeeded ? Interval : FailedRetryDelay, true);
  FindActiveOff();
}

void PriceManager::Load(std::string_view content) {
  if (content.empty()) return;
  try {
    auto collection = PriceCollection::CreatePriceCollection();
    Framework::IO::SaveUtil::LoadFromXmlContent(*collection, content);
    Validate(*collection);
    _Collection = collection;
    Framework::IO::SaveUtil::SaveXmlToPlayerPrefs(*collection, OFFSKEY);
    FindActiveOff();
  } catch (const std::exception& e) {
    Engine::Log::Info(e.what());
  }
}

}  // namespace Tarvo::ServerControl
