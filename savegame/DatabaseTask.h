// Database::Task: a timed task of the entity database. It delivers a named
// message to an entity once per Interval, RepeatCount times, paying per repeat
// (BuyAtFinish) or all at once at creation (BuyAtBegin). Its whole saved state
// is its TaskData; the start is saved as a wall-clock time, so time spent while
// the app was closed counts (a start in the future counts as now).
// Tasks exist only through the database (constructing one otherwise throws
// InvalidOperationException "tasks must be created with database"). The tick of
// the database runs Update once a second of scaled time; a manual task
// (AutoComplete false) waits for FinishNow. Intervals stay above 0. A tick runs
// at most kMaxRepeatsPerTick overdue repeats; the rest run on the next ticks, so
// a save from long ago delivers every repeat without stalling a frame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "savegame/Database.h"

namespace Tarvo::Framework {

class Database::Task {
 public:
  explicit Task(Database& database);
  virtual ~Task() = default;

  Engine::Event<Task&> Complete;

  // Read-only views of the data.
  const std::string& Name() const;
  int EntityId() const { return _Data->EntityId; }
  int InstanceId() const { return _Data->InstanceId; }
  const std::string& MethodName() const;
  const std::string& MethodValue() const;
  TaskPriceMode PriceMode() const { return _Data->PriceMode; }
  int RepeatCount() const { return _Data->RepeatCount; }
  bool Reducible() const { return _Data->Reducible; }
  void SetReducible(bool reducible) { _Data->Reducible = reducible; }
  float Interval() const { return _Data->Interval; }
  int ExecuteCount() const { return _Data->ExecuteCount; }
  const SaveDatabase::TaskData& Data() const { return *_Data; }

  // Derived values, t being the scaled time now.
  int Counter() const;  // repeats due: floor((t - start) / Interval)
  float ElapsedTime() const;
  float Duration() const { return _Duration; }
  float StartTime() const { return _StartTime; }
  float CompleteTime() const { return _CompleteTime; }
  float TimeLeftToComplete() const { return _Duration - ElapsedTime(); }
  float NextRepeatTime() const;
  float TimeLeftToNextRepeat() const;
  float TotalProgress() const;
  float CurrentRepeatProgress() const;
  bool IsCompleted() const { return _Data->AutoComplete && _Data->ExecuteCount >= _Data->RepeatCount; }
  // What cancelling would refund: for BuyAtBegin the repeats not yet due.
  Price TotalPriceLeft() const;

  static constexpr int kMaxRepeatsPerTick = 1000;

  void Update();
  void Execute();
  void FinishNow();
  void ReduceRelative(float factor);
  void ReduceExact(float seconds);
  void AddRepeatCount(int count);
  int RemoveRepeatCount(int count);
  void CalcDuration();
  // Puts this task's data into the database's processing slot.
  void Process();
  // Whether the data in the processing slot describes this task.
  bool IsSameTask() const;

 protected:
  virtual void OnComplete();

 private:
  friend class Database;
  // The repeats a BuyAtBegin task has paid for and not yet run.
  std::int64_t RepeatsLeftToPay() const;

  Engine::Ref<Database> _Database;
  std::shared_ptr<SaveDatabase::TaskData> _Data;
  float _StartTime = 0.0f;
  float _Duration = 0.0f;
  float _CompleteTime = 0.0f;
  bool _CompleteRaised = false;
};

}  // namespace Tarvo::Framework
