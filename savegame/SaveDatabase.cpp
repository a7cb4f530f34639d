#include "savegame/SaveDatabase.h"

#include <string_view>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "savegame/RecordFields.h"

namespace Tarvo::Framework {

using IO::BinaryLoadStream;
using IO::BinarySaveStream;
using IO::IXmlElement;
using IO::XmlLoadStream;
using IO::XmlSaveStream;

namespace {

// A child names a field by its written name or its long name.
bool Names(const IXmlElement& child, std::string_view written, std::string_view longName) {
  return child.Name() == written || child.Name() == longName;
}

template <class T>
std::vector<std::shared_ptr<T>> ReadArray(XmlLoadStream& s, IXmlElement& child,
                                          std::shared_ptr<T> (*create)()) {
  return s.ReadSavableArray<T>(child, create);
}

template <class T>
std::vector<std::shared_ptr<T>> ReadArray(BinaryLoadStream& s, std::shared_ptr<T> (*create)()) {
  return s.ReadSavableArray<T>(create);
}

}  // namespace

std::shared_ptr<SaveDatabase::CurrencyData> SaveDatabase::CreateCurrencyData() {
  return std::make_shared<CurrencyData>();
}
std::shared_ptr<SaveDatabase::EntityDataCollection> SaveDatabase::CreateEntityDataCollection() {
  return std::make_shared<EntityDataCollection>();
}
std::shared_ptr<SaveDatabase::EntityData> SaveDatabase::CreateEntityData() { return std::make_shared<EntityData>(); }
std::shared_ptr<SaveDatabase::Attribute> SaveDatabase::CreateAttribute() { return std::make_shared<Attribute>(); }
std::shared_ptr<SaveDatabase::TaskData> SaveDatabase::CreateTaskData() { return std::make_shared<TaskData>(); }

// ---------------------------------------------------------------------------
// SaveDatabase

void SaveDatabase::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Cus", Currencies));
  e.AppendChild(s.Create("Ent", Entities));
  e.AppendChild(s.Create("Ts", Tasks));
}

void SaveDatabase::Save(BinarySaveStream& stream) const {
  RecordFieldWriter w(stream);
  w.Field(4, [&](BinarySaveStream& s) { s.Write(Currencies); });
  w.Field(7, [&](BinarySaveStream& s) { s.Write(Entities); });
  w.Field(6, [&](BinarySaveStream& s) { s.Write(Tasks); });
  w.End();
}

void SaveDatabase::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "Cus", "Currencies")) {
      Currencies = ReadArray(s, c, &CreateCurrencyData);
    } else if (Names(c, "Ent", "Entities")) {
      Entities = ReadArray(s, c, &CreateEntityDataCollection);
    } else if (Names(c, "Ts", "Tasks")) {
      Tasks = ReadArray(s, c, &CreateTaskData);
    }
  }
}

void SaveDatabase::Load(BinaryLoadStream& stream) {
  RecordFieldReader::Read(stream, [&](std::uint8_t tag, BinaryLoadStream& s) {
    switch (tag) {
      case 4: Currencies = ReadArray(s, &CreateCurrencyData); break;
      case 7: Entities = ReadArray(s, &CreateEntityDataCollection); break;
      case 6: Tasks = ReadArray(s, &CreateTaskData); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------------------
// CurrencyData

void SaveDatabase::CurrencyData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Tp", static_cast<std::int32_t>(Type)));
  e.AppendChild(s.Create("Ct", Count));
}

void SaveDatabase::CurrencyData::Save(BinarySaveStream& stream) const {
  RecordFieldWriter w(stream);
  w.Field(1, [&](BinarySaveStream& s) { s.Write(static_cast<std::int32_t>(Type)); });
  w.Field(2, [&](BinarySaveStream& s) { s.Write(Count); });
  w.End();
}

void SaveDatabase::CurrencyData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "Tp", "Type")) {
      Type = static_cast<CurrencyType>(s.ReadInt(c));
    } else if (Names(c, "Ct", "Count")) {
      Count = s.ReadUInt(c);
    }
  }
}

