// SaveDatabase: the saved form of the entity database and, at run time, its
// live store (the database's maps hold these very records). Plain records with
// public fields, no dirty tracking; a new record is empty (no arrays, zeros, null
// texts). Arrays hold shared records; a slot may be empty (an XML "___NoData___"),
// and readers of the records skip empty slots.
//
//   record                field             XML      also read   tag
//   --------------------  ----------------  -------  ----------  ---
//   SaveDatabase          Currencies        Cus      Currencies    4
//                         Entities          Ent      Entities      7
//                         Tasks             Ts       Tasks         6
//   CurrencyData          Type (int)        Tp       Type          1
//                         Count (uint)      Ct       Count         2
//   EntityDataCollection  EntityId          Ed       EntityId      2
//                         Instances         Is       Instances     1
//                         SharedAttributes  At       SharedAttr.   3
//   EntityData            InstanceId        Ii       InstanceId    4
//                         Attributes        At       Attributes    3
//   Attribute             Name              AN       Name          1
//                         Value             AV       Value         2
//   TaskData              Name              Na       Name          1
//                         EntityId          Ei       EntityId      2
//                         InstanceId        Ii       InstanceId   15
//                         StartTime         ST       StartTime     3
//                         AutoComplete      AuC      AutoComplete  4
//                         Interval (float)  IV       Interval      5
//                         RepeatCount       RC       RepeatCount   6
//                         MethodName        MN       MethodName   14
//                         MethodValue       MV       MethodValue  16
//                         PriceMode (int)   PM       PriceMode     9
//                         RepeatPrice       RP       RepeatPrice  11
//                         Reducible         RD       Reducible    12
//                         ExecuteCount      EC       ExecuteCount 13
//
// Fields are written in table order, in both forms; the binary body is framed
// as RecordFields.h says. XML reading takes each child by its short or long name
// (a later duplicate wins) and ignores the others; a field without a child keeps
// its value. Errors of reading reach the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/DateTime.h"
#include "io/IStreamable.h"
#include "savegame/Price.h"

namespace Tarvo::Framework {

// How a timed task pays: each repeat when it runs, or all repeats at creation.
enum class TaskPriceMode : std::int32_t { BuyAtFinish = 0, BuyAtBegin = 1 };

class SaveDatabase final : public IO::IStreamable {
 public:
  class CurrencyData;
  class EntityDataCollection;
  class EntityData;
  class Attribute;
  class TaskData;

  std::vector<std::shared_ptr<CurrencyData>> Currencies;
  std::vector<std::shared_ptr<EntityDataCollection>> Entities;
  std::vector<std::shared_ptr<TaskData>> Tasks;

  static std::shared_ptr<SaveDatabase> CreateSaveDatabase() { return std::make_shared<SaveDatabase>(); }
  static std::shared_ptr<CurrencyData> CreateCurrencyData();
  static std::shared_ptr<EntityDataCollection> CreateEntityDataCollection();
  static std::shared_ptr<EntityData> CreateEntityData();
  static std::shared_ptr<Attribute> CreateAttribute();
  static std::shared_ptr<TaskData> CreateTaskData();

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();
};

class SaveDatabase::CurrencyData final : public IO::IStreamable {
 public:
  CurrencyType Type = CurrencyType::Gem;
  std::uint32_t Count = 0;

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();
};

class SaveDatabase::Attribute final : public IO::IStreamable {
 public:
  std::optional<std::string> Name;
  std::optional<std::string> Value;

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();
};

class SaveDatabase::EntityData final : public IO::IStreamable {
 public:
  std::int32_t InstanceId = 0;
  std::vector<std::shared_ptr<Attribute>> Attributes;

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();
};

class SaveDatabase::EntityDataCollection final : public IO::IStreamable {
 public:
  std::int32_t EntityId = 0;
  std::vector<std::shared_ptr<EntityData>> Instances;
  std::vector<std::shared_ptr<Attribute>> SharedAttributes;

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();
};

class SaveDatabase::TaskData final : public IO::IStreamable {
 public:
  std::optional<std::string> Name;
  std::int32_t EntityId = 0;
  std::int32_t InstanceId = 0;
  // UTC wall-clock time of the task's creation, to the millisecond. A new
  // record holds the minimum date, so that it always saves.
  IO::DateTime StartTime = IO::DateTime::CreateDateTime();
  bool AutoComplete = false;
  float Interval = 0.0f;
  std::int32_t RepeatCount = 0;
  std::optional<std::string> MethodName;
  std::optional<std::string> MethodValue;
  TaskPriceMode PriceMode = TaskPriceMode::BuyAtFinish;
  Price RepeatPrice;
  bool Reducible = false;
  std::int32_t ExecuteCount = 0;

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();
};

}  // namespace Tarvo::Framework
