// Database: the entity database, root of a tree of entities (itself an entity
// with its own Id and shared attributes). It owns the currency balances, the
// entities' saved collections and the timed tasks; the saved record it builds
// (GetSaveData) holds the very same entry and collection objects, no copies.
//
// Sections: instances and messages; loading and saving; currencies; timed tasks;
// attributes; the tick.
//
// The index-or-id rule, for every instance argument: v with 0 <= v < the number
// of instances addresses the instance at position v (an empty slot there is no
// instance); any other value is an InstanceId, first match in array order. Ids
// start at 100000 and continue above the largest loaded one.
//
// Errors: caller errors throw ArgumentOutOfRangeException or
// InvalidOperationException with fixed messages and change nothing. Saved data
// that cannot be read is logged and gives the default state. Lookups answer
// nullptr, 0 or the caller's default. The per-frame tick runs once a second of
// scaled time while the game is not paused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "io/DateTime.h"
#include "savegame/Entity.h"
#include "savegame/Price.h"
#include "savegame/SaveDatabase.h"

namespace Tarvo::Framework {

class Database : public Entity {
 public:
  using TaskPriceMode = Tarvo::Framework::TaskPriceMode;
  class Task;
  class TaskCompleteEventArgs;
  using TaskCompleteHandler = std::function<void(Database& sender, TaskCompleteEventArgs& args)>;

  static constexpr int MaxCurrencyTypes = 20;
  static constexpr std::uint32_t NoCurrencyLimit = 4294967295u;

  Database();
  ~Database() override;

  Engine::Event<Engine::Object&, const Engine::EventArgs&> Tick;
  Engine::Event<Database&, TaskCompleteEventArgs&> TaskCompleted;
  Engine::Event<int> EntityUpgraded;
  Engine::Event<Database&, CurrencyType> CurrencyChanged;

  // ---- Instances and messages
  int AddEntityInstance(int entityId);
  bool RemoveEntity(int entityId, int instanceId);
  int GetInstanceCount(int entityId) const;
  // 0 when the entity has no collection or no instance at index.
  int GetInstanceId(int entityId, int index) const;
  static std::shared_ptr<SaveDatabase::EntityData> FindEntity(const SaveDatabase::EntityDataCollection* edc,
                                                              int instanceId);
  // Delivers the named message to the entity with that id below the database
  // (an error is logged when nothing on its object handles the name); nothing
  // when no entity has the id.
  void SendEntityMessage(int entityId, int instanceId, std::string_view methodName, std::string_view value);

  // ---- Loading and saving
  void Load(std::string_view savedContent);
  void Load(const std::vector<std::uint8_t>& binaryData);
  std::shared_ptr<SaveDatabase> LoadSaveData(std::string_view savedContent);
  std::shared_ptr<SaveDatabase> LoadSaveData(const std::vector<std::uint8_t>& binaryData);
  void LoadFrom(const SaveDatabase& save);
  std::shared_ptr<SaveDatabase> GetSaveData();
  std::string Save();
  std::vector<std::uint8_t> SaveBinary();
  bool IsChanged() const { return _IsChanged; }
  void SetIsChanged(bool changed) { _IsChanged = changed; }
  // The current UTC time: network time when there is a network clock, else the device's.
  virtual IO::SystemDateTime Now() const;
  // Seconds left on the tick timer.
  float TimeToNextUpdate() const { return _UpdateTaskIntervalTW.TimeLeft(); }

  // ---- Currencies (balances are 32-bit unsigned, within 0 and each currency's limit)
  std::uint32_t GetCurrencyCount(CurrencyType type) const;
  bool CanBuy(const Price& price) const;
  // Pays price x count when the balance covers it; false and no change otherwise.
  bool Buy(const Price& price, int count);
  void Sell(const Price& price, int count);
  void AddCurrency(CurrencyType type, int count);
  void SetCurrencyCount(CurrencyType type, std::uint32_t count);
  // Currencies without a limit slot (numbers outside 0..19) have no limit.
  std::uint32_t GetMaxCurrencyLimit(CurrencyType type) const;
  void SetMaxCurrencyLimit(CurrencyType type, std::uint32_t limit);