void SaveDatabase::CurrencyData::Load(BinaryLoadStream& stream) {
  RecordFieldReader::Read(stream, [&](std::uint8_t tag, BinaryLoadStream& s) {
    switch (tag) {
      case 1: Type = static_cast<CurrencyType>(s.ReadInt()); break;
      case 2: Count = s.ReadUInt(); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------------------
// EntityDataCollection

void SaveDatabase::EntityDataCollection::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Ed", EntityId));
  e.AppendChild(s.Create("Is", Instances));
  e.AppendChild(s.Create("At", SharedAttributes));
}

void SaveDatabase::EntityDataCollection::Save(BinarySaveStream& stream) const {
  RecordFieldWriter w(stream);
  w.Field(2, [&](BinarySaveStream& s) { s.Write(EntityId); });
  w.Field(1, [&](BinarySaveStream& s) { s.Write(Instances); });
  w.Field(3, [&](BinarySaveStream& s) { s.Write(SharedAttributes); });
  w.End();
}

void SaveDatabase::EntityDataCollection::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "Ed", "EntityId")) {
      EntityId = s.ReadInt(c);
    } else if (Names(c, "Is", "Instances")) {
      Instances = ReadArray(s, c, &CreateEntityData);
    } else if (Names(c, "At", "SharedAttributes")) {
      SharedAttributes = ReadArray(s, c, &CreateAttribute);
    }
  }
}

void SaveDatabase::EntityDataCollection::Load(BinaryLoadStream& stream) {
  RecordFieldReader::Read(stream, [&](std::uint8_t tag, BinaryLoadStream& s) {
    switch (tag) {
      case 2: EntityId = s.ReadInt(); break;
      case 1: Instances = ReadArray(s, &CreateEntityData); break;
      case 3: SharedAttributes = ReadArray(s, &CreateAttribute); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------------------
// EntityData

void SaveDatabase::EntityData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Ii", InstanceId));
  e.AppendChild(s.Create("At", Attributes));
}

void SaveDatabase::EntityData::Save(BinarySaveStream& stream) const {
  RecordFieldWriter w(stream);
  w.Field(4, [&](BinarySaveStream& s) { s.Write(InstanceId); });
  w.Field(3, [&](BinarySaveStream& s) { s.Write(Attributes); });
  w.End();
}

void SaveDatabase::EntityData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "Ii", "InstanceId")) {
      InstanceId = s.ReadInt(c);
    } else if (Names(c, "At", "Attributes")) {
      Attributes = ReadArray(s, c, &CreateAttribute);
    }
  }
}

void SaveDatabase::EntityData::Load(BinaryLoadStream& stream) {
  RecordFieldReader::Read(stream, [&](std::uint8_t tag, BinaryLoadStream& s) {
    switch (tag) {
      case 4: InstanceId = s.ReadInt(); break;
      case 3: Attributes = ReadArray(s, &CreateAttribute); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------------------
// Attribute

void SaveDatabase::Attribute::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("AN", Name));
  e.AppendChild(s.Create("AV", Value));
}

void SaveDatabase::Attribute::Save(BinarySaveStream& stream) const {
  RecordFieldWriter w(stream);
  w.Field(1, [&](BinarySaveStream& s) { s.Write(Name); });
  w.Field(2, [&](BinarySaveStream& s) { s.Write(Value); });
  w.End();
}

void SaveDatabase::Attribute::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "AN", "Name")) {
      Name = s.ReadString(c);
    } else if (Names(c, "AV", "Value")) {
      Value = s.ReadString(c);
    }
  }
}

