#include "savegame/DatabaseTask.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework {

namespace {

constexpr float kMinInterval = 0.1f;
const std::string kEmpty;

float ScaledNow() { return Engine::Time::time(); }

std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Seconds from a saved date to now; 0 for a date in the future.
double SecondsSince(const IO::DateTime& start, const IO::SystemDateTime& now) {
  try {
    const double seconds = static_cast<double>(now.Ticks - start.ToSystem().Ticks) / 1e7;
    return std::max(0.0, seconds);
  } catch (const Engine::Exception&) {
    return 0.0;  // fields that make no date: the task starts now
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Task

Database::Task::Task(Database& database) : _Database(database), _Data(database._ProcessingTaskData) {
  if (!_Data) throw Engine::InvalidOperationException("tasks must be created with database");
  _StartTime = static_cast<float>(ScaledNow() - SecondsSince(_Data->StartTime, database.Now()));
  CalcDuration();
}

const std::string& Database::Task::Name() const { return _Data->Name ? *_Data->Name : kEmpty; }
const std::string& Database::Task::MethodName() const { return _Data->MethodName ? *_Data->MethodName : kEmpty; }
const std::string& Database::Task::MethodValue() const { return _Data->MethodValue ? *_Data->MethodValue : kEmpty; }

int Database::Task::Counter() const {
  // In double and bounded: a saved interval of 0 or a far start must not overflow.
  const double due = (static_cast<double>(ScaledNow()) - _StartTime) / _Data->Interval;
  if (!(due > 0.0)) return 0;
  if (due >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(std::floor(due));
}

float Database::Task::ElapsedTime() const { return ScaledNow() - _StartTime; }

float Database::Task::NextRepeatTime() const {
  return _StartTime + static_cast<float>(static_cast<double>(Counter()) + 1.0) * _Data->Interval;
}

float Database::Task::TimeLeftToNextRepeat() const {
  return static_cast<float>((static_cast<double>(Counter()) + 1.0) * _Data->Interval) - ElapsedTime();
}

float Database::Task::TotalProgress() const {
  if (!(_Duration > 0.0f)) return 1.0f;
  return std::clamp(ElapsedTime() / _Duration, 0.0f, 1.0f);
}

float Database::Task::CurrentRepeatProgress() const {
  if (!(_Data->Interval > 0.0f)) return 1.0f;
  if (!std::isfinite(_Data->Interval)) return 0.0f;  // a repeat that never falls due (inf / inf is NaN)
  return std::clamp(1.0f - TimeLeftToNextRepeat() / _Data->Interval, 0.0f, 1.0f);
}

std::int64_t Database::Task::RepeatsLeftToPay() const {
  if (_Data->PriceMode != TaskPriceMode::BuyAtBegin) return 0;
  return std::max<std::int64_t>(0, std::int64_t{_Data->RepeatCount} - Counter());
}

Price Database::Task::TotalPriceLeft() const {
  return Price(Saturate(std::int64_t{_Data->RepeatPrice.Count} * RepeatsLeftToPay()), _Data->RepeatPrice.Currency);
}

void Database::Task::Update() {
  const int c = Counter();
  if (c <= _Data->ExecuteCount) return;
  const int end = std::min(c, _Data->RepeatCount);
  if (!_Data->AutoComplete) return;
  // Wide: a damaged save may hold any ExecuteCount. The share of one tick is bounded.
  const std::int64_t due = std::min<std::int64_t>(std::int64_t{end} - _Data->ExecuteCount, kMaxRepeatsPerTick);
  for (std::int64_t n = due; n > 0; --n) Execute();
  if (_Data->AutoComplete && _Data->ExecuteCount >= _Data->RepeatCount) OnComplete();
}

void Database::Task::Execute() {
  Database* db = _Database.Get();
  if (db == nullptr) return;
  db->SendEntityMessage(_Data->EntityId, _Data->InstanceId, MethodName(), MethodValue());
  // A negative price would be a credit; only saved data can hold one.
  if (_Data->PriceMode == TaskPriceMode::BuyAtFinish && _Data->RepeatPrice.Count >= 0) db->Buy(_Data->RepeatPrice, 1);
  _Data->ExecuteCount = Saturate(std::int64_t{_Data->ExecuteCount} + 1);
  db->_IsChanged = true;
}

void Database::Task::FinishNow() {
  _Data->AutoComplete = true;
  const int repeats = std::max(_Data->RepeatCount, 1);
  float interval = ElapsedTime() / static_cast<float>(repeats) - 0.01f;
  if (!(interval > 0.0f)) {
    // Finished right after its start: the formula leaves no positive interval,
    // so the start moves back until every repeat is due.
    interval = kMinInterval;
    _StartTime = ScaledNow() - interval * static_cast<float>(repeats + 1);
  }
  _Data->Interval = interval;
  CalcDuration();
  Update();
  if (Database* db = _Database.Get()) db->_IsChanged = true;
}

void Database::Task::ReduceRelative(float factor) {
  if (!_Data->Reducible) throw Engine::InvalidOperationException("Task is not reducible");
  const float f = std::clamp(factor, 0.0f, 1.0f);
  const float interval = _Data->Interval;
  // Never below the shortest interval a task is created with (a factor of 1 would leave 0).
  _Data->Interval = std::max(interval - f * interval, std::min(interval, kMinInterval));
  CalcDuration();
  if (Database* db = _Database.Get()) db->_IsChanged = true;
}

void Database::Task::ReduceExact(float seconds) {
  if (!_Data->Reducible) throw Engine::InvalidOperationException("Task is not reducible");
  const float interval = _Data->Interval - seconds;
  _Data->Interval = interval >= kMinInterval ? interval : kMinInterval;
  CalcDuration();
  if (Database* db = _Database.Get()) db->_IsChanged = true;
}

void Database::Task::AddRepeatCount(int count) {
  if (count < 1) throw Engine::ArgumentOutOfRangeException("count must be greater than zero");
  _Data->RepeatCount = Saturate(std::int64_t{_Data->RepeatCount} + count);
  CalcDuration();
  if (Database* db = _Database.Get()) db->_IsChanged = true;
}

int Database::Task::RemoveRepeatCount(int count) {
  if (count < 1) throw Engine::ArgumentOutOfRangeException("count must be greater than zero");
  const auto n = static_cast<int>(
      std::min<std::int64_t>(count, std::max<std::int64_t>(0, std::int64_t{_Data->RepeatCount} - Counter())));
  _Data->RepeatCount -= n;
  if (n > 0) CalcDuration();
  if (Database* db = _Database.Get()) db->_IsChanged = true;
  return n;
}

void Database::Task::CalcDuration() {
  _Duration = _Data->Interval * static_cast<float>(_Data->RepeatCount);
  _CompleteTime = _StartTime + _Duration;
}

void Database::Task::OnComplete() {
  // Once: a later tick may find the finished task again before it is removed.
  if (_CompleteRaised) return;
  _CompleteRaised = true;
  Complete.Raise(*this);
}

void Database::Task::Process() {
  if (Database* db = _Database.Get()) db->_ProcessingTaskData = _Data;
}

bool Database::Task::IsSameTask() const {
  const Database* db = _Database.Get();
  if (db == nullptr || !db->_ProcessingTaskData) return false;
  const SaveDatabase::TaskData& o = *db->_ProcessingTaskData;
  const SaveDatabase::TaskData& d = *_Data;
  return o.Name == d.Name && o.EntityId == d.EntityId && o.InstanceId == d.InstanceId && o.StartTime == d.StartTime &&
         o.Interval == d.Interval && o.RepeatCount == d.RepeatCount && o.MethodValue == d.MethodValue &&
         o.MethodName == d.MethodName && o.PriceMode == d.PriceMode && o.RepeatPrice == d.RepeatPrice;
}

// ---------------------------------------------------------------------------
// The database's task operations

std::shared_ptr<Database::Task> Database::BuildTask(std::shared_ptr<SaveDatabase::TaskData> data) {
  _ProcessingTaskData = std::move(data);
  struct Clear {
    std::shared_ptr<SaveDatabase::TaskData>& slot;
    ~Clear() { slot.reset(); }
  } clear{_ProcessingTaskData};
  return std::make_shared<Task>(*this);
}

std::shared_ptr<Database::Task> Database::CreateTask(std::shared_ptr<SaveDatabase::TaskData> data) {
  return BuildTask(std::move(data));
}

std::shared_ptr<Database::Task> Database::CreateTask(std::string_view name, int entityId, int instanceId,
                                                     float interval, int repeatCount, std::string_view methodName,
                                                     std::string_view methodValue, TaskPriceMode priceMode,
                                                     const Price& price, bool autoComplete, bool reducible) {
  if (price.Count < 0) throw Engine::ArgumentOutOfRangeException("price count must be non negative");
  auto data = SaveDatabase::CreateTaskData();
  data->Name = std::string(name);
  data->EntityId = entityId;
  data->InstanceId = instanceId;
  data->StartTime = IO::DateTime(Now());
  data->AutoComplete = autoComplete;
  data->Interval = interval >= kMinInterval ? interval : kMinInterval;
  data->RepeatCount = std::max(repeatCount, 1);
  data->MethodName = std::string(methodName);
  data->MethodValue = std::string(methodValue);
  data->PriceMode = priceMode;
  data->RepeatPrice = price;
  data->Reducible = reducible;
  data->ExecuteCount = 0;
  const bool payAtBegin = priceMode == TaskPriceMode::BuyAtBegin;
  // A task paid at its beginning starts only when it can be paid.
  if (payAtBegin && GetCurrencyCount(price.Currency) < std::int64_t{price.Count} * data->RepeatCount) return nullptr;
  auto task = BuildTask(data);
  _Tasks.push_back(task);
  _IsChanged = true;
  if (payAtBegin) Buy(price, data->RepeatCount);
  return task;
}

void Database::CancelTask(const Task* task) {
  const auto it = std::find_if(_Tasks.begin(), _Tasks.end(), [&](const auto& t) { return t.get() == task; });
  if (it == _Tasks.end()) return;
  const std::shared_ptr<Task> cancelled = *it;
  _Tasks.erase(it);
  _IsChanged = true;
  const std::int64_t repeats = cancelled->RepeatsLeftToPay();
  const Price& price = cancelled->Data().RepeatPrice;
  if (repeats > 0 && price.Count > 0) Sell(price, static_cast<int>(repeats));
}

void Database::RemoveAllTasks() {
  if (_Tasks.empty()) return;
  _Tasks.clear();
  _IsChanged = true;
}

template <class Pred>
std::vector<std::shared_ptr<Database::Task>> Database::TasksWhere(Pred pred) const {
  std::vector<std::shared_ptr<Task>> found;
  for (const auto& task : _Tasks) {
    if (!task->IsCompleted() && pred(*task)) found.push_back(task);
  }
  return found;
}

std::vector<std::shared_ptr<Database::Task>> Database::GetTasksByEntityId(int entityId) const {
  return TasksWhere([&](const Task& t) { return t.EntityId() == entityId; });
}

std::vector<std::shared_ptr<Database::Task>> Database::GetTasksByEntityId(int entityId,
                                                                          std::string_view methodName) const {
  return TasksWhere([&](const Task& t) { return t.EntityId() == entityId && t.MethodName() == methodName; });
}

std::vector<std::shared_ptr<Database::Task>> Database::GetTasksByName(std::string_view name) const {
  return TasksWhere([&](const Task& t) { return t.Name() == name; });
}

std::vector<std::shared_ptr<Database::Task>> Database::GetTasksByMethodName(std::string_view methodName) const {
  return TasksWhere([&](const Task& t) { return t.MethodName() == methodName; });
}

std::shared_ptr<Database::Task> Database::FindTask(std::shared_ptr<SaveDatabase::TaskData> data) {
  _ProcessingTaskData = std::move(data);
  std::shared_ptr<Task> found;
  for (const auto& task : _Tasks) {
    if (task->IsSameTask()) {
      found = task;
      break;
    }
  }
  _ProcessingTaskData.reset();
  return found;
}

}  // namespace Tarvo::Framework
