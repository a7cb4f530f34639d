#include "services/AppVersionData.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::ServerControl {

namespace IO = Tarvo::Framework::IO;

using VersionDescription = AppVersionData::VersionDescription;
using AppVersion = AppVersionData::AppVersion;
using App = AppVersionData::App;

// ---- AppVersion -------------------------------------------------------------------------------

void AppVersion::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Descriptions);
}

void AppVersion::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("VersionCode", _VersionCode));
  e.AppendChild(stream.Create("Version", _Version));
  e.AppendChild(stream.Create("Descriptions", _Descriptions));
}

void AppVersion::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_VersionCode);
  stream.Write(_Version);
  stream.Write(_Descriptions);
}

void AppVersion::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "VersionCode") {
      _VersionCode = stream.ReadInt(child);
    } else if (name == "Version") {
      _Version = stream.ReadString(child);
    } else if (name == "Descriptions") {
      _Descriptions = stream.ReadSavableArray<VersionDescription>(child, &VersionDescription::CreateVersionDescription);
    }
  }
  ClearDirty();
}

void AppVersion::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _VersionCode = stream.ReadInt();
    _Version = stream.ReadString().value_or("");
    _Descriptions = stream.ReadSavableArray<VersionDescription>(&VersionDescription::CreateVersionDescription);
  });
  ClearDirty();
}

// ---- App --------------------------------------------------------------------------------------

void App::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Versions);
  ClearAll(_Descriptions);
}

void App::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Id", _Id));
  e.AppendChild(stream.Create("MinVersion", _MinVersion));
  e.AppendChild(stream.Create("Versions", _Versions));
  e.AppendChild(stream.Create("Market", static_cast<std::int32_t>(_Market)));
  e.AppendChild(stream.Create("Major", _Major));
  e.AppendChild(stream.Create("Minor", _Minor));
  e.AppendChild(stream.Create("MinMajor", _MinMajor));
  e.AppendChild(stream.Create("MinMinor", _MinMinor));
  e.AppendChild(stream.Create("Descriptions", _Descriptions));
}

void App::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Id);
  stream.Write(_MinVersion);
  stream.Write(_Versions);
  stream.Write(static_cast<std::int32_t>(_Market));
  stream.Write(_Major);
  stream.Write(_Minor);
  stream.Write(_MinMajor);
  stream.Write(_MinMinor);
  stream.Write(_Descriptions);
}

void App::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "Id") {
      _Id = stream.ReadString(child);
    } else if (name == "MinVersion") {
      _MinVersion = stream.ReadInt(child);
    } else if (name == "Versions") {
      _Versions = stream.ReadSavableArray<AppVersion>(child, &AppVersion::CreateAppVersion);
    } else if (name == "Market") {
      _Market = static_cast<MarketType>(stream.ReadInt(child));
    } else if (name == "Major") {
      _Major = stream.ReadInt(child);
    } else if (name == "Minor") {
      _Minor = stream.ReadInt(child);
    } else if (name == "MinMajor") {
      _MinMajor = stream.ReadInt(child);
    } else if (name == "MinMinor") {
      _MinMinor = stream.ReadInt(child);
    } else if (name == "Descriptions") {
      _Descriptions = stream.ReadSavableArray<VersionDescription>(child, &VersionDescription::CreateVersionDescription);
    }
  }
  ClearDirty();
}

void App::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Id = stream.ReadString().value_or("");
    _MinVersion = stream.ReadInt();
    _Versions = stream.ReadSavableArray<AppVersion>(&AppVersion::CreateAppVersion);
    _Market = static_cast<MarketType>(stream.ReadInt());
    _Major = stream.ReadInt();
    _Minor = stream.ReadInt();
    _MinMajor = stream.ReadInt();
    _MinMinor = stream.ReadInt();
    _Descriptions = stream.ReadSavableArray<VersionDescription>(&VersionDescription::CreateVersionDescription);
  });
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
