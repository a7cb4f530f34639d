// Records of the save database tests, the same as the hand-written goldens in
// savegame/testdata describe.
#pragma once

#include <memory>
#include <string>

#include "savegame/SaveDatabase.h"

namespace Tarvo::Framework::Testing {

inline std::shared_ptr<SaveDatabase::Attribute> MakeAttribute(std::string name, std::string value) {
  auto a = SaveDatabase::CreateAttribute();
  a->Name = std::move(name);
  a->Value = std::move(value);
  return a;
}

// The refill counter's task of task.hex.
inline std::shared_ptr<SaveDatabase::TaskData> MakeRefillTask() {
  auto t = SaveDatabase::CreateTaskData();
  t->Name = "Create Dogtag";
  t->EntityId = 5;
  t->InstanceId = 0;
  t->StartTime = IO::DateTime(IO::SystemDateTime::FromParts(2026, 1, 2, 3, 4, 5, 6));
  t->AutoComplete = true;
  t->Interval = 600.0f;
  t->RepeatCount = 1;
  t->MethodName = "Create";
  t->MethodValue = "1";
  t->PriceMode = TaskPriceMode::BuyAtFinish;
  t->RepeatPrice = Price(0, CurrencyType::Gem);
  return t;
}

// database.hex (without the task) and database.xml (with it).
inline std::shared_ptr<SaveDatabase> MakeDatabaseRecord(bool withTask) {
  auto d = SaveDatabase::CreateSaveDatabase();
  auto gem = SaveDatabase::CreateCurrencyData();
  gem->Type = CurrencyType::Gem;
  gem->Count = 100;
  d->Currencies = {gem};
  auto instance = SaveDatabase::CreateEntityData();
  instance->InstanceId = 100000;
  instance->Attributes = {MakeAttribute("A", "x")};
  auto edc = SaveDatabase::CreateEntityDataCollection();
  edc->EntityId = 7;
  edc->Instances = {instance};
  edc->SharedAttributes = {MakeAttribute("C", "3")};
  d->Entities = {edc};
  if (withTask) d->Tasks = {MakeRefillTask()};
  return d;
}

}  // namespace Tarvo::Framework::Testing