void SaveDatabase::Attribute::Load(BinaryLoadStream& stream) {
  RecordFieldReader::Read(stream, [&](std::uint8_t tag, BinaryLoadStream& s) {
    switch (tag) {
      case 1: Name = s.ReadString(); break;
      case 2: Value = s.ReadString(); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------------------
// TaskData

void SaveDatabase::TaskData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Na", Name));
  e.AppendChild(s.Create("Ei", EntityId));
  e.AppendChild(s.Create("Ii", InstanceId));
  e.AppendChild(s.Create("ST", StartTime));
  e.AppendChild(s.Create("AuC", AutoComplete));
  e.AppendChild(s.Create("IV", Interval));
  e.AppendChild(s.Create("RC", RepeatCount));
  e.AppendChild(s.Create("MN", MethodName));
  e.AppendChild(s.Create("MV", MethodValue));
  e.AppendChild(s.Create("PM", static_cast<std::int32_t>(PriceMode)));
  e.AppendChild(s.Create("RP", RepeatPrice));
  e.AppendChild(s.Create("RD", Reducible));
  e.AppendChild(s.Create("EC", ExecuteCount));
}

void SaveDatabase::TaskData::Save(BinarySaveStream& stream) const {
  RecordFieldWriter w(stream);
  w.Field(1, [&](BinarySaveStream& s) { s.Write(Name); });
  w.Field(2, [&](BinarySaveStream& s) { s.Write(EntityId); });
  w.Field(15, [&](BinarySaveStream& s) { s.Write(InstanceId); });
  w.Field(3, [&](BinarySaveStream& s) { s.Write(StartTime); });
  w.Field(4, [&](BinarySaveStream& s) { s.Write(AutoComplete); });
  w.Field(5, [&](BinarySaveStream& s) { s.Write(Interval); });
  w.Field(6, [&](BinarySaveStream& s) { s.Write(RepeatCount); });
  w.Field(14, [&](BinarySaveStream& s) { s.Write(MethodName); });
  w.Field(16, [&](BinarySaveStream& s) { s.Write(MethodValue); });
  w.Field(9, [&](BinarySaveStream& s) { s.Write(static_cast<std::int32_t>(PriceMode)); });
  w.Field(11, [&](BinarySaveStream& s) { s.Write(RepeatPrice); });
  w.Field(12, [&](BinarySaveStream& s) { s.Write(Reducible); });
  w.Field(13, [&](BinarySaveStream& s) { s.Write(ExecuteCount); });
  w.End();
}

void SaveDatabase::TaskData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "Na", "Name")) {
      Name = s.ReadString(c);
    } else if (Names(c, "Ei", "EntityId")) {
      EntityId = s.ReadInt(c);
    } else if (Names(c, "Ii", "InstanceId")) {
      InstanceId = s.ReadInt(c);
    } else if (Names(c, "ST", "StartTime")) {
      StartTime = s.ReadSavable<IO::DateTime>(c, &IO::DateTime::CreateDateTime);
    } else if (Names(c, "AuC", "AutoComplete")) {
      AutoComplete = s.ReadBoolean(c);
    } else if (Names(c, "IV", "Interval")) {
      Interval = s.ReadFloat(c);
    } else if (Names(c, "RC", "RepeatCount")) {
      RepeatCount = s.ReadInt(c);
    } else if (Names(c, "MN", "MethodName")) {
      MethodName = s.ReadString(c);
    } else if (Names(c, "MV", "MethodValue")) {
      MethodValue = s.ReadString(c);
    } else if (Names(c, "PM", "PriceMode")) {
      PriceMode = static_cast<TaskPriceMode>(s.ReadInt(c));
    } else if (Names(c, "RP", "RepeatPrice")) {
      RepeatPrice = s.ReadSavable<Price>(c, &Price::CreatePrice);
    } else if (Names(c, "RD", "Reducible")) {
      Reducible = s.ReadBoolean(c);
    } else if (Names(c, "EC", "ExecuteCount")) {
      ExecuteCount = s.ReadInt(c);
    }
  }
}

void SaveDatabase::TaskData::Load(BinaryLoadStream& stream) {
  RecordFieldReader::Read(stream, [&](std::uint8_t tag, BinaryLoadStream& s) {
    switch (tag) {
      case 1: Name = s.ReadString(); break;
      case 2: EntityId = s.ReadInt(); break;
      case 15: InstanceId = s.ReadInt(); break;
      case 3: StartTime = s.ReadSavable<IO::DateTime>(&IO::DateTime::CreateDateTime); break;
      case 4: AutoComplete = s.ReadBoolean(); break;
      case 5: Interval = s.ReadFloat(); break;
      case 6: RepeatCount = s.ReadInt(); break;
      case 14: MethodName = s.ReadString(); break;
      case 16: MethodValue = s.ReadString(); break;
      case 9: PriceMode = static_cast<TaskPriceMode>(s.ReadInt()); break;
      case 11: RepeatPrice = s.ReadSavable<Price>(&Price::CreatePrice); break;
      case 12: Reducible = s.ReadBoolean(); break;
      case 13: ExecuteCount = s.ReadInt(); break;
      default: break;
    }
  });
}

}  // namespace Tarvo::Framework
