#include "services/AdvertisementData.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "services/CatalogueDate.h"

namespace Tarvo::Advertisement {

namespace IO = Framework::IO;
using IO::BinaryLoadStream;
using IO::BinarySaveStream;
using IO::IXmlElement;
using IO::XmlLoadStream;
using IO::XmlSaveStream;
using ServerControl::SavableDate;
using Data = AdvertisementData;

namespace {
std::vector<std::string> Texts(const std::vector<std::optional<std::string>>& items) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const auto& item : items) texts.push_back(item.value_or(""));
  return texts;
}
}  // namespace

// ---- AppDescription ----

void Data::AppDescription::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Version", _Version));
  e.AppendChild(s.Create("Language", static_cast<std::int32_t>(_Language)));
  e.AppendChild(s.Create("Title", _Title));
  e.AppendChild(s.Create("Description", _Description));
  e.AppendChild(s.Create("LinkType", static_cast<std::int32_t>(_LinkType)));
  e.AppendChild(s.Create("Webpage", _Webpage));
  e.AppendChild(s.Create("Pinglish", _Pinglish));
  e.AppendChild(s.Create("LandscapeImageUrl", _LandscapeImageUrl));
  e.AppendChild(s.Create("PortraitImageUrl", _PortraitImageUrl));
  e.AppendChild(s.Create("SmallBannerImageUrl", _SmallBannerImageUrl));
  e.AppendChild(s.Create("MovieUrl", _MovieUrl));
}
void Data::AppDescription::Save(BinarySaveStream& s) const {
  s.Write(static_cast<std::int32_t>(_Version));
  s.Write(static_cast<std::int32_t>(_Language));
  s.Write(_Title);
  s.Write(_Description);
  s.Write(static_cast<std::int32_t>(_LinkType));
  s.Write(_Webpage);
  s.Write(_Pinglish);
  s.Write(_LandscapeImageUrl);
  s.Write(_PortraitImageUrl);
  s.Write(_SmallBannerImageUrl);
  s.Write(_MovieUrl);
}
void Data::AppDescription::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "Version") _Version = s.ReadInt(c);
    else if (n == "Language") _Language = static_cast<Language>(s.ReadInt(c));
    else if (n == "Title") _Title = s.ReadString(c);
    else if (n == "Description") _Description = s.ReadString(c);
    else if (n == "LinkType") _LinkType = static_cast<Advertisement::LinkType>(s.ReadInt(c));
    else if (n == "Webpage") _Webpage = s.ReadString(c);
    else if (n == "Pinglish") _Pinglish = s.ReadBoolean(c);
    else if (n == "LandscapeImageUrl") _LandscapeImageUrl = s.ReadString(c);
    else if (n == "PortraitImageUrl") _PortraitImageUrl = s.ReadString(c);
    else if (n == "SmallBannerImageUrl") _SmallBannerImageUrl = s.ReadString(c);
    else if (n == "MovieUrl") _MovieUrl = s.ReadString(c);
  }
  ClearDirty();
}
void Data::AppDescription::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Version = s.ReadInt();
    _Language = static_cast<Language>(s.ReadInt());
    _Title = s.ReadString().value_or("");
    _Description = s.ReadString().value_or("");
    _LinkType = static_cast<Advertisement::LinkType>(s.ReadInt());
    _Webpage = s.ReadString().value_or("");
    _Pinglish = s.ReadBoolean();
    _LandscapeImageUrl = s.ReadString().value_or("");
    _PortraitImageUrl = s.ReadString().value_or("");
    _SmallBannerImageUrl = s.ReadString().value_or("");
    _MovieUrl = s.ReadString().value_or("");
  });
  ClearDirty();
}

// ---- Identifier ----

void Data::Identifier::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Id", _Id));
  e.AppendChild(s.Create("Market", static_cast<std::int32_t>(_Market)));
}
void Data::Identifier::Save(BinarySaveStream& s) const {
  s.Write(_Id);
  s.Write(static_cast<std::int32_t>(_Market));
}
void Data::Identifier::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Id") _Id = s.ReadString(c);
    else if (c.Name() == "Market") _Market = static_cast<MarketType>(s.ReadInt(c));
  }
  ClearDirty();
}
void Data::Identifier::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Id = s.ReadString().value_or("");
    _Market = static_cast<MarketType>(s.ReadInt());
  });
  ClearDirty();
}

// ---- App ----

