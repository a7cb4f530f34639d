#include "savegame/Dogtags.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Messages.h"
#include "savegame/DatabaseTask.h"
#include "savegame/DateAttribute.h"
#include "savegame/DeviceClock.h"

namespace Tarvo::Framework {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
}  // namespace

Dogtags::Dogtags() {
  static const bool registered = [] {
    Engine::Messages::Register<Dogtags>(MethodName, &Dogtags::Create);
    return true;
  }();
  (void)registered;
}

Dogtags::~Dogtags() = default;

IO::SystemDateTime Dogtags::Now() {
  Database* db = GetDatabase();
  return db != nullptr ? db->Now() : DeviceClock::UtcNow();
}

std::int64_t Dogtags::RefillTicks() { return std::int64_t{RefillDuration()} * kTicksPerMinute; }

int Dogtags::Count() { return GetSharedAttributeAsInt(CountKey, DefaultCount); }

void Dogtags::WriteCount(std::int64_t count) {
  SetSharedAttribute(CountKey, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                   count, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max())));
}

IO::SystemDateTime Dogtags::NextDogtagTime() {
  // Missing, or not a date: now, by the clock the load compares with.
  return GetSharedDateAttribute(*this, NextTimeKey).value_or(Now());
}

void Dogtags::SetNextDogtagTime(const IO::SystemDateTime& time) { SetSharedDateAttribute(*this, NextTimeKey, time); }

std::shared_ptr<Database::Task> Dogtags::ActiveTask() {
  Database* db = GetDatabase();
  if (db == nullptr) return nullptr;
  const auto tasks = db->GetTasksByEntityId(Id, MethodName);
  return tasks.empty() ? nullptr : tasks.front();
}

float Dogtags::TimeLeftToNextTag() {
  const auto task = ActiveTask();
  return task ? task->TimeLeftToComplete() : 0.0f;
}

float Dogtags::FillPercent() {
  return 1.0f - TimeLeftToNextTag() / (static_cast<float>(RefillDuration()) * 60.0f);
}

void Dogtags::SetCount(int count) {
  const int capped = std::min(count, Max());
  if (capped != Count()) WriteCount(capped);
}

void Dogtags::Use() {
  if (Count() > Max()) WriteCount(Max());
  if (Count() < 1) return;
  // The refill period starts with a use at full count.
  if (Count() == Max()) SetNextDogtagTime(Now());
  WriteCount(std::int64_t{Count()} - 1);
  OnUse();
  CreateTask();
}

void Dogtags::AddFree() {
  if (Count() >= Max()) return;
  WriteCount(std::int64_t{Count()} + 1);
  CancelAllTasks();
  SetNextDogtagTime(Now());
  CreateTask();
  OnAdd();
}

bool Dogtags::RefillAll(bool byCost) {
  Database* db = GetDatabase();
  if (db == nullptr) return false;
  const Price price = RefillAllPrice();
  if ((Count() >= Max() || byCost) && !db->CanBuy(price)) return false;
  if (byCost) db->Buy(price, 1);
  CancelAllTasks();
  WriteCount(Max());
  return true;
}

void Dogtags::CancelAllTasks() {
  Database* db = GetDatabase();
  if (db == nullptr) return;
  for (const auto& task : db->GetTasksByEntityId(Id, MethodName)) db->CancelTask(task.get());
}

void Dogtags::CreateTask() {
  Database* db = GetDatabase();
  if (db == nullptr || ActiveTask()) return;
  if (Count() >= Max()) return;
  CancelAllTasks();
  const IO::SystemDateTime now = Now();
  const IO::SystemDateTime next = NextDogtagTime();
  const std::int64_t period = RefillTicks();
  double remaining = 0.0;
  if (next.Ticks > now.Ticks) {
    remaining = static_cast<double>(next.Ticks - now.Ticks) / kTicksPerSecond;
  } else if (period <= 0) {
    SetNextDogtagTime(now);
  } else {
    // The last grid step NXDTT + k x D before now, computed at once: a due time
    // years ago (or a damaged one) must not take millions of steps.
    const std::int64_t behind = now.Ticks - next.Ticks;
    const std::int64_t steps = behind > 0 ? (behind - 1) / period : 0;
    IO::SystemDateTime step = next;
    step.Ticks += steps * period;
    remaining = static_cast<double>(period - (now.Ticks - step.Ticks)) / kTicksPerSecond;
    step.Ticks += period;
    SetNextDogtagTime(step);
  }
  db->CreateTask(TaskName, Id, 0, static_cast<float>(remaining), 1, MethodName, "1", TaskPriceMode::BuyAtFinish,
                 Price(0, CurrencyType::Gem), true, false);
  if (const auto task = ActiveTask()) task->Complete.Add(this, &Dogtags::_Task_Complete);
}

void Dogtags::Create(Entity::MessageParams mp) { WriteCount(std::int64_t{Count()} + mp.AsInt()); }

void Dogtags::_Task_Complete(Database::Task& task) {
  task.Complete.Remove(this, &Dogtags::_Task_Complete);
  SetCount(Count());
  OnAdd();
  CreateTask();
}

void Dogtags::CommitChanges() {
  // Stamped by the clock OnLoaded compares with (the network time when it exists):
  // with the device clock here, a device clock off by a day would shift the refill by a day.
  IO::SystemDateTime due = Now();
  due.Ticks += static_cast<std::int64_t>(static_cast<double>(TimeLeftToNextTag()) * kTicksPerSecond);
  SetNextDogtagTime(due);
  Entity::CommitChanges();
}

void Dogtags::OnLoaded() {
  const IO::SystemDateTime now = Now();
  const IO::SystemDateTime next = NextDogtagTime();
  const std::int64_t period = RefillTicks();
  const int count = Count();
  // One unit came at NXDTT and one at every period after it before now (the
  // task that CreateTask starts brings the one due exactly now).
  if (count < Max() && now.Ticks >= next.Ticks && period > 0) {
    const std::int64_t units = (now.Ticks - next.Ticks - 1) / period + 1;
    WriteCount(std::min<std::int64_t>(std::int64_t{count} + units, Max()));
  }
  SetCount(Count());
  CancelAllTasks();
  CreateTask();
  Entity::OnLoaded();
}

void Dogtags::OnDestroy() {
  Database* db = GetDatabase();
  if (db == nullptr) return;
  for (const auto& task : db->Tasks()) task->Complete.Remove(this, &Dogtags::_Task_Complete);
}

}  // namespace Tarvo::Framework
