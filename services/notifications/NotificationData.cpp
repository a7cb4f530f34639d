#include "services/notifications/NotificationData.h"

#include <tuple>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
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

using namespace IO::FieldList;

const auto& Note::Fields() {
  static constexpr auto fields = std::tuple{
      Field("Id", &Note::_Id),
      Field("AppId", &Note::_AppId),
      Field("Markets", &Note::_Markets),
      Field("Title", &Note::_Title),
      Field("Text", &Note::_Text),
      Field("Link", &Note::_Link),
      Field("LinkType", &Note::_LinkType),
      Field("ImageUrl", &Note::_ImageUrl),
      Field("ForceShow", &Note::_ForceShow),
      Field("ImageName", &Note::_ImageName),
      Field("Read", &Note::_Read),
      Record("StartDate", &Note::_StartDate, &DateTime::CreateDateTime, &SavableDate),
      Record("EndDate", &Note::_EndDate, &DateTime::CreateDateTime, &SavableDate),
      Field("LineCount", &Note::_LineCount),
      Field("Language", &Note::_Language),
      Field("Button", &Note::_Button)};
  return fields;
}

void Note::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Note::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Note::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  ClearDirtyAll();
}

void Note::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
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
