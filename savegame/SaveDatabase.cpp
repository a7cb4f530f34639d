#include "savegame/SaveDatabase.h"

#include <tuple>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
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

using namespace IO::FieldList;

namespace {

// The body of a record framed as RecordFields.h says.
template <class R, class... F>
void SaveBody(const R& record, BinarySaveStream& stream, const std::tuple<F...>& fields) {
  RecordFieldWriter w(stream);
  SaveTaggedWith(record, w, fields);
}

template <class R, class... F>
void LoadBody(R& record, BinaryLoadStream& stream, const std::tuple<F...>& fields) {
  RecordFieldReader::Read(stream,
                          [&](std::uint8_t tag, BinaryLoadStream& s) { LoadTaggedField(record, tag, s, fields); });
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

const auto& SaveDatabase::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(4, "Currencies", Records("Cus", &SaveDatabase::Currencies, &CreateCurrencyData)),
      Tagged(7, "Entities", Records("Ent", &SaveDatabase::Entities, &CreateEntityDataCollection)),
      Tagged(6, "Tasks", Records("Ts", &SaveDatabase::Tasks, &CreateTaskData))};
  return fields;
}

void SaveDatabase::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveDatabase::Save(BinarySaveStream& stream) const { SaveBody(*this, stream, Fields()); }

void SaveDatabase::Load(IXmlElement& e, XmlLoadStream& s) { LoadFields(*this, e, s, Fields()); }

void SaveDatabase::Load(BinaryLoadStream& stream) { LoadBody(*this, stream, Fields()); }

// ---------------------------------------------------------------------------
// CurrencyData

const auto& SaveDatabase::CurrencyData::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(1, "Type", Field("Tp", &CurrencyData::Type)),
      Tagged(2, "Count", Field("Ct", &CurrencyData::Count))};
  return fields;
}

void SaveDatabase::CurrencyData::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveDatabase::CurrencyData::Save(BinarySaveStream& stream) const { SaveBody(*this, stream, Fields()); }

void SaveDatabase::CurrencyData::Load(IXmlElement& e, XmlLoadStream& s) { LoadFields(*this, e, s, Fields()); }

void SaveDatabase::CurrencyData::Load(BinaryLoadStream& stream) { LoadBody(*this, stream, Fields()); }

// ---------------------------------------------------------------------------
// EntityDataCollection

const auto& SaveDatabase::EntityDataCollection::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(2, "EntityId", Field("Ed", &EntityDataCollection::EntityId)),
      Tagged(1, "Instances", Records("Is", &EntityDataCollection::Instances, &CreateEntityData)),
      Tagged(3, "SharedAttributes", Records("At", &EntityDataCollection::SharedAttributes, &CreateAttribute))};
  return fields;
}

void SaveDatabase::EntityDataCollection::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveDatabase::EntityDataCollection::Save(BinarySaveStream& stream) const { SaveBody(*this, stream, Fields()); }

void SaveDatabase::EntityDataCollection::Load(IXmlElement& e, XmlLoadStream& s) { LoadFields(*this, e, s, Fields()); }

void SaveDatabase::EntityDataCollection::Load(BinaryLoadStream& stream) { LoadBody(*this, stream, Fields()); }

// ---------------------------------------------------------------------------
// EntityData

const auto& SaveDatabase::EntityData::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(4, "InstanceId", Field("Ii", &EntityData::InstanceId)),
      Tagged(3, "Attributes", Records("At", &EntityData::Attributes, &CreateAttribute))};
  return fields;
}

void SaveDatabase::EntityData::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveDatabase::EntityData::Save(BinarySaveStream& stream) const { SaveBody(*this, stream, Fields()); }

void SaveDatabase::EntityData::Load(IXmlElement& e, XmlLoadStream& s) { LoadFields(*this, e, s, Fields()); }

void SaveDatabase::EntityData::Load(BinaryLoadStream& stream) { LoadBody(*this, stream, Fields()); }

// ---------------------------------------------------------------------------
// Attribute

const auto& SaveDatabase::Attribute::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(1, "Name", Field("AN", &Attribute::Name)),
      Tagged(2, "Value", Field("AV", &Attribute::Value))};
  return fields;
}

void SaveDatabase::Attribute::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveDatabase::Attribute::Save(BinarySaveStream& stream) const { SaveBody(*this, stream, Fields()); }

void SaveDatabase::Attribute::Load(IXmlElement& e, XmlLoadStream& s) { LoadFields(*this, e, s, Fields()); }

void SaveDatabase::Attribute::Load(BinaryLoadStream& stream) { LoadBody(*this, stream, Fields()); }

// ---------------------------------------------------------------------------
// TaskData

const auto& SaveDatabase::TaskData::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(1, "Name", Field("Na", &TaskData::Name)),
      Tagged(2, "EntityId", Field("Ei", &TaskData::EntityId)),
      Tagged(15, "InstanceId", Field("Ii", &TaskData::InstanceId)),
      Tagged(3, "StartTime", Record("ST", &TaskData::StartTime, &IO::DateTime::CreateDateTime)),
      Tagged(4, "AutoComplete", Field("AuC", &TaskData::AutoComplete)),
      Tagged(5, "Interval", Field("IV", &TaskData::Interval)),
      Tagged(6, "RepeatCount", Field("RC", &TaskData::RepeatCount)),
      Tagged(14, "MethodName", Field("MN", &TaskData::MethodName)),
      Tagged(16, "MethodValue", Field("MV", &TaskData::MethodValue)),
      Tagged(9, "PriceMode", Field("PM", &TaskData::PriceMode)),
      Tagged(11, "RepeatPrice", Record("RP", &TaskData::RepeatPrice, &Price::CreatePrice)),
      Tagged(12, "Reducible", Field("RD", &TaskData::Reducible)),
      Tagged(13, "ExecuteCount", Field("EC", &TaskData::ExecuteCount))};
  return fields;
}

void SaveDatabase::TaskData::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveDatabase::TaskData::Save(BinarySaveStream& stream) const { SaveBody(*this, stream, Fields()); }

void SaveDatabase::TaskData::Load(IXmlElement& e, XmlLoadStream& s) { LoadFields(*this, e, s, Fields()); }

void SaveDatabase::TaskData::Load(BinaryLoadStream& stream) { LoadBody(*this, stream, Fields()); }

}  // namespace Tarvo::Framework
