#include "savegame/Database.h"

#include <algorithm>
#include <limits>

#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "core/web/UniversalTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "io/SaveUtil.h"
#include "savegame/DatabaseTask.h"
#include "savegame/DeviceClock.h"

namespace Tarvo::Framework {

Database::Database() { std::fill(std::begin(_MaxCurrencies), std::end(_MaxCurrencies), NoCurrencyLimit); }

Database::~Database() = default;

void Database::Awake() {
  Entity::Awake();
  std::fill(std::begin(_MaxCurrencies), std::end(_MaxCurrencies), NoCurrencyLimit);
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
}

// ---------------------------------------------------------------------------
// Instances and messages

SaveDatabase::EntityDataCollection* Database::GetCollection(int entityId) const {
  const auto it = _EntityIndex.find(entityId);
  return it == _EntityIndex.end() ? nullptr : it->second.get();
}

SaveDatabase::EntityDataCollection& Database::GetOrAddCollection(int entityId) {
  if (SaveDatabase::EntityDataCollection* edc = GetCollection(entityId)) return *edc;
  auto edc = SaveDatabase::CreateEntityDataCollection();
  edc->EntityId = entityId;
  _EntityDatas.push_back(edc);
  _EntityIndex[entityId] = edc;
  return *edc;
}

int Database::AddEntityInstance(int entityId) {
  ++_MaxInstanceId;
  auto data = SaveDatabase::CreateEntityData();
  data->InstanceId = _MaxInstanceId;
  GetOrAddCollection(entityId).Instances.push_back(std::move(data));
  _IsChanged = true;
  return _MaxInstanceId;
}

namespace {

// The position that the index-or-id rule gives, or -1.
std::ptrdiff_t InstancePosition(const SaveDatabase::EntityDataCollection& edc, int instanceId) {
  const auto& instances = edc.Instances;
  if (instanceId >= 0 && static_cast<std::size_t>(instanceId) < instances.size()) {
    return instances[static_cast<std::size_t>(instanceId)] ? instanceId : -1;
  }
  for (std::size_t i = 0; i < instances.size(); ++i) {
    if (instances[i] && instances[i]->InstanceId == instanceId) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace

std::shared_ptr<SaveDatabase::EntityData> Database::FindEntity(const SaveDatabase::EntityDataCollection* edc,
                                                               int instanceId) {
  if (edc == nullptr) return nullptr;
  const std::ptrdiff_t at = InstancePosition(*edc, instanceId);
  return at < 0 ? nullptr : edc->Instances[static_cast<std::size_t>(at)];
}

bool Database::RemoveEntity(int entityId, int instanceId) {
  SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  if (edc == nullptr) return false;
  const std::ptrdiff_t at = InstancePosition(*edc, instanceId);
  if (at < 0) return false;
  edc->Instances.erase(edc->Instances.begin() + at);
  _IsChanged = true;
  return true;
}

int Database::GetInstanceCount(int entityId) const {
  const SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  return edc == nullptr ? 0 : static_cast<int>(edc->Instances.size());
}

int Database::GetInstanceId(int entityId, int index) const {
  const SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  if (edc == nullptr || index < 0 || static_cast<std::size_t>(index) >= edc->Instances.size()) return 0;
  const auto& data = edc->Instances[static_cast<std::size_t>(index)];
  return data ? data->InstanceId : 0;
}

void Database::SendEntityMessage(int entityId, int instanceId, std::string_view methodName, std::string_view value) {
  Entity* entity = GetEntityInChildren(entityId);
  if (entity == nullptr) return;
  entity->gameObject().SendMessage(methodName, MessageParams(entityId, instanceId, std::string(value)));
}

// ---------------------------------------------------------------------------
// Loading and saving

void Database::Load(std::string_view savedContent) { LoadFrom(*LoadSaveData(savedContent)); }

void Database::Load(const std::vector<std::uint8_t>& binaryData) { LoadFrom(*LoadSaveData(binaryData)); }

void Database::DefaultSaveData(SaveDatabase& save) {
  save.Currencies.clear();
  save.Entities.clear();
  save.Tasks.clear();
}

std::shared_ptr<SaveDatabase> Database::LoadSaveData(std::string_view savedContent) {
  auto save = SaveDatabase::CreateSaveDatabase();
  DefaultSaveData(*save);
  if (savedContent.empty()) return save;
  try {
    IO::SaveUtil::LoadFromXmlContent(*save, savedContent);
  } catch (const std::exception& e) {
    Engine::Log::Info(e.what());
    DefaultSaveData(*save);
  }
  return save;
}

std::shared_ptr<SaveDatabase> Database::LoadSaveData(const std::vector<std::uint8_t>& binaryData) {
  auto save = SaveDatabase::CreateSaveDatabase();
  DefaultSaveData(*save);
  try {
    IO::SaveUtil::LoadFromBinaryContent(binaryData, *save);
  } catch (const std::exception& e) {
    Engine::Log::Info(e.what());
    DefaultSaveData(*save);
  }
  return save;
}

void Database::LoadFrom(const SaveDatabase& save) {
  // A saved record never holds two entries of one key; if one does, the later
  // replaces the earlier in its place.
  _CurrencyCounts.clear();
  for (const auto& entry : save.Currencies) {
    if (!entry) continue;
    auto same = std::find_if(_CurrencyCounts.begin(), _CurrencyCounts.end(),
                             [&](const auto& c) { return c->Type == entry->Type; });
    if (same != _CurrencyCounts.end()) {
      *same = entry;
    } else {
      _CurrencyCounts.push_back(entry);
    }
  }
  _EntityDatas.clear();
  _EntityIndex.clear();
  for (const auto& edc : save.Entities) {
    if (!edc) continue;
    auto& slot = _EntityIndex[edc->EntityId];
    if (slot) {
      std::replace(_EntityDatas.begin(), _EntityDatas.end(), slot, edc);
    } else {
      _EntityDatas.push_back(edc);
    }
    slot = edc;
  }
  _Tasks.clear();
  for (const auto& data : save.Tasks) {
    if (data) _Tasks.push_back(BuildTask(data));
  }
  OnLoaded();
  _IsChanged = false;
}

void Database::OnLoaded() {
  for (const auto& edc : _EntityDatas) {
    for (const auto& data : edc->Instances) {
      if (data) _MaxInstanceId = std::max(_MaxInstanceId, data->InstanceId);
    }
  }
  Entity::OnLoaded();
}

std::shared_ptr<SaveDatabase> Database::GetSaveData() {
  CommitChanges();
  auto save = SaveDatabase::CreateSaveDatabase();
  save->Currencies = _CurrencyCounts;
  save->Entities = _EntityDatas;
  save->Tasks.reserve(_Tasks.size());
  for (const auto& task : _Tasks) {
    task->Process();
    save->Tasks.push_back(_ProcessingTaskData);
    _ProcessingTaskData.reset();
  }
  return save;
}

std::string Database::Save() {
  const std::string text = IO::SaveUtil::SaveToXmlContent(*GetSaveData());
  _IsChanged = false;
  return text;
}

std::vector<std::uint8_t> Database::SaveBinary() {
  std::vector<std::uint8_t> bytes = IO::SaveUtil::SaveToBinaryContent(*GetSaveData());
  _IsChanged = false;
  return bytes;
}

IO::SystemDateTime Database::Now() const {
  // The network clock: moving the device clock forward must not refill or unlock early.
  if (const UniversalTime* clock = UniversalTime::Instance()) return clock->Now();
  return DeviceClock::UtcNow();
}

// ---------------------------------------------------------------------------
// Currencies

SaveDatabase::CurrencyData* Database::FindCurrency(CurrencyType type) const {
  for (const auto& c : _CurrencyCounts) {
    if (c->Type == type) return c.get();
  }
  return nullptr;
}

std::uint32_t Database::GetCurrencyCount(CurrencyType type) const {
  const SaveDatabase::CurrencyData* c = FindCurrency(type);
  return c == nullptr ? 0 : c->Count;
}

std::uint32_t Database::GetMaxCurrencyLimit(CurrencyType type) const {
  const auto slot = static_cast<std::int32_t>(type);
  if (slot < 0 || slot >= MaxCurrencyTypes) return NoCurrencyLimit;
  return _MaxCurrencies[slot];
}

void Database::SetMaxCurrencyLimit(CurrencyType type, std::uint32_t limit) {
  const auto slot = static_cast<std::int32_t>(type);
  if (slot < 0 || slot >= MaxCurrencyTypes) throw Engine::ArgumentOutOfRangeException("currency has no limit slot");
  _MaxCurrencies[slot] = limit;
}

void Database::CheckPriceAndCount(const Price& price, int count) const {
  if (price.Count < 0) throw Engine::ArgumentOutOfRangeException("price count must be non negative");
  if (count <= 0) throw Engine::ArgumentOutOfRangeException("count must be greater than zero");
}

bool Database::CanBuy(const Price& price) const {
  if (price.Count < 0) throw Engine::ArgumentOutOfRangeException("price count must be non negative");
  return GetCurrencyCount(price.Currency) >= static_cast<std::uint32_t>(price.Count);
}

bool Database::Buy(const Price& price, int count) {
  CheckPriceAndCount(price, count);
  const std::int64_t total = std::int64_t{price.Count} * count;
  if (GetCurrencyCount(price.Currency) < total) return false;
  AddCurrencyAmount(price.Currency, -total);
  return true;
}

void Database::Sell(const Price& price, int count) {
  CheckPriceAndCount(price, count);
  AddCurrencyAmount(price.Currency, std::int64_t{price.Count} * count);
}

void Database::AddCurrency(CurrencyType type, int count) { AddCurrencyAmount(type, count); }

void Database::AddCurrencyAmount(CurrencyType type, std::int64_t count) {
  if (count == 0) return;
  const std::int64_t limit = GetMaxCurrencyLimit(type);
  SaveDatabase::CurrencyData* entry = FindCurrency(type);
  if (entry == nullptr) {
    if (count < 0) return;
    auto added = SaveDatabase::CreateCurrencyData();
    added->Type = type;
    added->Count = static_cast<std::uint32_t>(std::min(count, limit));
    _CurrencyCounts.push_back(std::move(added));
    OnCurrencyChanged(type);
    return;
  }
  const std::int64_t balance = entry->Count;
  const std::int64_t next = count < 0 ? std::max<std::int64_t>(balance + count, 0)
                                      : (balance + count > limit ? std::max(limit, std::int64_t{0}) : balance + count);
  entry->Count = static_cast<std::uint32_t>(std::min<std::int64_t>(next, NoCurrencyLimit));
  OnCurrencyChanged(type);
}

void Database::SetCurrencyCount(CurrencyType type, std::uint32_t count) {
  count = std::min(count, GetMaxCurrencyLimit(type));
  SaveDatabase::CurrencyData* entry = FindCurrency(type);
  const std::uint32_t old = entry == nullptr ? 0 : entry->Count;
  if (entry != nullptr) {
    entry->Count = count;
  } else if (count > 0) {
    auto added = SaveDatabase::CreateCurrencyData();
    added->Type = type;
    added->Count = count;
    _CurrencyCounts.push_back(std::move(added));
  }
  if (count != old) OnCurrencyChanged(type);
}

void Database::OnCurrencyChanged(CurrencyType type) {
  _IsChanged = true;
  CurrencyChanged.Raise(*this, type);
}

// ---------------------------------------------------------------------------
// The tick

void Database::Update() {
  // Nothing ticks while the game is paused; repeats that fall due meanwhile run
  // together on the first tick after.
  if (Global::IsGamePaused) return;
  if (!_UpdateTaskIntervalTW.IsOver()) return;
  float interval = 1.0f;
  if (!_Tasks.empty()) {
    const std::vector<std::shared_ptr<Task>> snapshot = _Tasks;
    for (const auto& task : snapshot) {
      task->Update();
      interval = MathHelper::TimeToNextUpdate();
      if (!task->IsCompleted()) continue;
      const auto it = std::find(_Tasks.begin(), _Tasks.end(), task);
      if (it == _Tasks.end()) continue;  // cancelled by a handler meanwhile
      _Tasks.erase(it);
      _IsChanged = true;
      OnTaskCompleted(task);
    }
  }
  _UpdateTaskIntervalTW.Begin(interval, false);
  OnTick();
}

void Database::OnTick() { Tick.Raise(*this, Engine::EventArgs::Empty); }

void Database::OnTaskCompleted(const std::shared_ptr<Task>& task) {
  if (TaskCompleted.Empty()) return;
  TaskCompleteEventArgs args(task);
  TaskCompleted.Raise(*this, args);
}

void Database::OnEntityUpgraded(int upgradeId) { EntityUpgraded.Raise(upgradeId); }

}  // namespace Tarvo::Framework
