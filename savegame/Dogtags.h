// Dogtags: a counter entity that refills one unit per RefillDuration minutes up
// to Max, through one timed task of the database ("Create Dogtag"), and keeps
// across launches: the count is the shared attribute "C" (default DefaultCount)
// and the due time of the next unit "NXDTT" (a 64-bit binary date-time; missing
// or unreadable, it reads as the device's current time). After a load, the units
// that came due while the app was closed are added (never beyond Max) and the
// schedule stays on the grid NXDTT + k x RefillDuration.
// States: full (Count >= Max: no task) and refilling (one task, due at NXDTT).
// Subclasses give RefillAllPrice (the game's hearts: 5 units, 10 minutes, 100 gems).
#pragma once

#include <cstdint>

#include "io/DateTime.h"
#include "savegame/Database.h"
#include "savegame/Entity.h"
#include "savegame/Price.h"

namespace Tarvo::Framework {

class Dogtags : public Entity {
 public:
  static constexpr const char* CountKey = "C";
  static constexpr const char* NextTimeKey = "NXDTT";
  static constexpr const char* TaskName = "Create Dogtag";
  static constexpr const char* MethodName = "Create";

  Dogtags();
  ~Dogtags() override;

  int DefaultCount = 5;

  int Count();
  IO::SystemDateTime NextDogtagTime();
  std::shared_ptr<Database::Task> ActiveTask();
  float TimeLeftToNextTag();
  float FillPercent();
  bool IsFull() { return Count() >= Max(); }

  void Use();
  void AddFree();
  bool RefillAll(bool byCost);
  // min(count, Max), written only when it differs from the stored count.
  void SetCount(int count);
  void CreateTask();
  void CancelAllTasks();
  // The refill task's message.
  void Create(Entity::MessageParams mp);

  void OnLoaded() override;
  void CommitChanges() override;

  virtual Price RefillAllPrice() = 0;
  virtual int RefillDuration() { return 10; }
  virtual int Max() { return 5; }
  using Entity::OnAdd;

 protected:
  // Called after a unit was added / used.
  virtual void OnAdd() {}
  virtual void OnUse() {}
  void OnDestroy() override;

 private:
  void _Task_Complete(Database::Task& task);
  void WriteCount(std::int64_t count);  // "C" as given, no limit
  void SetNextDogtagTime(const IO::SystemDateTime& time);
  IO::SystemDateTime Now();
  std::int64_t RefillTicks();
};

}  // namespace Tarvo::Framework