void Data::App::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Priority", _Priority));
  e.AppendChild(s.Create("Name", _Name));
  e.AppendChild(s.Create("Descriptions", _Descriptions));
  e.AppendChild(s.Create("Identifiers", _Identifiers));
  e.AppendChild(s.Create("CheckInstall", _CheckInstall));
  e.AppendChild(s.Create("MaxViewCount", _MaxViewCount));
  e.AppendChild(s.Create("StartDate", SavableDate(_StartDate)));
  e.AppendChild(s.Create("EndDate", SavableDate(_EndDate)));
}
void Data::App::Save(BinarySaveStream& s) const {
  s.Write(static_cast<std::int32_t>(_Priority));
  s.Write(_Name);
  s.Write(_Descriptions);
  s.Write(_Identifiers);
  s.Write(_CheckInstall);
  s.Write(static_cast<std::int32_t>(_MaxViewCount));
  s.Write(SavableDate(_StartDate));
  s.Write(SavableDate(_EndDate));
}
void Data::App::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "Priority") _Priority = s.ReadInt(c);
    else if (n == "Name") _Name = s.ReadString(c);
    else if (n == "Descriptions") _Descriptions = s.ReadSavableArray<AppDescription>(c, &AppDescription::CreateAppDescription);
    else if (n == "Identifiers") _Identifiers = s.ReadSavableArray<Identifier>(c, &Identifier::CreateIdentifier);
    else if (n == "CheckInstall") _CheckInstall = s.ReadBoolean(c);
    else if (n == "MaxViewCount") _MaxViewCount = s.ReadInt(c);
    else if (n == "StartDate") _StartDate = s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
    else if (n == "EndDate") _EndDate = s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
  }
  ClearDirtyAll();
}
void Data::App::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Priority = s.ReadInt();
    _Name = s.ReadString().value_or("");
    _Descriptions = s.ReadSavableArray<AppDescription>(&AppDescription::CreateAppDescription);
    _Identifiers = s.ReadSavableArray<Identifier>(&Identifier::CreateIdentifier);
    _CheckInstall = s.ReadBoolean();
    _MaxViewCount = s.ReadInt();
    _StartDate = s.ReadSavable<DateTime>(&DateTime::CreateDateTime);
    _EndDate = s.ReadSavable<DateTime>(&DateTime::CreateDateTime);
  });
  ClearDirtyAll();
}

// ---- Media ----

void Data::Media::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("AppId", _AppId));
  e.AppendChild(s.Create("Market", static_cast<std::int32_t>(_Market)));
  e.AppendChild(s.Create("AppNames", _AppNames));
  e.AppendChild(s.Create("DeveloperName", _DeveloperName));
  e.AppendChild(s.Create("PostViewReport", _PostViewReport));
  e.AppendChild(s.Create("OnePerRun", _OnePerRun));
}
void Data::Media::Save(BinarySaveStream& s) const {
  s.Write(_AppId);
  s.Write(static_cast<std::int32_t>(_Market));
  s.Write(_AppNames);
  s.Write(_DeveloperName);
  s.Write(_PostViewReport);
  s.Write(_OnePerRun);
}
void Data::Media::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "AppId") _AppId = s.ReadString(c);
    else if (n == "Market") _Market = static_cast<MarketType>(s.ReadInt(c));
    else if (n == "AppNames") _AppNames = Texts(s.ReadStringArray(c));
    else if (n == "DeveloperName") _DeveloperName = s.ReadString(c);
    else if (n == "PostViewReport") _PostViewReport = s.ReadBoolean(c);
    else if (n == "OnePerRun") _OnePerRun = s.ReadBoolean(c);
  }
  ClearDirty();
}
void Data::Media::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _AppId = s.ReadString().value_or("");
    _Market = static_cast<MarketType>(s.ReadInt());
    _AppNames = Texts(s.ReadStringArray());
    _DeveloperName = s.ReadString().value_or("");
    _PostViewReport = s.ReadBoolean();
    _OnePerRun = s.ReadBoolean();
  });
  ClearDirty();
}

// ---- PageUrl ----

void Data::PageUrl::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", _Name));
  e.AppendChild(s.Create("Language", static_cast<std::int32_t>(_Language)));
  e.AppendChild(s.Create("Adress", _Adress));
}
void Data::PageUrl::Save(BinarySaveStream& s) const {
  s.Write(_Name);
  s.Write(static_cast<std::int32_t>(_Language));
  s.Write(_Adress);
}
void Data::PageUrl::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") _Name = s.ReadString(c);
    else if (c.Name() == "Language") _Language = static_cast<Language>(s.ReadInt(c));
    else if (c.Name() == "Adress") _Adress = s.ReadString(c);
  }
  ClearDirty();
}
void Data::PageUrl::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Name = s.ReadString().value_or("");
    _Language = static_cast<Language>(s.ReadInt());
    _Adress = s.ReadString().value_or("");
  });
  ClearDirty();
}

// ---- AdvertisementData ----

void Data::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Apps", _Apps));
  e.AppendChild(s.Create("Medias", _Medias));
  e.AppendChild(s.Create("Pages", _Pages));
}
void Data::Save(BinarySaveStream& s) const {
  s.Write(_Apps);
  s.Write(_Medias);
  s.Write(_Pages);
}
void Data::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Apps") _Apps = s.ReadSavableArray<App>(c, &App::CreateApp);
    else if (c.Name() == "Medias") _Medias = s.ReadSavableArray<Media>(c, &Media::CreateMedia);
    else if (c.Name() == "Pages") _Pages = s.ReadSavableArray<PageUrl>(c, &PageUrl::CreatePageUrl);
  }
  ClearDirtyAll();
}
void Data::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Apps = s.ReadSavableArray<App>(&App::CreateApp);
    _Medias = s.ReadSavableArray<Media>(&Media::CreateMedia);
    _Pages = s.ReadSavableArray<PageUrl>(&PageUrl::CreatePageUrl);
  });
  ClearDirtyAll();
}

}  // namespace Tarvo::Advertisement
