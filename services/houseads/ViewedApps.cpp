/*
 * Saves and loads the counted apps as a record holding a list of records, in XML and in binary. A
 * single field table drives all four stream methods of an entry, while the outer record streams
 * its one list directly. Both levels end a load by clearing their dirty state, so only setter
 * calls made afterwards count as changes.
 */
#include "services/houseads/ViewedApps.h"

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

const auto& ViewedApps::App::Fields() {
  // Static, so the reference returned to the stream helpers stays valid after the call.
  static constexpr auto fields = std::tuple{
      Field("Name", &App::_Name),
      Field("Count", &App::_Count)};
  return fields;
}

void ViewedApps::App::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void ViewedApps::App::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void ViewedApps::App::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  ClearDirty();
}

void ViewedApps::App::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirty();
}

std::shared_ptr<ViewedApps::App> ViewedApps::FindApp(const std::string& name) const {
  return ServerControl::FindFirst(_Apps, [](const App& app) { return app.Name(); }, name);
}

void ViewedApps::Save(IXmlElement& e, XmlSaveStream& s) const { e.AppendChild(s.Create("Apps", _Apps)); }
void ViewedApps::Save(BinarySaveStream& s) const { s.Write(_Apps); }
void ViewedApps::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    // Children with other names are skipped. Without an "Apps" child the list keeps what it held;
    // with two, the later one wins.
    if (c.Name() == "Apps") _Apps = s.ReadSavableArray<App>(c, &App::CreateApp);
  }
  // IsDirty also asks the entries, so clearing just the outer flag would not be enough here.
  ClearDirtyAll();
}
void ViewedApps::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { _Apps = s.ReadSavableArray<App>(&App::CreateApp); });
  ClearDirtyAll();
}

}  // namespace Tarvo::Advertisement
