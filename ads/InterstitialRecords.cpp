// The saved records of the mediation: zones with their counters and the
// services' priorities.
#include "ads/InterstitialManager.h"

#include <tuple>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Advertisement {

using Framework::IO::BinaryLoadStream;
using Framework::IO::BinarySaveStream;
using Framework::IO::IXmlElement;
using Framework::IO::XmlLoadStream;
using Framework::IO::XmlSaveStream;
using namespace Framework::IO::FieldList;

// ---- AdZone ----

const auto& InterstitialManager::AdZone::Fields() {
  static constexpr auto fields = std::tuple{
      Field("Name", &AdZone::_Name),
      Field("MaxDaily", &AdZone::_MaxDaily),
      Field("DailyUseCount", &AdZone::DailyUseCount)};
  return fields;
}

void InterstitialManager::AdZone::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }
void InterstitialManager::AdZone::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }
void InterstitialManager::AdZone::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
}
void InterstitialManager::AdZone::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
}

// ---- AdZoneCollection ----

void InterstitialManager::AdZoneCollection::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Zones", Zones));
}
void InterstitialManager::AdZoneCollection::Save(BinarySaveStream& s) const { s.Write(Zones); }
void InterstitialManager::AdZoneCollection::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Zones") Zones = s.ReadSavableArray<AdZone>(c, &AdZone::CreateAdZone);
  }
}
void InterstitialManager::AdZoneCollection::Load(BinaryLoadStream& s) {
  Zones = s.ReadSavableArray<AdZone>(&AdZone::CreateAdZone);
}

// ---- ServiceInfo ----

using ServiceInfo = InterstitialManager::ServiceCollection::ServiceInfo;

void ServiceInfo::SetName(std::string value) {
  if (_Name == value) return;
  _Name = std::move(value);
  _IsDirty = true;
}
void ServiceInfo::SetPriority(float value) {
  if (_Priority == value) return;
  _Priority = value;
  _IsDirty = true;
}
void ServiceInfo::SetCacheEnable(bool value) {
  if (_CacheEnable == value) return;
  _CacheEnable = value;
  _IsDirty = true;
}
const auto& ServiceInfo::Fields() {
  static constexpr auto fields = std::tuple{
      Field("Name", &ServiceInfo::_Name),
      Field("Priority", &ServiceInfo::_Priority),
      Field("CacheEnable", &ServiceInfo::_CacheEnable)};
  return fields;
}

void ServiceInfo::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }
void ServiceInfo::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }
void ServiceInfo::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  _IsDirty = false;
}
void ServiceInfo::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
  _IsDirty = false;
}

// ---- ServiceCollection ----

using ServiceCollection = InterstitialManager::ServiceCollection;

void ServiceCollection::SetServices(std::vector<std::shared_ptr<ServiceInfo>> value) {
  if (_Services == value) return;
  _Services = std::move(value);
  _IsDirty = true;
}
void ServiceCollection::SetUsePriorityAsChance(bool value) {
  if (_UsePriorityAsChance == value) return;
  _UsePriorityAsChance = value;
  _IsDirty = true;
}
bool ServiceCollection::IsDirty() const {
  if (_IsDirty) return true;
  for (const auto& s : _Services) {
    if (s && s->IsDirty()) return true;
  }
  return false;
}
void ServiceCollection::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& s : _Services) {
    if (s) s->ClearDirtyAll();
  }
}
void ServiceCollection::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Services", _Services));
  e.AppendChild(s.Create("UsePriorityAsChance", _UsePriorityAsChance));
}
void ServiceCollection::Save(BinarySaveStream& s) const {
  s.Write(_UsePriorityAsChance);
  s.Write(_Services);
}
void ServiceCollection::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Services") _Services = s.ReadSavableArray<ServiceInfo>(c, &ServiceInfo::CreateServiceInfo);
    else if (c.Name() == "UsePriorityAsChance") _UsePriorityAsChance = s.ReadBoolean(c);
  }
  ClearDirtyAll();
}
void ServiceCollection::Load(BinaryLoadStream& s) {
  _UsePriorityAsChance = s.ReadBoolean();
  _Services = s.ReadSavableArray<ServiceInfo>(&ServiceInfo::CreateServiceInfo);
  ClearDirtyAll();
}

}  // namespace Tarvo::Advertisement
