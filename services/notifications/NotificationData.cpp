#include "services/notifications/NotificationData.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "services/servercontrol/CatalogueDate.h"

namespace Tarvo::Advertisement {

namespace IO = Framework::IO;
using IO::BinaryLoadStream;
using IO::BinarySaveStream;
using IO::IXmlElement;
using IO::XmlLoadStream;
using IO::XmlSaveStream;
using ServerControl::SavableDate;
using Note = NotificationData::Notification;

namespace {
std::vector<std::int32_t> Ints(const std::vector<MarketType>& markets) {
  std::vector<std::int32_t> ints;
  for (MarketType m : markets) ints.push_back(static_cast<std::int32_t>(m));
  return ints;
}
std::vector<MarketType> ToMarkets(const std::vector<std::int32_t>& ints) {
  std::vector<MarketType> markets;
  for (std::int32_t i : ints) markets.push_back(static_cast<MarketType>(i));
  return markets;
}
}  // namespace

void Note::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Id", _Id));
  e.AppendChild(s.Create("AppId", _AppId));
  e.AppendChild(s.Create("Markets", Ints(_Markets)));
  e.AppendChild(s.Create("Title", _Title));
  e.AppendChild(s.Create("Text", _Text));
  e.AppendChild(s.Create("Link", _Link));
  e.AppendChild(s.Create("LinkType", static_cast<std::int32_t>(_LinkType)));
  e.AppendChild(s.Create("ImageUrl", _ImageUrl));
  e.AppendChild(s.Create("ForceShow", _ForceShow));
  e.AppendChild(s.Create("ImageName", _ImageName));
  e.AppendChild(s.Create("Read", _Read));
  e.AppendChild(s.Create("StartDate", SavableDate(_StartDate)));
  e.AppendChild(s.Create("EndDate", SavableDate(_EndDate)));
  e.AppendChild(s.Create("LineCount", _LineCount));
  e.AppendChild(s.Create("Language", static_cast<std::int32_t>(_Language)));
  e.AppendChild(s.Create("Button", _Button));
}

void Note::Save(BinarySaveStream& s) const {
  s.Write(static_cast<std::int32_t>(_Id));
  s.Write(_AppId);
  s.Write(Ints(_Markets));
  s.Write(_Title);
  s.Write(_Text);
  s.Write(_Link);
  s.Write(static_cast<std::int32_t>(_LinkType));
  s.Write(_ImageUrl);
  s.Write(_ForceShow);
  s.Write(_ImageName);
  s.Write(_Read);
  s.Write(SavableDate(_StartDate));
  s.Write(SavableDate(_EndDate));
  s.Write(static_cast<std::int32_t>(_LineCount));
  s.Write(static_cast<std::int32_t>(_Language));
  s.Write(_Button);
}

void Note::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "Id") _Id = s.ReadInt(c);
    else if (n == "AppId") _AppId = s.ReadString(c);
    else if (n == "Markets") _Markets = ToMarkets(s.ReadIntArray(c));
    else if (n == "Title") _Title = s.ReadString(c);
    else if (n == "Text") _Text = s.ReadString(c);
    else if (n == "Link") _Link = s.ReadString(c);
    else if (n == "LinkType") _LinkType = static_cast<Advertisement::LinkType>(s.ReadInt(c));
    else if (n == "ImageUrl") _ImageUrl = s.ReadString(c);
    else if (n == "ForceShow") _ForceShow = s.ReadBoolean(c);
    else if (n == "ImageName") _ImageName = s.ReadString(c);
    else if (n == "Read") _Read = s.ReadBoolean(c);
    else if (n == "StartDate") _StartDate = s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
    else if (n == "EndDate") _EndDate = s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
    else if (n == "LineCount") _LineCount = s.ReadInt(c);
    else if (n == "Language") _Language = static_cast<Language>(s.ReadInt(c));
    else if (n == "Button") _Button = s.ReadString(c);
  }
  ClearDirtyAll();
}

void Note::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Id = s.ReadInt();
    _AppId = s.ReadString().value_or("");
    _Markets = ToMarkets(s.ReadIntArray());
    _Title = s.ReadString().value_or("");
    _Text = s.ReadString().value_or("");
    _Link = s.ReadString().value_or("");
    _LinkType = static_cast<Advertisement::LinkType>(s.ReadInt());
    _ImageUrl = s.ReadString().value_or("");
    _ForceShow = s.ReadBoolean();
    _ImageName = s.ReadString().value_or("");
    _Read = s.ReadBoolean();
    _StartDate = s.ReadSavable<DateTime>(&DateTime::CreateDateTime);
    _EndDate = s.ReadSavable<DateTime>(&DateTime::CreateDateTime);
    _LineCount = s.ReadInt();
    _Language = static_cast<Language>(s.ReadInt());
    _Button = s.ReadString().value_or("");
  });
  ClearDirtyAll();
}

void NotificationData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Notifications", _Notifications));
}
void NotificationData::Save(BinarySaveStream& s) const { s.Write(_Notifications); }
void NotificationData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Notifications") _Notifications = s.ReadSavableArray<Note>(c, &Note::CreateNotification);
  }
  ClearDirty();
}
void NotificationData::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { _Notifications = s.ReadSavableArray<Note>(&Note::CreateNotification); });
  ClearDirty();
}

}  // namespace Tarvo::Advertisement
