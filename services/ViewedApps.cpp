#include "services/ViewedApps.h"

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

void ViewedApps::App::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", _Name));
  e.AppendChild(s.Create("Count", static_cast<std::int32_t>(_Count)));
}
void ViewedApps::App::Save(BinarySaveStream& s) const {
  s.Write(_Name);
  s.Write(static_cast<std::int32_t>(_Count));
}
void ViewedApps::App::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Name") _Name = s.ReadString(c);
    else if (c.Name() == "Count") _Count = s.ReadInt(c);
  }
  ClearDirty();
}
void ViewedApps::App::Load(BinaryLoadStream& s) {
  ReadToEnd([&] {
    _Name = s.ReadString().value_or("");
    _Count = s.ReadInt();
  });
  ClearDirty();
}

std::shared_ptr<ViewedApps::App> ViewedApps::FindApp(const std::string& name) const {
  return ServerControl::FindFirst(_Apps, [](const App& app) { return app.Name(); }, name);
}

void ViewedApps::Save(IXmlElement& e, XmlSaveStream& s) const { e.AppendChild(s.Create("Apps", _Apps)); }
void ViewedApps::Save(BinarySaveStream& s) const { s.Write(_Apps); }
void ViewedApps::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Apps") _Apps = s.ReadSavableArray<App>(c, &App::CreateApp);
  }
  ClearDirtyAll();
}
void ViewedApps::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { _Apps = s.ReadSavableArray<App>(&App::CreateApp); });
  ClearDirtyAll();
}

}  // namespace Tarvo::Advertisement
