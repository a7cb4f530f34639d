/*
 * Saves and loads LanguageDescription as XML and as binary through the one list in Fields(), so a
 * field added there reaches all four operations.
 */
#include "services/servercontrol/ServerRecord.h"

#include <tuple>

#include "io/FieldList.h"

namespace Tarvo::ServerControl {

namespace IO = Tarvo::Framework::IO;
using namespace IO::FieldList;

const auto& LanguageDescription::Fields() {
  static constexpr auto fields = std::tuple{
      Field("Language", &LanguageDescription::_Language),
      Field("Description", &LanguageDescription::_Description)};
  return fields;
}

void LanguageDescription::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  SaveFields(*this, e, stream, Fields());
}

void LanguageDescription::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void LanguageDescription::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void LanguageDescription::Load(IO::BinaryLoadStream& stream) {
  // Running out of data is swallowed here, so a short record still reaches ClearDirty; other
  // exceptions pass through and leave the flag as it was.
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

}  // namespace Tarvo::ServerControl
