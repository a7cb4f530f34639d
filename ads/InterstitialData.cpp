#include "ads/InterstitialData.h"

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

// ---- Service ----

void InterstitialData::Service::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", Name));
  e.AppendChild(s.Create("Priority", Priority));
  e.AppendChild(s.Create("CacheEnable", CacheEnable));
}
void InterstitialData::Service::Save(BinarySaveStream& s) const {
  s.Write(Name);
  s.Write(static_cast<std::int32_t>(Priority));
  s.Write(CacheEnable);
}
void InterstitialData::Service::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") Name = s.ReadString(c);
    else if (c.Name() == "Priority") Priority = s.ReadInt(c);
    else if (c.Name() == "CacheEnable") CacheEnable = s.ReadBoolean(c);
  }
}
void InterstitialData::Service::Load(BinaryLoadStream& s) {
  Name = s.ReadString().value_or("");
  Priority = s.ReadInt();
  CacheEnable = s.ReadBoolean();
}

// ---- Zone ----

void InterstitialData::Zone::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", Name));
  e.AppendChild(s.Create("MaxDaily", MaxDaily));
}
void InterstitialData::Zone::Save(BinarySaveStream& s) const {
  s.Write(Name);
  s.Write(static_cast<std::int32_t>(MaxDaily));
}
void InterstitialData::Zone::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") Name = s.ReadString(c);
    else if (c.Name() == "MaxDaily") MaxDaily = s.ReadInt(c);
  }
}
void InterstitialData::Zone::Load(BinaryLoadStream& s) {
  Name = s.ReadString().value_or("");
  MaxDaily = s.ReadInt();
}

// ---- Game ----

void InterstitialData::Game::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", Name));
  e.AppendChild(s.Create("Id", Id));
  e.AppendChild(s.Create("Services", Services));
  e.AppendChild(s.Create("Zones", Zones));
  e.AppendChild(s.Create("UsePriorityAsChance", UsePriorityAsChance));
}
void InterstitialData::Game::Save(BinarySaveStream& s) const {
  s.Write(Name);
  s.Write(Id);
  s.Write(Services);
  s.Write(Zones);
  s.Write(UsePriorityAsChance);
}
void InterstitialData::Game::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") Name = s.ReadString(c);
    else if (c.Name() == "Id") Id = s.ReadString(c);
    else if (c.Name() == "Services") Services = s.ReadSavableArray<Service>(c, &Service::CreateService);
    else if (c.Name() == "Zones") Zones = s.ReadSavableArray<Zone>(c, &Zone::CreateZone);
    else if (c.Name() == "UsePriorityAsChance") UsePriorityAsChance = s.ReadBoolean(c);
  }
}
void InterstitialData::Game::Load(BinaryLoadStream& s) {
  Name = s.ReadString().value_or("");
  Id = s.ReadString().value_or("");
  Services = s.ReadSavableArray<Service>(&Service::CreateService);
  Zones = s.ReadSavableArray<Zone>(&Zone::CreateZone);
  UsePriorityAsChance = s.ReadBoolean();
}

// ---- InterstitialData ----

const InterstitialData::Game* InterstitialData::FindGame(const std::string& id) const {
  for (const auto& g : Games) {
    if (g && g->Id == id) return g.get();
  }
  return nullptr;
}

void InterstitialData::Save(IXmlElement& e, XmlSaveStream& s) const { e.AppendChild(s.Create("Games", Games)); }
void InterstitialData::Save(BinarySaveStream& s) const { s.Write(Games); }
void InterstitialData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Games") Games = s.ReadSavableArray<Game>(c, &Game::CreateGame);
  }
}
void InterstitialData::Load(BinaryLoadStream& s) { Games = s.ReadSavableArray<Game>(&Game::CreateGame); }

}  // namespace Tarvo::Advertisement