  // ---- Timed tasks (DatabaseTask.h)
  // Creates, registers and pays a task. A BuyAtBegin task that cannot be paid is
  // not created (nullptr).
  std::shared_ptr<Task> CreateTask(std::string_view name, int entityId, int instanceId, float interval, int repeatCount,
                                   std::string_view methodName, std::string_view methodValue, TaskPriceMode priceMode,
                                   const Price& price, bool autoComplete, bool reducible);
  // A task on that data, not added to the list.
  std::shared_ptr<Task> CreateTask(std::shared_ptr<SaveDatabase::TaskData> data);
  void CancelTask(const Task* task);
  void RemoveAllTasks();
  std::vector<std::shared_ptr<Task>> GetTasksByEntityId(int entityId) const;
  std::vector<std::shared_ptr<Task>> GetTasksByEntityId(int entityId, std::string_view methodName) const;
  std::vector<std::shared_ptr<Task>> GetTasksByName(std::string_view name) const;
  std::vector<std::shared_ptr<Task>> GetTasksByMethodName(std::string_view methodName) const;
  std::shared_ptr<Task> FindTask(std::shared_ptr<SaveDatabase::TaskData> data);
  const std::vector<std::shared_ptr<Task>>& Tasks() const { return _Tasks; }

  // The database's own attributes and instances, as an entity (its Id), beside
  // the forms by entity id below.
  using Entity::ClearAttribute;
  using Entity::ClearSharedAttribute;
  using Entity::GetAttributeAsBoolean;
  using Entity::GetAttributeAsBytes;
  using Entity::GetAttributeAsFloat;
  using Entity::GetAttributeAsInt;
  using Entity::GetAttributeAsLong;
  using Entity::GetAttributeAsString;
  using Entity::GetInstanceId;
  using Entity::GetSharedAttributeAsBoolean;
  using Entity::GetSharedAttributeAsBytes;
  using Entity::GetSharedAttributeAsFloat;
  using Entity::GetSharedAttributeAsInt;
  using Entity::GetSharedAttributeAsLong;
  using Entity::GetSharedAttributeAsString;
  using Entity::SetAttribute;
  using Entity::SetSharedAttribute;

