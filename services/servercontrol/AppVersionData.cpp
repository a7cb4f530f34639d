#include "services/servercontrol/AppVersionData.h"

#include <tuple>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::ServerControl {

namespace IO = Tarvo::Framework::IO;
using namespace IO::FieldList;

using VersionDescription = AppVersionData::VersionDescription;
using AppVersion = AppVersionData::AppVersion;
using App = AppVersionData::App;

// ---- AppVersion -------------------------------------------------------------------------------

void AppVersion::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Descriptions);
}

const auto& AppVersion::Fields() {
  static constexpr auto fields = std::tuple{
      Field("VersionCode", &AppVersion::_VersionCode),
      Field("Version", &AppVersion::_Version),
      Records("Descriptions", &AppVersion::_Descriptions, &VersionDescription::CreateVersionDescription)};
  return fields;
}

void AppVersion::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void AppVersion::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void AppVersion::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void AppVersion::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

// ---- App --------------------------------------------------------------------------------------

void App::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Versions);
  ClearAll(_Descriptions);
}

const auto& App::Fields() {
  static constexpr auto fields = std::tuple{
      Field("Id", &App::_Id),
      Field("MinVersion", &App::_MinVersion),
      Records("Versions", &App::_Versions, &AppVersion::CreateAppVersion),
      Field("Market", &App::_Market),
      Field("Major", &App::_Major),
      Field("Minor", &App::_Minor),
      Field("MinMajor", &App::_MinMajor),
      Field("MinMinor", &App::_MinMinor),
      Records("Descriptions", &App::_Descriptions, &VersionDescription::CreateVersionDescription)};
  return fields;
}

void App::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void App::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void App::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void App::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

// ---- AppVersionData ---------------------------------------------------------------------------

void AppVersionData::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Apps);
}

void AppVersionData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Apps", _Apps));
}

void AppVersionData::Save(IO::BinarySaveStream& stream) const { stream.Write(_Apps); }

void AppVersionData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Apps") _Apps = stream.ReadSavableArray<App>(child, &App::CreateApp);
  }
  ClearDirty();
}

void AppVersionData::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Apps = stream.ReadSavableArray<App>(&App::CreateApp);
  });
  ClearDirty();
}

}  // namespace Tarvo::ServerControl
