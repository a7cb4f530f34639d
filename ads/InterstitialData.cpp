#include "ads/InterstitialData.h"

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

// ---- Service ----

constexpr auto kServiceFields = std::tuple{
    Field("Name", &InterstitialData::Service::Name),
    Field("Priority", &InterstitialData::Service::Priority),
    Field("CacheEnable", &InterstitialData::Service::CacheEnable)};

void InterstitialData::Service::Save(IXmlElement& e, XmlSaveStream& s) const {
  SaveFields(*this, e, s, kServiceFields);
}
void InterstitialData::Service::Save(BinarySaveStream& s) const { SaveFields(*this, s, kServiceFields); }
void InterstitialData::Service::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, kServiceFields);
}
void InterstitialData::Service::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, kServiceFields);
}

// ---- Zone ----

constexpr auto kZoneFields = std::tuple{
    Field("Name", &InterstitialData::Zone::Name),
    Field("MaxDaily", &InterstitialData::Zone::MaxDaily)};

void InterstitialData::Zone::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, kZoneFields); }
void InterstitialData::Zone::Save(BinarySaveStream& s) const { SaveFields(*this, s, kZoneFields); }
void InterstitialData::Zone::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, kZoneFields);
}
void InterstitialData::Zone::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, kZoneFields);
}

// ---- Game ----

constexpr auto kGameFields = std::tuple{
    Field("Name", &InterstitialData::Game::Name),
    Field("Id", &InterstitialData::Game::Id),
    Records("Services", &InterstitialData::Game::Services, &InterstitialData::Service::CreateService),
    Records("Zones", &InterstitialData::Game::Zones, &InterstitialData::Zone::CreateZone),
    Field("UsePriorityAsChance", &InterstitialData::Game::UsePriorityAsChance)};

void InterstitialData::Game::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, kGameFields); }
void InterstitialData::Game::Save(BinarySaveStream& s) const { SaveFields(*this, s, kGameFields); }
void InterstitialData::Game::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, kGameFields);
}
void InterstitialData::Game::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, kGameFields);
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