  // ---- Per-instance attributes (DatabaseAttributes.cpp)
  std::string GetAttributeAsString(int entityId, int instanceId, std::string_view attributeName,
                                   std::string_view defaultValue);
  std::int32_t GetAttributeAsInt(int entityId, int instanceId, std::string_view attributeName,
                                 std::int32_t defaultValue);
  std::int64_t GetAttributeAsLong(int entityId, int instanceId, std::string_view attributeName,
                                  std::int64_t defaultValue);
  float GetAttributeAsFloat(int entityId, int instanceId, std::string_view attributeName, float defaultValue);
  bool GetAttributeAsBoolean(int entityId, int instanceId, std::string_view attributeName, bool defaultValue);
  std::vector<std::uint8_t> GetAttributeAsBytes(int entityId, int instanceId, std::string_view attributeName,
                                                int length);
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, std::string_view value);
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, const char* value) {
    SetAttribute(entityId, instanceId, attributeName, std::string_view(value));
  }
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, std::int32_t value);
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, std::int64_t value);
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, bool value);
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, const std::vector<std::uint8_t>& value);
  void SetAttribute(int entityId, int instanceId, std::string_view attributeName, float value, int maxFraction);
  void ClearAttribute(int entityId, int instanceId, std::string_view attributeName);

  // ---- Shared attributes
  std::string GetSharedAttributeAsString(int entityId, std::string_view attributeName, std::string_view defaultValue);
  std::int32_t GetSharedAttributeAsInt(int entityId, std::string_view attributeName, std::int32_t defaultValue);
  std::int64_t GetSharedAttributeAsLong(int entityId, std::string_view attributeName, std::int64_t defaultValue);
  float GetSharedAttributeAsFloat(int entityId, std::string_view attributeName, float defaultValue);
  bool GetSharedAttributeAsBoolean(int entityId, std::string_view attributeName, bool defaultValue);
  std::vector<std::uint8_t> GetSharedAttributeAsBytes(int entityId, std::string_view attributeName, int length);
  void SetSharedAttribute(int entityId, std::string_view attributeName, std::string_view value);
  void SetSharedAttribute(int entityId, std::string_view attributeName, const char* value) {
    SetSharedAttribute(entityId, attributeName, std::string_view(value));
  }
  void SetSharedAttribute(int entityId, std::string_view attributeName, std::int32_t value);
  void SetSharedAttribute(int entityId, std::string_view attributeName, std::int64_t value);
  void SetSharedAttribute(int entityId, std::string_view attributeName, bool value);
  void SetSharedAttribute(int entityId, std::string_view attributeName, const std::vector<std::uint8_t>& value);
  void SetSharedAttribute(int entityId, std::string_view attributeName, float value, int maxFraction);
  void ClearSharedAttribute(int entityId, std::string_view attributeName);
  // The first attribute with that name (exact); nullptr for none.
  static SaveDatabase::Attribute* FindAttribute(const std::vector<std::shared_ptr<SaveDatabase::Attribute>>& attributes,
                                                std::string_view name);

  // The attribute text forms: floats with up to 7 significant digits, at most
  // max(maxFraction, 1) fraction digits kept (cut, not rounded); bytes as one
  // character per byte.
  static std::string FloatText(float value, int maxFraction);
  static std::string BytesText(const std::vector<std::uint8_t>& value);

  // The collection of an entity id; nullptr when it has none.
  SaveDatabase::EntityDataCollection* GetCollection(int entityId) const;

  void OnLoaded() override;

 protected:
  void Awake() override;
  virtual void OnTick();
  virtual void OnTaskCompleted(const std::shared_ptr<Task>& task);
  virtual void OnEntityUpgraded(int upgradeId);
  void Start() override {}
  void Update() override;
  // Fills a new save's defaults; the base gives empty currency, entity and task arrays.
  virtual void DefaultSaveData(SaveDatabase& save);
  virtual void OnCurrencyChanged(CurrencyType type);

 private:
  friend class Task;

  SaveDatabase::CurrencyData* FindCurrency(CurrencyType type) const;
  // The signed change in 64 bits: totals of a price times a count do not fit 32.
  void AddCurrencyAmount(CurrencyType type, std::int64_t count);
  void CheckPriceAndCount(const Price& price, int count) const;
  SaveDatabase::EntityDataCollection& GetOrAddCollection(int entityId);
  // The instance for a write, or nullptr after the warning for a missing one;
  // nullptr without a log when the entity has no collection.
  SaveDatabase::EntityData* InstanceForWrite(int entityId, int instanceId, std::string_view attributeName);
  const std::string* InstanceValue(int entityId, int instanceId, std::string_view attributeName);
  const std::string* SharedValue(int entityId, std::string_view attributeName);
  bool ReadBoolean(SaveDatabase::Attribute* attribute, bool defaultValue);
  void WriteInstance(int entityId, int instanceId, std::string_view attributeName, std::string value);
  void WriteShared(int entityId, std::string_view attributeName, std::string value);
  std::shared_ptr<Task> BuildTask(std::shared_ptr<SaveDatabase::TaskData> data);
  template <class Pred>
  std::vector<std::shared_ptr<Task>> TasksWhere(Pred pred) const;

  std::vector<std::shared_ptr<SaveDatabase::CurrencyData>> _CurrencyCounts;
  std::vector<std::shared_ptr<SaveDatabase::EntityDataCollection>> _EntityDatas;
  std::unordered_map<int, std::shared_ptr<SaveDatabase::EntityDataCollection>> _EntityIndex;
  std::vector<std::shared_ptr<Task>> _Tasks;
  std::shared_ptr<SaveDatabase::TaskData> _ProcessingTaskData;
  std::uint32_t _MaxCurrencies[MaxCurrencyTypes];
  int _MaxInstanceId = 99999;
  TimeWatch _UpdateTaskIntervalTW;
  bool _IsChanged = false;
};

class Database::TaskCompleteEventArgs : public Engine::EventArgs {
 public:
  explicit TaskCompleteEventArgs(std::shared_ptr<Task> task) : _Task(std::move(task)) {}
  const std::shared_ptr<Task>& GetTask() const { return _Task; }
  void SetTask(std::shared_ptr<Task> task) { _Task = std::move(task); }

 private:
  std::shared_ptr<Task> _Task;
};

}  // namespace Tarvo::Framework
