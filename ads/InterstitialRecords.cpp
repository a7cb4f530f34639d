// The saved records of the mediation: zones with their counters and the
// services' priorities.
#include "ads/InterstitialManager.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Advertisement {

using Framework::IO::BinaryLoadStream;
using Framework::IO::BinarySaveStream;
using Framework::IO::IXmlElement;
using Framework::IO::XmlLoadStream;
using Framework::IO::XmlSaveStream;

// ---- AdZone ----

void InterstitialManager::AdZone::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", _Name));
  e.AppendChild(s.Create("MaxDaily", _MaxDaily));
  e.AppendChild(s.Create("DailyUseCount", DailyUseCount));
}
void InterstitialManager::AdZone::Save(BinarySaveStream& s) const {
  s.Write(_Name);
  s.Write(static_cast<std::int32_t>(_MaxDaily));
  s.Write(static_cast<std::int32_t>(DailyUseCount));
}
void InterstitialManager::AdZone::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") _Name = s.ReadString(c);
    else if (c.Name() == "MaxDaily") _MaxDaily = s.ReadInt(c);
    else if (c.Name() == "DailyUseCount") DailyUseCount = s.ReadInt(c);
  }
}
void InterstitialManager::AdZone::Load(BinaryLoadStream& s) {
  _Name = s.ReadString().value_or("");
  _MaxDaily = s.ReadInt();
  DailyUseCount = s.ReadInt();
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
void ServiceInfo::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", _Name));
  e.AppendChild(s.Create("Priority", _Priority));
  e.AppendChild(s.Create("CacheEnable", _CacheEnable));
}
void ServiceInfo::Save(BinarySaveStream& s) const {
  s.Write(_Name);
  s.Write(_Priority);
  s.Write(_CacheEnable);
}
void ServiceInfo::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") _Name = s.ReadString(c);
    else if (c.Name() == "Priority") _Priority = s.ReadFloat(c);
    else if (c.Name() == "CacheEnable") _CacheEnable = s.ReadBoolean(c);
  }
  _IsDirty = false;
}
void ServiceInfo::Load(BinaryLoadStream& s) {
  _Name = s.ReadString().value_or("");
  _Priority = s.ReadFloat();
  _CacheEnable = s.ReadBoolean();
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
